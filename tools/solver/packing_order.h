// The order in which to fill the goals, found backwards from the solved
// position: the box the keeper can first pull off its goal there is the
// last one to bring in, so a goal room with one entrance fills from its
// far end towards the entrance.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PACKING_ORDER_H
#define PUSHWRIGHT_TOOLS_SOLVER_PACKING_ORDER_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CPackingOrder {
 public:
  explicit CPackingOrder(const CPuzzle& puzzle);
  // The goals' cells, the first to fill first.
  const std::vector<int>& Order() const { return order; }
  // Goals filled following the order, with the boxes that board marks: in
  // each group of goals near each other, those filled from its first goal
  // on up to the first one still empty.
  int Packed(const uint8_t* board) const;
  // The groups of goals near each other, each in the order.
  const std::vector<std::vector<int>>& Groups() const { return groups; }
  // The spots to fill next: in each group, its first spot still empty.
  void Wanted(const uint8_t* board, std::vector<int>& goals) const;

 private:
  void Reach(const std::vector<uint8_t>& taken, std::vector<int>& distance) const;

  const CPuzzle& puzzle;
  std::vector<int> order;
  std::vector<std::vector<int>> groups;  // goal cells, each group in the order
};

#endif
