// `pushwright-levels solve FILE|PACKDIR [--level N]`: solutions in LURD letters.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_SOLVE_COMMAND_H
#define PUSHWRIGHT_TOOLS_LEVELS_SOLVE_COMMAND_H

#include <cstdio>

#include "tools/solver/solver.h"

// The exit status tells the worst outcome over the levels solved.
enum {
  SolveExitSolved = 0,
  SolveExitUnsolvable = 1,
  SolveExitGaveUp = 2,  // a time or memory limit was reached
  SolveExitError = 3    // unreadable input or a level the game cannot hold
};

int SolveLevels(const char* path, int onlyLevel, const CSolverLimits& limits, FILE* out, FILE* err);

// "33 pushes, 97 moves, 1234 positions, 0.02 s"
std::string DescribeSolveFigures(const CSolveResult& result);

#endif
