#include "tools/solver/feature_search.h"

#include <algorithm>


namespace {

// Within a cell, how much more a push made weighs than one still needed,
// in each of its two orders: the wide one takes the positions reached by
// the fewest pushes first, so that its search does not run deep after one
// early guess; the deep one counts the pushes of the whole solution, and
// follows a line of pushes that keeps it short. Each finds solutions the
// other misses within the time, so a cell's turns go to them in turn.
const int WideMadeWeight = 4;
const int DeepMadeWeight = 1;

// Features packed into one key, a byte each; the floor pieces are the second.
uint32_t FeatureKey(int packed, int regions, int outOfPlan, int doors) {
  return (uint32_t)std::min(packed, 255) | (uint32_t)std::min(regions, 255) << 8 |
         (uint32_t)std::min(outOfPlan, 255) << 16 | (uint32_t)std::min(doors, 255) << 24;
}
const uint32_t PiecesMask = 0xff00;

// Heap entries: the weight above, the state below, turned round so that the
// newest of equal weights comes first in a heap of the smallest first.
uint64_t Entry(uint32_t state, int weight) { return (uint64_t)weight << 32 | (uint32_t)~state; }
uint32_t EntryState(uint64_t entry) { return ~(uint32_t)entry; }

bool PushEntry(CGrowArray<uint64_t>& heap, uint64_t entry) {
  if (!heap.Push(entry)) return false;
  std::push_heap(&heap[0], &heap[0] + heap.Size(), std::greater<uint64_t>());
  return true;
}

// The heap's first position not yet expanded (through the cell's other
// order), taken out with those before it; StateNone when none is left.
uint32_t PopOpen(CGrowArray<uint64_t>& heap, const CStateStore& store) {
  while (heap.Size() != 0) {
    std::pop_heap(&heap[0], &heap[0] + heap.Size(), std::greater<uint64_t>());
    uint32_t state = EntryState(heap.Pop());
    if (!store.IsClosed(state)) return state;
  }
  return StateNone;
}

}  // namespace

CFeatureSpace::CFeatureSpace(const CPuzzle& puzzle, CMemoryBudget& budget)
    : puzzle(puzzle), budget(budget), packing(puzzle), turnsNow(0), floor(KeeperFloorCells(puzzle)), pieces(floor) {
  // A door: a cell of the floor that a box standing on it cuts in two.
  door.assign(PuzzleCells, 0);
  std::vector<uint8_t> one(PuzzleCells, 0);
  for (int cell : floor) {
    one[cell] = 1;
    door[cell] = !puzzle.goal[cell] && pieces.Count(one.data()) > 1;
    one[cell] = 0;
  }
}

bool CFeatureSpace::Push(uint32_t state, const uint8_t* board, int bound, int pushes) {
  uint32_t key = Features(board);
  auto known = cellOf.find(key);
  int cell;
  if (known != cellOf.end()) {
    cell = known->second;
  } else {
    cell = (int)cells.size();
    cellOf.emplace(key, cell);
    auto group = groupOf.emplace(key & ~PiecesMask, (int)groupCells.size()).first;
    if (group->second == (int)groupCells.size()) groupCells.push_back(0);
    groupCells[group->second]++;
    cells.emplace_back(new CCell(budget, turnsNow, group->second));
  }
  CCell& filed = *cells[cell];
  if (filed.wide.Size() == 0) waiting.emplace(filed.turns, cell);
  return PushEntry(filed.wide, Entry(state, bound + WideMadeWeight * pushes)) &&
         PushEntry(filed.deep, Entry(state, bound + DeepMadeWeight * pushes));
}

// The turn goes to the cell that has had the fewest, the oldest of equals:
// a cell that had none for a while, having been empty, catches up.
uint32_t CFeatureSpace::Pop(const CStateStore& store) {
  while (!waiting.empty()) {
    int cell = waiting.begin()->second;
    waiting.erase(waiting.begin());
    CCell* next = cells[cell].get();
    next->deepTurn = !next->deepTurn;
    uint32_t state = PopOpen(next->deepTurn ? next->deep : next->wide, store);
    if (state == StateNone) state = PopOpen(next->deepTurn ? next->wide : next->deep, store);
    if (state == StateNone) continue;
    turnsNow = next->turns;
    next->turns += groupCells[next->group];
    if (next->wide.Size() != 0) waiting.emplace(next->turns, cell);
    return state;
  }
  return StateNone;
}

uint32_t CFeatureSpace::Features(const uint8_t* board) {
  int packed = packing.Packed(board), onGoals = 0;
  for (int goal : puzzle.goals) onGoals += board[goal] != 0;
  int doors = 0;
  for (int cell : floor) doors += board[cell] && door[cell];
  return FeatureKey(packed, pieces.Count(board), onGoals - packed, doors);
}
