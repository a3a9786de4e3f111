// `pushwright-levels import FILE|- PACKDIR`: levels of a notation file become
// level files of a pack, numbered on after the levels already there.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H
#define PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H

#include <cstdio>

#include "tools/solver/solver.h"

// Long enough to settle most levels a designer writes, short enough for a
// collection of hundreds.
const double ImportSolveSeconds = 2;

struct CImportOptions {
  CImportOptions() { limits.seconds = ImportSolveSeconds; }
  bool solve = true;     // refuse the levels the solver proves unsolvable
  CSolverLimits limits;  // the solver's budget for that proof
  bool replace = false;  // the pack's levels are replaced, not added to
};

// The exit status (tools/levels/tool_exit.h): a level refused leaves the
// others written; a level the solver could not decide is written with a
// note; an unreadable file, an unusable pack directory, a file without
// levels or a failed write is a failure. notationPath "-" is standard input.
// A level byte for byte the same as one of the pack is not written again.
int ImportLevels(const char* notationPath, const char* packDir, FILE* out, FILE* err,
                 const CImportOptions& options = CImportOptions());

#endif
