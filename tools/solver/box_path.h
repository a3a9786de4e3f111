// The fewest pushes that bring one box to a cell while the other boxes stay
// where they are, and the pushes themselves.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_BOX_PATH_H
#define PUSHWRIGHT_TOOLS_SOLVER_BOX_PATH_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

const int BoxPathNone = -1;

class CBoxPath {
 public:
  explicit CBoxPath(const CPuzzle& puzzle);
  // The pushes that bring the box from `box` to `target`, the keeper starting
  // on `keeper`, the fewest there are; with `keeperAfter` not BoxPathNone,
  // those after which the lowest cell the keeper can walk to is that one.
  // blocked marks the walls and the other boxes. BoxPathNone when no more
  // than maxPushes pushes do it.
  int Find(const uint8_t* blocked, int box, int keeper, int target, int keeperAfter, int maxPushes,
           std::vector<uint16_t>& pushes);
  // The lowest cell the keeper can walk to from `keeper`, the box on `box`.
  int Region(const uint8_t* blocked, int box, int keeper);

 private:
  const CPuzzle& puzzle;
  std::vector<uint32_t> seen;  // stamped by Region
  uint32_t stamp;
  std::vector<int> queue;
  // A box's cell times 4 plus the direction it was last pushed in: how it
  // got there, PuzzleFar when not yet.
  std::vector<int> came;
  std::vector<int> nodes;
};

#endif
