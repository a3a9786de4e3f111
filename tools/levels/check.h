// `pushwright-levels check PACKDIR`: every level judged by the game's level
// check, tested for a canonical file and solved.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_CHECK_H
#define PUSHWRIGHT_TOOLS_LEVELS_CHECK_H

#include <cstdio>

#include "tools/solver/solver.h"

// The exit status (tools/levels/tool_exit.h): a level at fault is refused; a
// level the solver gave up on, with nothing else wrong, is only a warning.
int CheckPack(const char* packDir, const CSolverLimits& limits, FILE* out, FILE* err);

#endif
