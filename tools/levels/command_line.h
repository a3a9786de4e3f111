// The command line of pushwright-levels: each command's arguments and
// options, its help, and usage errors that say what was wrong.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_COMMAND_LINE_H
#define PUSHWRIGHT_TOOLS_LEVELS_COMMAND_LINE_H

#include <cstdio>
#include <string>
#include <vector>

#include "tools/solver/solver.h"

// What a command was asked, once the command line is read.
struct CToolOptions {
  std::vector<const char*> arguments;  // the files and directories, in order
  int level = 0;                       // --level; 0 for every level
  CSolverLimits limits;                // --time, --memory, --any, --threads
  bool noSolve = false;                // --no-solve
  bool replace = false;                // --replace
  // generate: the size and boxes of its levels, how many, from which seed,
  // their least pushes and the bounds of its backward search.
  long long width = 9, height = 8, boxes = 3, count = 1, seed = 1, minPushes = 10;
  long long positions = 200000, stages = 1;
};

struct CToolCommand {
  const char* name;
  const char* synopsis;  // the arguments and options after the command's name
  const char* help;      // what it does, its options, its outputs
  int minArguments, maxArguments;
  const char* options;   // the options it takes, each followed by a space: "--level --time "
  double defaultSeconds;  // the solver's time limit a level when --time is not given
  int (*run)(const CToolOptions& options);
};

// Reads the command line after the command's name; options may come before,
// between or after the arguments, and "--" ends them. False, with the problem
// in words, on anything wrong.
bool ReadCommandLine(const CToolCommand& command, int argc, char** argv, CToolOptions& options,
                     std::string& problem);
// A level number from 1 up; false for anything else.
bool ReadLevelNumber(const char* text, int& level);
// Whether the arguments after the command's name ask for its help.
bool AsksForHelp(int argc, char** argv);

// "usage: pushwright-levels NAME SYNOPSIS\n" for each command.
void PrintUsage(const CToolCommand* commands, int count, FILE* to);
void PrintCommandHelp(const CToolCommand& command, FILE* to);

#endif
