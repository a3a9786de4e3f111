// Whether the game sees a pack's levels as its files say: the game counts
// level files by its own rule and opens only names of one form.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_PACK_LAYOUT_H
#define PUSHWRIGHT_TOOLS_LEVELS_PACK_LAYOUT_H

#include <string>
#include <vector>

// Each fault in words, naming the files: levels missing below the count,
// level files past it, names the game never opens ("Level3.lev",
// "level03.lev"), and a level the same byte for byte as an earlier one.
std::vector<std::string> FindLayoutFaults(const std::string& packDir);
// What keeps the game from using the pack as it is, in words: a directory
// name it does not list or cannot find levels under, more levels than it
// keeps progress for.
std::vector<std::string> FindGameLimitProblems(const std::string& packDir);

#endif
