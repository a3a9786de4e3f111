// `pushwright-levels export PACKDIR [N]`: a pack's levels in the text notation.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_EXPORT_H
#define PUSHWRIGHT_TOOLS_LEVELS_EXPORT_H

#include <cstdio>

enum {
  ExportAllWritten = 0,
  ExportSomeLost = 1,  // a level had pieces the notation cannot show, or none at all
  ExportFailed = 2
};

// onlyLevel 0 exports every level.
int ExportLevels(const char* packDir, int onlyLevel, FILE* out, FILE* err);

#endif
