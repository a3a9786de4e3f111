// `pushwright-levels import FILE|- PACKDIR`: levels of a notation file become
// level files of a pack, numbered on after the levels already there.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H
#define PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H

#include <cstdio>

// The exit status (tools/levels/tool_exit.h): a level refused leaves the
// others written; an unreadable file, an unusable pack directory, a file
// without levels or a failed write is a failure. notationPath "-" is standard
// input.
int ImportLevels(const char* notationPath, const char* packDir, FILE* out, FILE* err);

#endif
