// `pushwright-levels import FILE PACKDIR`: levels of a notation file become
// level files of a pack, numbered on after the levels already there.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H
#define PUSHWRIGHT_TOOLS_LEVELS_IMPORT_H

#include <cstdio>

enum {
  ImportAllWritten = 0,
  ImportSomeRefused = 1,  // the others were written
  ImportFailed = 2        // unreadable file, unusable pack directory, no level, a failed write
};

int ImportLevels(const char* notationPath, const char* packDir, FILE* out, FILE* err);

#endif
