#include "tools/solver/frozen_start.h"

#include <algorithm>
#include <vector>

#include "tools/solver/freeze.h"

void WallInFrozenBoxes(CPuzzle& puzzle) {
  std::vector<uint8_t> board(PuzzleCells, 0);
  for (int cell : puzzle.boxes) board[cell] = 1;
  std::vector<uint8_t> walledIn(PuzzleCells, 0);
  CFreezeTest freeze(puzzle);
  size_t count = 0;
  for (int cell : puzzle.boxes) {
    if (walledIn[cell] || !puzzle.goal[cell]) continue;
    freeze.IsDeadlock(board.data(), cell, 0);
    const std::vector<int>& frozen = freeze.Frozen();
    // A group with a box off its goal is a deadlock, which the search finds.
    if (frozen.empty() || std::any_of(frozen.begin(), frozen.end(), [&](int c) { return !puzzle.goal[c]; })) continue;
    for (int c : frozen) {
      count += !walledIn[c];
      walledIn[c] = 1;
    }
  }
  if (count == 0 || count == puzzle.goals.size()) return;
  auto gone = [&](int cell) { return walledIn[cell] != 0; };
  puzzle.boxes.erase(std::remove_if(puzzle.boxes.begin(), puzzle.boxes.end(), gone), puzzle.boxes.end());
  puzzle.goals.erase(std::remove_if(puzzle.goals.begin(), puzzle.goals.end(), gone), puzzle.goals.end());
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (walledIn[cell]) {
      puzzle.wall[cell] = true;
      puzzle.goal[cell] = false;
    }
  MeasurePuzzle(puzzle);
}
