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
    : puzzle(puzzle),
      budget(budget),
      freeze(puzzle),
      isFrozen(PuzzleCells, 0),
      kept(KeptLevels),
      keptFor(budget),
      keptPotentials(budget),
      keptRows(budget),
      entryFor(2),
      entryPotentials(puzzle.goals.size() + puzzle.boxes.size()),
      entryRows(puzzle.boxes.size()) {}

CFrozenBound::~CFrozenBound() {
  for (const CWalled& walled : kept)
    if (walled.puzzle) budget.Give(WalledBytes);
}

int CFrozenBound::Raise(const uint8_t* board, const uint16_t* boxes, int boxCount, int keeper, int bound,
                        const CFrozenParent* parent) {
  lastWalled = nullptr;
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
  lastMoved = lastAt = 0;
  if (repair) lastAt = (int)(std::lower_bound(rest.begin(), rest.end(), (uint16_t)parent->to) - rest.begin());
  int walledBound = repair ? RepairedBound(*walled, *parent, keeper) : walled->matching->LowerBound(rest.data(), keeper);
  if (!repair) walled->parentMatched = false;
  if (walledBound == MatchingImpossible) return MatchingImpossible;
  lastWalled = walled;
  return std::max(bound, walledBound);
}

bool CFrozenBound::Keep(uint32_t state) {
  if (keptPositions == 0) return true;
  entryFor[0] = state;
  entryFor[1] = 0;
  if (lastWalled && puzzle.Surplus() == 0 &&
      lastWalled->matching->Export(lastMoved, lastAt, entryPotentials.data(), entryRows.data()))
    entryFor[1] = lastWalled->generation;
  size_t slot = state % keptPositions;
  if (keptFor.Size() < keptPositions * 2)
    return keptFor.Append(entryFor.data(), 2) && keptPotentials.Append(entryPotentials.data(), entryPotentials.size()) &&
           keptRows.Append(entryRows.data(), entryRows.size());
  keptFor[slot * 2] = entryFor[0];
  keptFor[slot * 2 + 1] = entryFor[1];
  std::copy(entryPotentials.begin(), entryPotentials.end(), &keptPotentials[slot * entryPotentials.size()]);
  std::copy(entryRows.begin(), entryRows.end(), &keptRows[slot * entryRows.size()]);
  return true;
}

void CFrozenBound::Forget(uint32_t state) {
  size_t slot = keptPositions ? state % keptPositions : 0;
  if (keptPositions != 0 && slot * 2 < keptFor.Size() && keptFor[slot * 2] == state) keptFor[slot * 2 + 1] = 0;
}

// Takes up the parent's matching in this level from the ring, when it is
// kept there for this level; parentRest holds the parent's boxes that are
// not walls.
bool CFrozenBound::TakeKept(CWalled& walled, const CFrozenParent& parent) {
  if (keptPositions == 0) return false;
  size_t slot = parent.id % keptPositions;
  if (slot * 2 >= keptFor.Size() || keptFor[slot * 2] != parent.id || keptFor[slot * 2 + 1] != walled.generation)
    return false;
  return walled.matching->Import(rest.data(), parent.boxes[puzzle.boxes.size()],
                                 &keptPotentials[slot * entryPotentials.size()], &keptRows[slot * entryRows.size()]);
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
  walled->generation = ++generations;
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
    // A parent kept in the ring has its bound already: it was stored.
    walled.parentBound = TakeKept(walled, parent) ? 0 : walled.matching->LowerBound(parentRest.data(), parent.boxes[boxCount]);
    walled.matchedParent = parent.id;
    walled.parentMatched = true;
  }
  // A parent dead with these walls has only dead children.
  if (walled.parentBound == MatchingImpossible) return MatchingImpossible;
  // The moved box's place among the parent's boxes that are not walls.
  int moved = parent.moved;
  for (int i = 0; i < parent.moved; i++)
    moved -= std::binary_search(walled.frozen.begin(), walled.frozen.end(), parent.boxes[i]);
  lastMoved = moved;
  return walled.matching->LowerBoundAfterMove(moved, parent.to, keeper);
}
