// A level as the solver sees it: the 20x15 grid inside a ring of wall cells,
// so that no step ever needs a bounds test.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PUZZLE_H
#define PUSHWRIGHT_TOOLS_SOLVER_PUZZLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "world/level_map.h"
#include "world/moves.h"

const int PuzzleWidth = GridWidth + 2;
const int PuzzleCells = PuzzleWidth * (GridHeight + 2);
const int PuzzleSteps[MoveDirections] = {-1, -PuzzleWidth, 1, PuzzleWidth};  // in MoveDirection order
const uint16_t PuzzleFar = 0xFFFF;  // no push sequence gets the box there

struct CPuzzle {
  bool wall[PuzzleCells];
  bool goal[PuzzleCells];
  // A box here can still reach some goal, other boxes aside.
  bool live[PuzzleCells];
  std::vector<int> goals;
  std::vector<int> boxes;  // ascending
  int keeper = 0;
  // distance[g * PuzzleCells + c]: pushes that bring a box alone from c to goals[g].
  std::vector<uint16_t> distance;

  int Surplus() const { return (int)boxes.size() - (int)goals.size(); }
};

inline int PuzzleCell(int x, int y) { return (y + 1) * PuzzleWidth + x + 1; }

// Marks with `mark` the cells the keeper can walk to from `from`, leaving
// them in queue and their count in reachedCount; returns the lowest.
inline int FloodKeeper(int from, const uint8_t* blocked, uint32_t* marks, uint32_t mark, int* queue,
                       int& reachedCount) {
  int head = 0, tail = 0, lowest = from;
  queue[tail++] = from;
  marks[from] = mark;
  while (head < tail) {
    int cell = queue[head++];
    if (cell < lowest) lowest = cell;
    for (int step : PuzzleSteps) {
      int next = cell + step;
      if (marks[next] == mark || blocked[next]) continue;
      marks[next] = mark;
      queue[tail++] = next;
    }
  }
  reachedCount = tail;
  return lowest;
}

bool BuildPuzzle(const CLevelMap& map, CPuzzle& puzzle, std::string& reason);
// Fills distance and live from the walls and goals.
void MeasurePuzzle(CPuzzle& puzzle);
// The cells the keeper could ever walk to, boxes aside: the floor around its
// start. Boxes elsewhere never move.
std::vector<bool> KeeperFloor(const CPuzzle& puzzle);
// The same cells, ascending.
std::vector<int> KeeperFloorCells(const CPuzzle& puzzle);

#endif
