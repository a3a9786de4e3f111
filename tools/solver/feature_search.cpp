#include "tools/solver/feature_search.h"

#include <algorithm>

#include "tools/solver/state_store.h"

namespace {

// Within a cell, how much more a push made weighs than one still needed:
// the positions reached by the fewest pushes go first, which keeps a
// cell's search from running deep after one early guess.
const int MadeWeight = 2;

// Features packed into one key, a byte each.
uint32_t FeatureKey(int packed, int regions, int outOfPlan, int doors) {
  return (uint32_t)std::min(packed, 255) | (uint32_t)std::min(regions, 255) << 8 |
         (uint32_t)std::min(outOfPlan, 255) << 16 | (uint32_t)std::min(doors, 255) << 24;
}

// Heap entries: the weight above, the state below, turned round so that the
// newest of equal weights comes first in a heap of the smallest first.
uint64_t Entry(uint32_t state, int weight) { return (uint64_t)weight << 32 | (uint32_t)~state; }
uint32_t EntryState(uint64_t entry) { return ~(uint32_t)entry; }

std::vector<int> FloorOf(const CPuzzle& puzzle) {
  std::vector<bool> onFloor = KeeperFloor(puzzle);
  std::vector<int> floor;
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (onFloor[cell]) floor.push_back(cell);
  return floor;
}

}  // namespace

CFeatureSpace::CFeatureSpace(const CPuzzle& puzzle, CMemoryBudget& budget)
    : puzzle(puzzle), budget(budget), packing(puzzle), turn(0), floor(FloorOf(puzzle)), pieces(floor) {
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
    cells.emplace_back(new CCell(budget));
  }
  CGrowArray<uint64_t>& heap = cells[cell]->heap;
  if (!heap.Push(Entry(state, bound + MadeWeight * pushes))) return false;
  std::push_heap(&heap[0], &heap[0] + heap.Size(), std::greater<uint64_t>());
  return true;
}

uint32_t CFeatureSpace::Pop() {
  for (size_t tried = 0; tried < cells.size(); tried++) {
    turn = (turn + 1) % cells.size();
    CGrowArray<uint64_t>& heap = cells[turn]->heap;
    if (heap.Size() == 0) continue;
    std::pop_heap(&heap[0], &heap[0] + heap.Size(), std::greater<uint64_t>());
    return EntryState(heap.Pop());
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
