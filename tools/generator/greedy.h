// The plainest way to play: take each box to its nearest goal.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_GREEDY_H
#define PUSHWRIGHT_TOOLS_GENERATOR_GREEDY_H

#include "tools/solver/puzzle.h"

// True when the level falls to this: again and again, of the boxes not on a
// goal, the one nearest to a free goal that can be pushed there with the
// other boxes standing still is pushed there and stays. Such a level asks
// nothing of the player.
bool GreedySolves(const CPuzzle& puzzle);

#endif
