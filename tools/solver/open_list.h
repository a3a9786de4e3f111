// Positions waiting to be expanded, in buckets by their estimated total of
// pushes; the lowest bucket goes first, its newest entry first.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_OPEN_LIST_H
#define PUSHWRIGHT_TOOLS_SOLVER_OPEN_LIST_H

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/solver/grow_array.h"
#include "tools/solver/state_store.h"

class COpenList {
 public:
  explicit COpenList(CMemoryBudget& budget) : budget(budget), lowest(0) {}

  bool Push(uint32_t state, int estimate) {
    while ((int)buckets.size() <= estimate)
      buckets.emplace_back(new CGrowArray<uint32_t>(budget));
    if (estimate < lowest) lowest = estimate;
    return buckets[estimate]->Push(state);
  }
  // StateNone when nothing is left.
  uint32_t Pop(int& estimate) {
    while (lowest < (int)buckets.size() && buckets[lowest]->Size() == 0) lowest++;
    if (lowest == (int)buckets.size()) return StateNone;
    estimate = lowest;
    return buckets[lowest]->Pop();
  }

 private:
  CMemoryBudget& budget;
  std::vector<std::unique_ptr<CGrowArray<uint32_t>>> buckets;
  int lowest;
};

#endif
