// `pushwright-levels generate`: new levels in the standard text notation,
// each with its title and a "Solution:" line in LURD letters.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_GENERATE_COMMAND_H
#define PUSHWRIGHT_TOOLS_LEVELS_GENERATE_COMMAND_H

#include <cstdio>

#include "tools/levels/command_line.h"

// Exit ExitDone, or ExitFailed when the tries ran out before the count.
int GenerateLevels(const CToolOptions& options, FILE* out, FILE* err);

#endif
