// Writes a game level in the standard text notation.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_NOTATION_WRITER_H
#define PUSHWRIGHT_TOOLS_LEVELS_NOTATION_WRITER_H

#include <string>

#include "world/level_map.h"

// The rows of the cells that hold parts, then a "Title:" line (the title
// without its control characters) and a blank line; empty for a level without parts on the grid. warning tells what the
// notation could not show (pieces sharing a cell it has no sign for, parts
// outside the grid), or is left empty.
std::string LevelToNotation(const CLevelMap& map, const std::string& title, std::string& warning);

#endif
