// Floor that nobody can ever use: a player walking there is only wasting steps.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_USELESS_CELLS_H
#define PUSHWRIGHT_TOOLS_GENERATOR_USELESS_CELLS_H

#include "tools/solver/puzzle.h"

// True for a floor cell where no box can stand and still reach a goal, from
// which the keeper can push no box from such a cell to another, and without
// which the rest of the floor stays joined. The puzzle's live cells must be
// measured.
bool IsUselessCell(const CPuzzle& puzzle, int cell);

// Of the cells the keeper can walk to, boxes not counted.
int CountUselessCells(const CPuzzle& puzzle);

// Walls useless cells until none is left, measuring the puzzle again. For a
// room with walls all round: every floor cell counts, keeper or not.
void WallUselessCells(CPuzzle& puzzle);

#endif
