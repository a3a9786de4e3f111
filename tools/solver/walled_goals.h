// Boxes that can never move again are walls for the rest of the level: they
// may cut the other boxes off from the spots still empty, which the
// distances measured on the bare level do not show.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_WALLED_GOALS_H
#define PUSHWRIGHT_TOOLS_SOLVER_WALLED_GOALS_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CWalledGoals {
 public:
  explicit CWalledGoals(const CPuzzle& puzzle);
  // False when, with the frozen boxes (ascending cells) as walls, the other
  // boxes cannot each be given an empty goal they can still be pushed to.
  bool CanStillFill(const std::vector<int>& frozen, const uint16_t* boxes, int boxCount);

 private:
  static const int CellWords = (PuzzleCells + 63) / 64;
  // The cells a box can be pulled to from each empty goal, in goals' order,
  // around the walls and one set of frozen boxes.
  struct CPulls {
    std::vector<uint16_t> frozen;  // ascending; none in an unused entry
    std::vector<int> goals;
    std::vector<uint64_t> cells;  // CellWords a goal
  };

  const CPulls& PullsFor(const std::vector<int>& frozen);
  int MarkPullable(int goal, uint32_t label);
  bool Assign(int goal, uint32_t visit);

  const CPuzzle& puzzle;
  std::vector<uint8_t> wall;
  // A wall here would keep some goal from some cell a box could reach it
  // from; frozen boxes elsewhere are not worth the test.
  std::vector<uint8_t> cut;
  std::vector<uint32_t> pullable;  // label of the last goal whose pulls reached the cell
  std::vector<int> queue, movable;
  // Most frozen boxes stay where they are for many pushes, on spots or in
  // corners: the pulls around them are kept, in slots chosen by the boxes.
  std::vector<CPulls> kept;
  std::vector<std::vector<int>> reaches;  // per empty goal, the movable boxes that can get there
  std::vector<int> goalOfBox;
  std::vector<uint32_t> visited;
  uint32_t lastLabel, lastVisit;
};

#endif
