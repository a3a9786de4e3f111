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
  CBoxPath();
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
  void NumberBlocks(const uint8_t* blocked, int root);
  bool Joined(int cell, int side, int otherSide) const;

  std::vector<uint32_t> seen;  // stamped by Region
  uint32_t stamp;
  std::vector<int> queue;
  // The blocks of the floor round the box, the box itself taken away: the
  // parts in which any two steps between cells lie on a round walk. The
  // keeper beside a box can walk round it from one side to another just
  // when the steps from the box to those sides lie in one block, so one
  // numbering answers for every cell the box is pushed to.
  std::vector<int> blockOf;  // per cell times 4 plus direction, the step's block
  std::vector<int> order, low;  // depth-first visit numbers; 0 not yet visited
  std::vector<int> visits, steps;
  struct CVisit {
    int cell, next, back;  // the direction to try next, the one back to the parent
  };
  std::vector<CVisit> path;
  // A box's cell times 4 plus the direction it was last pushed in: how it
  // got there, PuzzleFar when not yet.
  std::vector<int> came;
  std::vector<int> nodes;
};

#endif
