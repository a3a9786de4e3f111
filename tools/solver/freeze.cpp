#include "tools/solver/freeze.h"

#include <algorithm>

CFreezeTest::CFreezeTest(const CPuzzle& puzzle)
    : puzzle(puzzle), board(nullptr), assumed(PuzzleCells, 0) {}

bool CFreezeTest::IsDeadlock(const uint8_t* boxes, int cell, int lostBoxes) {
  board = boxes;
  frozen.clear();
  if (!IsFrozen(cell)) return false;
  std::sort(frozen.begin(), frozen.end());
  frozen.erase(std::unique(frozen.begin(), frozen.end()), frozen.end());
  int lost = lostBoxes;
  for (int c : frozen) lost += !puzzle.goal[c] && puzzle.live[c];
  return lost > puzzle.Surplus();
}

// A group of boxes each held on both axes by walls or by the others of the
// group can never move: none of them can be the first to go.
// A box found frozen only while this one was assumed immovable is not kept
// when this one turns out movable.
bool CFreezeTest::IsFrozen(int cell) {
  size_t found = frozen.size();
  assumed[cell] = 1;
  bool result = IsBlocked(cell, PuzzleSteps[0]) && IsBlocked(cell, PuzzleSteps[1]);
  assumed[cell] = 0;
  if (result)
    frozen.push_back(cell);
  else
    frozen.resize(found);
  return result;
}

bool CFreezeTest::IsBlocked(int cell, int step) {
  int before = cell - step, after = cell + step;
  if (puzzle.wall[before] || puzzle.wall[after]) return true;
  if (assumed[before] || assumed[after]) return true;
  // Without spare boxes, moving onto a dead cell is as fatal as not moving.
  if (puzzle.Surplus() == 0 && !puzzle.live[before] && !puzzle.live[after]) return true;
  if (board[before] && IsFrozen(before)) return true;
  if (board[after] && IsFrozen(after)) return true;
  return false;
}
