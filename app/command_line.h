// The game's command line: --scale N for a larger window on a desktop,
// --help and --version.
#ifndef PUSHWRIGHT_APP_COMMAND_LINE_H
#define PUSHWRIGHT_APP_COMMAND_LINE_H

#include <cstdio>

const int MaxDisplayScale = 4;

struct CCommandLine {
  bool startGame;  // false: the program ends at once with exitCode
  int exitCode;
  int displayScale;
};

// Reads the arguments. Help and version are written to out, a wrong option
// to err; neither starts the game.
CCommandLine ReadCommandLine(int argc, char** argv, FILE* out, FILE* err);

#endif
