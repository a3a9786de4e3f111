// Boxes frozen on goals from the start, held on both axes by walls and by
// each other, can never move in any solution: the search takes them as
// walls, and their goals as filled for good. Distances and the cells from
// which a goal can be reached are then measured round them, which no other
// box can pass, and the keeper's sides of a box see that he cannot walk
// through them either.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FROZEN_START_H
#define PUSHWRIGHT_TOOLS_SOLVER_FROZEN_START_H

#include "tools/solver/puzzle.h"

// Turns such boxes into walls and measures the puzzle again; leaves the
// puzzle as it is when no goal would be left to fill.
void WallInFrozenBoxes(CPuzzle& puzzle);

#endif
