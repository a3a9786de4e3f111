// `pushwright-levels check PACKDIR`: every level judged by the game's level
// check, tested for a canonical file and solved.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_CHECK_H
#define PUSHWRIGHT_TOOLS_LEVELS_CHECK_H

#include <cstdio>

#include "tools/solver/solver.h"

enum {
  CheckAllPassed = 0,
  CheckSomeFailed = 1,
  CheckFailed = 2  // no pack to check
};

int CheckPack(const char* packDir, const CSolverLimits& limits, FILE* out, FILE* err);

#endif
