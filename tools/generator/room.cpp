#include "tools/generator/room.h"

#include <algorithm>
#include <vector>

namespace {

// The tiles, three rows of three cells each ('#' wall). Each is laid in any
// of its eight turns and mirrors. Open tiles come more than once so that
// rooms stay roomy; the solid tile gives outlines their bays and capes.
const char* const Tiles[] = {
    "         ", "         ", "         ", "#        ", "#        ", "    #    ", "    #    ",
    "##       ", "#  #     ", " #       ", "#       #", "##  #    ", "###      ", "# #      ",
    "### #    ", "#########",
};
const int TileCount = sizeof Tiles / sizeof Tiles[0];

// 2x2 floor squares allowed per floor cell: more makes a level of wide halls.
const double MostOpenSquaresPerCell = 0.5;
// The least share of the inside that stays floor.
const double LeastFloorShare = 0.5;

void LayTile(CPuzzle& puzzle, int left, int top, int right, int bottom, CRandom& random) {
  const char* tile = Tiles[random.Below(TileCount)];
  int turn = random.Below(8);
  for (int ty = 0; ty < 3; ty++)
    for (int tx = 0; tx < 3; tx++) {
      int x = tx, y = ty;
      if (turn & 1) x = 2 - x;
      if (turn & 2) y = 2 - y;
      if (turn & 4) std::swap(x, y);
      int gx = left + tx, gy = top + ty;
      if (gx > right || gy > bottom) continue;
      puzzle.wall[PuzzleCell(gx, gy)] = tile[y * 3 + x] == '#';
    }
}

// Keeps the largest piece of floor and walls the others.
int KeepLargestFloor(CPuzzle& puzzle) {
  int best = -1, bestSize = 0;
  std::vector<bool> counted(PuzzleCells, false);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (puzzle.wall[cell] || counted[cell]) continue;
    int size = MarkJoinedFloor(puzzle, cell, counted);
    if (size > bestSize) best = cell, bestSize = size;
  }
  if (best < 0) return 0;
  std::vector<bool> keep(PuzzleCells, false);
  MarkJoinedFloor(puzzle, best, keep);
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (!keep[cell]) puzzle.wall[cell] = true;
  return bestSize;
}

bool IsOpenSquare(const CPuzzle& puzzle, int cell) {
  return !puzzle.wall[cell] && !puzzle.wall[cell + 1] && !puzzle.wall[cell + PuzzleWidth] &&
         !puzzle.wall[cell + PuzzleWidth + 1];
}

// A 4x4 block of floor: a hall where boxes just walk around each other.
bool HasWideHall(const CPuzzle& puzzle) {
  for (int cell = 0; cell + 3 * PuzzleWidth + 3 < PuzzleCells; cell++) {
    bool open = true;
    for (int dy = 0; dy < 4; dy++)
      for (int dx = 0; dx < 4; dx++) open = open && !puzzle.wall[cell + dy * PuzzleWidth + dx];
    if (open) return true;
  }
  return false;
}

}  // namespace

bool FillDeadEnds(CPuzzle& puzzle) {
  bool filled = false;
  for (bool changed = true; changed;) {
    changed = false;
    for (int cell = 0; cell < PuzzleCells; cell++) {
      if (puzzle.wall[cell] || puzzle.goal[cell]) continue;
      int walls = 0;
      for (int step : PuzzleSteps) walls += puzzle.wall[cell + step];
      if (walls >= 3) puzzle.wall[cell] = changed = filled = true;
    }
  }
  return filled;
}

int MarkJoinedFloor(const CPuzzle& puzzle, int cell, std::vector<bool>& seen) {
  std::vector<int> todo(1, cell);
  seen[cell] = true;
  int count = 0;
  while (!todo.empty()) {
    int at = todo.back();
    todo.pop_back();
    count++;
    for (int step : PuzzleSteps)
      if (!puzzle.wall[at + step] && !seen[at + step]) seen[at + step] = true, todo.push_back(at + step);
  }
  return count;
}

bool BuildRoom(int width, int height, CRandom& random, CPuzzle& puzzle) {
  std::fill(puzzle.wall, puzzle.wall + PuzzleCells, true);
  std::fill(puzzle.goal, puzzle.goal + PuzzleCells, false);
  puzzle.goals.clear();
  puzzle.boxes.clear();
  int right = width - 2, bottom = height - 2;  // the last inside cells
  for (int top = 1; top <= bottom; top += 3)
    for (int left = 1; left <= right; left += 3) LayTile(puzzle, left, top, right, bottom, random);
  FillDeadEnds(puzzle);
  int floor = KeepLargestFloor(puzzle);
  if (floor < LeastFloorShare * (width - 2) * (height - 2)) return false;

  int minX = width, maxX = 0, minY = height, maxY = 0, squares = 0;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      int cell = PuzzleCell(x, y);
      if (puzzle.wall[cell]) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      squares += IsOpenSquare(puzzle, cell);
    }
  if (maxX - minX < width - 4 || maxY - minY < height - 4) return false;
  return squares <= MostOpenSquaresPerCell * floor && !HasWideHall(puzzle);
}
