// Pushes that bring a box alone to each goal, knowing which side of the box
// the keeper is on: a box pushed through a doorway leaves the keeper behind
// it, and the keeper must walk round before it can push the box sideways,
// if it can at all. Among other boxes the keeper walks round them as well,
// so the box needs at least as many pushes there.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_SIDED_DISTANCE_H
#define PUSHWRIGHT_TOOLS_SOLVER_SIDED_DISTANCE_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CSidedDistance {
 public:
  explicit CSidedDistance(const CPuzzle& puzzle);
  // Pushes from `cell` to goal g with the keeper at `keeper`, or PuzzleFar.
  uint16_t Pushes(int g, int cell, int keeper) const { return PushesFrom(g, Side(cell, keeper)); }
  // The same in two steps, the first of which holds for every goal.
  int Side(int cell, int keeper) const { return cell * Parts + part[(size_t)cell * PuzzleCells + keeper]; }
  uint16_t PushesFrom(int g, int side) const { return distance[(size_t)g * PuzzleCells * Parts + side]; }

  // The floor round a box falls apart into at most four parts; the last
  // part stands for no part at all, where no push can be made from.
  static const int Parts = 5;

 private:
  void Measure(int g);

  const CPuzzle& puzzle;
  std::vector<bool> floor;
  std::vector<uint8_t> part;       // part[cell * PuzzleCells + keeper]
  std::vector<uint16_t> distance;  // distance[(g * PuzzleCells + cell) * Parts + part]
};

#endif
