// Whether a level file is as the game itself writes it.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_CANONICAL_FILE_H
#define PUSHWRIGHT_TOOLS_LEVELS_CANONICAL_FILE_H

#include <string>

// Empty for a canonical file: whole records of known kinds on the grid, in
// drawing-depth order, no part twice in a cell, at most 900 parts. Otherwise
// the first thing found wrong.
std::string FindNonCanonical(const std::string& path);

#endif
