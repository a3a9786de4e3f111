// Positions waiting to be expanded, in buckets by their estimated total of
// pushes; the lowest bucket goes first. Within a bucket the positions nearest
// the end (fewest pushes still needed) go first, the newest of them first, so
// that the last bucket is searched deep before wide.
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

  bool Push(uint32_t state, int estimate, int bound) {
    while ((int)layers.size() <= estimate) layers.emplace_back();
    if (estimate < lowest) lowest = estimate;
    CLayer& layer = layers[estimate];
    while ((int)layer.byBound.size() <= bound)
      layer.byBound.emplace_back(new CGrowArray<uint32_t>(budget));
    if (bound < layer.lowest) layer.lowest = bound;
    return layer.byBound[bound]->Push(state);
  }
  // StateNone when nothing is left.
  uint32_t Pop(int& estimate) {
    for (; lowest < (int)layers.size(); lowest++) {
      CLayer& layer = layers[lowest];
      while (layer.lowest < (int)layer.byBound.size() && layer.byBound[layer.lowest]->Size() == 0)
        layer.lowest++;
      if (layer.lowest < (int)layer.byBound.size()) {
        estimate = lowest;
        return layer.byBound[layer.lowest]->Pop();
      }
    }
    return StateNone;
  }

 private:
  struct CLayer {
    std::vector<std::unique_ptr<CGrowArray<uint32_t>>> byBound;
    int lowest = 0;
  };

  CMemoryBudget& budget;
  std::vector<CLayer> layers;
  int lowest;
};

#endif
