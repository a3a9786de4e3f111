// The positions waiting to be expanded when any solution will do, filed by
// a few features of each position: the goals filled following the packing
// order, the regions the boxes cut the keeper's floor into, the boxes on
// goals out of that order, the boxes standing in doorways between parts of
// the level. The search takes its turns round the cells of this feature
// space, in each the position that looks best, so that no kind of progress
// starves the others. Cells that differ only in the keeper's floor pieces
// share one turn among them: the boxes cut the floor in many ways, and a
// turn for each would leave a small share to the cells of more packing or
// fewer boxes in the way.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FEATURE_SEARCH_H
#define PUSHWRIGHT_TOOLS_SOLVER_FEATURE_SEARCH_H

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/solver/floor_pieces.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/packing_order.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/state_store.h"

class CFeatureSpace {
 public:
  CFeatureSpace(const CPuzzle& puzzle, CMemoryBudget& budget);
  // Files the position whose boxes board marks, bound pushes at least from
  // the end and pushes from the start; false when the memory budget is spent.
  bool Push(uint32_t state, const uint8_t* board, int bound, int pushes);
  // The next cell's best position not yet expanded; StateNone when none
  // is left.
  uint32_t Pop(const CStateStore& store);
  const CPackingOrder& Packing() const { return packing; }

 private:
  uint32_t Features(const uint8_t* board);

  // A cell's positions in two heaps, each by the pushes made, weighed, and
  // those still needed, the newest first of equals; whose turn it was last;
  // the turns the cell has had, each counted as many times as cells shared
  // it; its group of cells of the same features but the floor pieces.
  struct CCell {
    CCell(CMemoryBudget& budget, uint64_t turns, int group)
        : wide(budget), deep(budget), deepTurn(false), turns(turns), group(group) {}
    CGrowArray<uint64_t> wide, deep;
    bool deepTurn;
    uint64_t turns;
    int group;
  };

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  CPackingOrder packing;
  std::unordered_map<uint32_t, int> cellOf;  // features to cell number
  std::vector<std::unique_ptr<CCell>> cells;
  // The cells with positions left, by their turns and then their number:
  // the first is the one whose turn it is. Levels of many boxes make
  // thousands of cells, too many to look through at every turn.
  std::set<std::pair<uint64_t, int>> waiting;
  std::unordered_map<uint32_t, int> groupOf;  // features but the floor pieces to group number
  std::vector<int> groupCells;  // per group, its cells
  uint64_t turnsNow;  // the turns of the cell whose turn it is, where a new cell starts
  std::vector<int> floor;  // the cells the keeper can ever stand on
  CFloorPieces pieces;  // that the boxes cut it into
  std::vector<uint8_t> door;  // floor cells off the goals that a box on them cuts in two
};

#endif
