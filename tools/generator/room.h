// The walls of a generated level: 3x3 tiles of wall and floor laid side by
// side inside a ring of wall, then cleaned of cut-off floor and dead ends.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_ROOM_H
#define PUSHWRIGHT_TOOLS_GENERATOR_ROOM_H

#include <vector>

#include "tools/generator/random.h"
#include "tools/solver/puzzle.h"

// Lays a room of width x height cells, its outer walls included, at the top
// left of the puzzle's grid (walls only: no goals, boxes or keeper). False
// when this try gave a room not worth using: too little floor, floor that
// does not span the size asked for, or a wide open area.
bool BuildRoom(int width, int height, CRandom& random, CPuzzle& puzzle);

// Walls every floor cell but a goal with three walls around it, again and
// again: a box can never leave such a pocket, and the keeper has nothing to
// do there. True when it walled any.
bool FillDeadEnds(CPuzzle& puzzle);

// Marks in seen the floor cells joined to cell, boxes not counted, and
// returns how many it marked.
int MarkJoinedFloor(const CPuzzle& puzzle, int cell, std::vector<bool>& seen);

#endif
