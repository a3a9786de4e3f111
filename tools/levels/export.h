// `pushwright-levels export PACKDIR [N]`: a pack's levels in the text notation.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_EXPORT_H
#define PUSHWRIGHT_TOOLS_LEVELS_EXPORT_H

#include <cstdio>

// onlyLevel 0 exports every level. A level with pieces the notation cannot
// show, or with none at all, is refused (tools/levels/tool_exit.h).
int ExportLevels(const char* packDir, int onlyLevel, FILE* out, FILE* err);

#endif
