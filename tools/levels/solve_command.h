// `pushwright-levels solve FILE|PACKDIR|- [--level N]`: solutions in LURD letters.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_SOLVE_COMMAND_H
#define PUSHWRIGHT_TOOLS_LEVELS_SOLVE_COMMAND_H

#include <cstdio>

#include "tools/solver/solver.h"

// The exit status (tools/levels/tool_exit.h) tells the worst outcome over the
// levels: an unsolvable level or one the game cannot hold is refused.
int SolveLevels(const char* path, int onlyLevel, const CSolverLimits& limits, FILE* out, FILE* err);

// "33 pushes, 97 moves, 1234 positions, 0.02 s"
std::string DescribeSolveFigures(const CSolveResult& result);

#endif
