// What makes two levels the same: the floor the keeper can walk and the goals
// on it, under any of the eight turns and mirrors of the board. Where the
// boxes and the keeper start does not count.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_BOARD_KEY_H
#define PUSHWRIGHT_TOOLS_GENERATOR_BOARD_KEY_H

#include <string>

#include "tools/solver/puzzle.h"

// Equal for two puzzles exactly when one board is a turn or mirror of the other.
std::string BoardKey(const CPuzzle& puzzle);

#endif
