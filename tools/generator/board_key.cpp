/*
 * Turns a board into a text that is the same for all its turns and mirrors: the floor joined to
 * the keeper is cropped to its bounding box, written out in eight orientations, and the smallest
 * text is kept.
 */
#include "tools/generator/board_key.h"

#include <algorithm>
#include <vector>

#include "tools/generator/room.h"

std::string BoardKey(const CPuzzle& puzzle) {
  std::vector<bool> floor(PuzzleCells, false);
  MarkJoinedFloor(puzzle, puzzle.keeper, floor);
  int left = PuzzleWidth, right = 0, top = PuzzleCells, bottom = 0;
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    int x = cell % PuzzleWidth, y = cell / PuzzleWidth;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  int width = right - left + 1, height = bottom - top + 1;
  std::string best;
  for (int turn = 0; turn < 8; turn++) {
    // turn & 4 swaps the axes; the key's rows then run down the board's columns.
    int rows = turn & 4 ? width : height, columns = turn & 4 ? height : width;
    // The size keeps shapes apart whose cells read alike: six open cells may be 2x3 or 1x6.
    std::string key = std::to_string(columns) + "x" + std::to_string(rows) + ":";
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < columns; c++) {
        int x = turn & 4 ? r : c, y = turn & 4 ? c : r;
        // Mirroring works on board coordinates, after any swap, so width and height apply
        // unswapped.
        if (turn & 1) x = width - 1 - x;
        if (turn & 2) y = height - 1 - y;
        int cell = (top + y) * PuzzleWidth + left + x;
        key.push_back(!floor[cell] ? '#' : puzzle.goal[cell] ? '.' : ' ');
      }
    if (best.empty() || key < best) best = key;
  }
  return best;
}
