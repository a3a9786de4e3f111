/*
 * Finds floor that serves neither boxes nor keeper and turns it into wall. The tests rest on the
 * puzzle's live cells, so these must match the walls before a pass begins.
 */
#include "tools/generator/useless_cells.h"

#include <vector>

#include "tools/generator/room.h"

namespace {

bool CanPushFrom(const CPuzzle& puzzle, int cell) {
  for (int step : PuzzleSteps)
    if (puzzle.live[cell + step] && puzzle.live[cell + 2 * step]) return true;
  return false;
}

bool FloorStaysJoinedWithout(const CPuzzle& puzzle, int cell) {
  std::vector<bool> seen(PuzzleCells, false);
  // Counts the cell itself: if 20 cells are joined, one open neighbour must still reach 19 once
  // the cell is walled, and fewer means that the floor has split.
  int joined = MarkJoinedFloor(puzzle, cell, seen);
  CPuzzle without = puzzle;
  without.wall[cell] = true;
  for (int step : PuzzleSteps)
    if (!without.wall[cell + step]) {
      seen.assign(PuzzleCells, false);
      return MarkJoinedFloor(without, cell + step, seen) == joined - 1;
    }
  return true;  // a lone cell: nothing to keep joined
}

}  // namespace

bool IsUselessCell(const CPuzzle& puzzle, int cell) {
  return !puzzle.wall[cell] && !puzzle.live[cell] && !CanPushFrom(puzzle, cell) &&
         FloorStaysJoinedWithout(puzzle, cell);
}

int CountUselessCells(const CPuzzle& puzzle) {
  std::vector<bool> walkable(PuzzleCells, false);
  MarkJoinedFloor(puzzle, puzzle.keeper, walkable);
  int count = 0;
  for (int cell = 0; cell < PuzzleCells; cell++) count += walkable[cell] && IsUselessCell(puzzle, cell);
  return count;
}

void WallUselessCells(CPuzzle& puzzle) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int cell = 0; cell < PuzzleCells; cell++)
      if (IsUselessCell(puzzle, cell)) puzzle.wall[cell] = changed = true;
    // New walls can make more cells useless, so the live cells are brought up to date for another
    // pass.
    if (changed) MeasurePuzzle(puzzle);
  }
}
