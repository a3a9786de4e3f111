// The order in which to fill the goals, found backwards from the solved
// position by pulling boxes out: the box that comes out by the fewest pulls
// is the last one to bring in, so a goal room fills from inside towards its
// entrances, and those stay open longest. The order is partial: a goal has
// to wait only for the goals whose boxes would bar its box's way in, so a
// room with two entrances fills from both at once.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PACKING_ORDER_H
#define PUSHWRIGHT_TOOLS_SOLVER_PACKING_ORDER_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CPackingOrder {
 public:
  explicit CPackingOrder(const CPuzzle& puzzle);
  // The goals' cells, the first to fill first; every goal comes after
  // those it waits for.
  const std::vector<int>& Order() const { return order; }
  // Goals filled in plan with the boxes that board marks: filled, and so
  // is every goal they wait for.
  int Packed(const uint8_t* board) const;
  // The groups of goals near each other, each in the order.
  const std::vector<std::vector<int>>& Groups() const { return groups; }
  // The spots to fill next: the empty ones whose goals to wait for are
  // filled in plan.
  void Wanted(const uint8_t* board, std::vector<int>& goals) const;
  // The same for one group alone; false when a box stands on a goal of it
  // out of plan.
  bool Ready(const uint8_t* board, int group, std::vector<int>& goals) const;

 private:
  int PullsOut(int box, std::vector<int>* path);
  void MarkInPlan(const uint8_t* board) const;
  bool AddReady(const uint8_t* board, int group, std::vector<int>& goals) const;

  const CPuzzle& puzzle;
  std::vector<int> order;
  std::vector<std::vector<int>> groups;
  std::vector<std::vector<int>> groupPlaces;  // the groups' goals as places in the order
  // For each place in the order, the places before it that are to be
  // filled first.
  std::vector<std::vector<int>> waitsFor;
  mutable std::vector<uint8_t> inPlan;  // by place in the order

  // Work space of the backward search.
  std::vector<uint8_t> blocked;   // the walls and the boxes still on their goals
  std::vector<uint8_t> outside;   // cells a box pulled there is out on
  std::vector<uint32_t> reached, seen;
  uint32_t stamp;
  std::vector<int> queue, came;
};

#endif
