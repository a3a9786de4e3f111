#include "tools/solver/frozen_bound.h"

#include <algorithm>

namespace {

// The sets of frozen boxes whose levels are kept, a power of two, and the
// slots a set may take; most levels meet fewer than twenty sets.
const size_t KeptLevels = 64;
const size_t KeptProbes = 4;
// What a kept level takes, most of it the keeper's sides round each cell.
const size_t WalledBytes = (size_t)PuzzleCells * PuzzleCells + ((size_t)64 << 10);

}  // namespace

CFrozenBound::CFrozenBound(const CPuzzle& puzzle, CMemoryBudget& budget)
    : puzzle(puzzle), budget(budget), freeze(puzzle), isFrozen(PuzzleCells, 0), kept(KeptLevels) {}

CFrozenBound::~CFrozenBound() {
  for (const CWalled& walled : kept)
    if (walled.puzzle) budget.Give(WalledBytes);
}

int CFrozenBound::Raise(const uint8_t* board, const uint16_t* boxes, int boxCount, int keeper, int bound,
                        const CFrozenParent* parent) {
  if (bound <= 0) return bound;
  frozen.clear();
  for (int i = 0; i < boxCount; i++) {
    int cell = boxes[i];
    if (!puzzle.goal[cell] || isFrozen[cell]) continue;
    if (freeze.IsDeadlock(board, cell, 0)) {
      for (int c : frozen) isFrozen[c] = 0;
      return MatchingImpossible;
    }
    // The boxes on spots frozen with this one would be found so alone too.
    for (int c : freeze.Frozen())
      if (puzzle.goal[c] && !isFrozen[c]) {
        isFrozen[c] = 1;
        frozen.push_back((uint16_t)c);
      }
  }
  if (frozen.empty()) return bound;
  std::sort(frozen.begin(), frozen.end());
  rest.clear();
  for (int i = 0; i < boxCount; i++)
    if (!isFrozen[boxes[i]]) rest.push_back(boxes[i]);
  for (int c : frozen) isFrozen[c] = 0;
  CWalled* walled = WalledFor(keeper);
  if (!walled) return bound;
  // A pushed box that is not frozen now froze no other box: the parent had
  // the same frozen boxes, and its matching needs only a repair.
  bool repair = parent && puzzle.Surplus() == 0 && !std::binary_search(frozen.begin(), frozen.end(), (uint16_t)parent->to);
  int walledBound = repair ? RepairedBound(*walled, *parent, keeper) : walled->matching->LowerBound(rest.data(), keeper);
  if (!repair) walled->parentMatched = false;
  return walledBound == MatchingImpossible ? MatchingImpossible : std::max(bound, walledBound);
}

// The level with the boxes of `frozen` walled in, kept or measured now;
// none when the memory budget is spent. A set is looked for in a few slots
// from the one its boxes choose.
CFrozenBound::CWalled* CFrozenBound::WalledFor(int keeper) {
  uint64_t hash = frozen.size();
  for (int cell : frozen) hash = (hash ^ (uint64_t)cell) * 0x9E3779B97F4A7C15ull;
  size_t first = (size_t)(hash >> 40);
  CWalled* free = nullptr;
  for (size_t probe = 0; probe < KeptProbes; probe++) {
    CWalled& walled = kept[(first + probe) & (KeptLevels - 1)];
    if (!walled.puzzle) {
      if (!free) free = &walled;
    } else if (walled.frozen == frozen && walled.floor[keeper]) {
      return &walled;
    }
  }
  CWalled* walled = free;
  if (!walled) {
    walled = &kept[first & (KeptLevels - 1)];
  } else if (!budget.Take(WalledBytes)) {
    return nullptr;
  }
  walled->frozen = frozen;
  walled->parentMatched = false;
  walled->puzzle.reset(new CPuzzle(puzzle));
  CPuzzle& level = *walled->puzzle;
  for (int cell : frozen) {
    level.wall[cell] = true;
    level.goal[cell] = false;
  }
  auto gone = [&](int cell) { return std::binary_search(frozen.begin(), frozen.end(), (uint16_t)cell); };
  level.goals.erase(std::remove_if(level.goals.begin(), level.goals.end(), gone), level.goals.end());
  level.boxes.assign(rest.begin(), rest.end());
  level.keeper = keeper;
  MeasurePuzzle(level);
  walled->floor = KeeperFloor(level);
  walled->matching.reset(new CMatching(level));
  return walled;
}

// The matching of the child of `parent`, the parent's found first if it
// is not the last one found in this level.
int CFrozenBound::RepairedBound(CWalled& walled, const CFrozenParent& parent, int keeper) {
  if (!walled.parentMatched || walled.matchedParent != parent.id) {
    std::vector<uint16_t>& parentRest = rest;
    parentRest.clear();
    int boxCount = (int)puzzle.boxes.size();
    for (int i = 0; i < boxCount; i++)
      if (!std::binary_search(walled.frozen.begin(), walled.frozen.end(), parent.boxes[i]))
        parentRest.push_back(parent.boxes[i]);
    walled.parentBound = walled.matching->LowerBound(parentRest.data(), parent.boxes[boxCount]);
    walled.matchedParent = parent.id;
    walled.parentMatched = true;
  }
  // A parent dead with these walls has only dead children.
  if (walled.parentBound == MatchingImpossible) return MatchingImpossible;
  // The moved box's place among the parent's boxes that are not walls.
  int moved = parent.moved;
  for (int i = 0; i < parent.moved; i++)
    moved -= std::binary_search(walled.frozen.begin(), walled.frozen.end(), parent.boxes[i]);
  return walled.matching->LowerBoundAfterMove(moved, parent.to, keeper);
}
