#include "tools/solver/deadlock_table.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "tools/solver/group_pushes.h"

namespace {

const uint32_t GroupAlive = 0xFFFFFFFF;
const int GroupMost = CDeadlockTable::GroupLargest;  // the cells a group code holds
// A group's search that stores more positions than this gives up and takes
// the group as one that can be placed: most groups that cannot are stuck
// within a few pushes.
const size_t SearchPositions = 1024;
const size_t VisitedSlots = 4 * SearchPositions;  // a power of two
// How far from the group's cells its boxes are followed.
const int WindowReach = 2;
const int CellBits = 9;  // PuzzleCells < 512
const uint64_t CellMask = (1 << CellBits) - 1;
// A small search's heap entry holds its estimate above the position's code
// (the group's cells and the keeper's), cut to the bits left over: the
// estimate only orders the search, and a search that ends early takes its
// group as one that can be placed.
const int EstimateShift = (GroupMost + 1) * CellBits;
const int EstimateMost = (1 << (64 - EstimateShift)) - 1;
// The cells round a box whose boxes may make a group with it: the eight
// next to it, and, across gaps, the four two cells away in a line, where a
// box beyond a doorway or at a room's side still keeps the keeper from the
// cell behind the first box or stops it.
const int NearNext = 8, NearAcross = 12;
const int NearSteps[NearAcross] = {-PuzzleWidth - 1, -PuzzleWidth, -PuzzleWidth + 1, -1, 1,
                                   PuzzleWidth - 1,  PuzzleWidth,  PuzzleWidth + 1,
                                   -2 * PuzzleWidth, -2,           2,                2 * PuzzleWidth};
// Boxes never stand in the ring of walls, so a difference of cells this
// small is one of so few columns and rows, and tells the one from the other.
const int NearDifferenceBase = 2 * PuzzleWidth + 2;

// Cells near a box may lie beyond the grid's ring of walls.
bool IsBox(const uint8_t* boxes, int cell) { return cell >= 0 && cell < PuzzleCells && boxes[cell]; }

}  // namespace

CDeadlockTable::CDeadlockTable(const CPuzzle& puzzle, CMemoryBudget& budget, int largest, double seconds,
                               bool acrossGaps)
    : puzzle(puzzle),
      budget(budget),
      largestGroup(std::min(largest, GroupMost)),
      nearCount(acrossGaps ? NearAcross : NearNext),
      nearDifference(),
      secondsAllowed(seconds),
      secondsSpent(0),
      nearest(PuzzleCells, 0),
      keys(nullptr),
      verdicts(nullptr),
      slots(0),
      groupCount(0),
      full(!budget.Take(VisitedSlots * sizeof(uint64_t))),
      deadCells(budget),
      freeze(puzzle),
      stamp(0),
      windowMark(0),
      visited(full ? 0 : VisitedSlots) {
  for (int n = 0; n < nearCount; n++) nearDifference[NearDifferenceBase + NearSteps[n]] = true;
  for (int cell = 0; cell < PuzzleCells; cell++) {
    int best = 0;
    for (int g = 0; g < (int)puzzle.goals.size(); g++) {
      int d = puzzle.distance[(size_t)g * PuzzleCells + cell];
      if (g == 0 || d < best) best = d;
    }
    nearest[cell] = best == PuzzleFar ? 0 : best;  // a box there is lost whatever it costs
    board[cell] = 0;
    blocked[cell] = puzzle.wall[cell];
    seen[cell] = 0;
    window[cell] = 0;
    side[cell] = 0;
    inDeadGroup[cell] = 0;
  }
}

CDeadlockTable::~CDeadlockTable() {
  free(keys);
  free(verdicts);
  budget.Give(slots * (sizeof(uint64_t) + sizeof(uint32_t)));
  budget.Give(visited.size() * sizeof(uint64_t));
}

bool CDeadlockTable::IsDeadlock(const uint8_t* boxes, int to, int keeper) {
  groups.clear();
  int around[NearAcross], aroundCount = 0;
  for (int n = 0; n < nearCount; n++)
    if (IsBox(boxes, to + NearSteps[n])) around[aroundCount++] = to + NearSteps[n];
  CGroup single = {};
  single.cells[0] = (uint16_t)to;
  single.count = 1;
  Extend(boxes, single, around, aroundCount);
  // Pairs first, the cheapest to judge and the most often met.
  for (int count = 2; count <= largestGroup; count++)
    for (const CGroup& group : groups)
      if (group.count == count && IsDeadGroup(group, keeper)) return true;
  return false;
}

// Collects the groups that hold `group` and more boxes each near another
// of the group, from those of `extension` on: each of them once, as the
// box added at each step comes before the boxes near it that the group
// does not touch yet (the extension sets of Wernicke's enumeration).
void CDeadlockTable::Extend(const uint8_t* boxes, const CGroup& group, const int* extension, int extensionCount) {
  if (group.count > 1) groups.push_back(group);
  if (group.count == largestGroup) return;
  auto touches = [&](int cell) {
    for (int i = 0; i < group.count; i++)
      if (cell == group.cells[i] || IsNear(cell, group.cells[i])) return true;
    return false;
  };
  for (int k = 0; k < extensionCount; k++) {
    int added = extension[k], next[GroupMost * NearAcross], nextCount = 0;
    for (int j = k + 1; j < extensionCount; j++) next[nextCount++] = extension[j];
    for (int n = 0; n < nearCount; n++)
      if (IsBox(boxes, added + NearSteps[n]) && !touches(added + NearSteps[n]))
        next[nextCount++] = added + NearSteps[n];
    CGroup larger = group;
    int i = larger.count++;
    for (; i > 0 && larger.cells[i - 1] > added; i--) larger.cells[i] = larger.cells[i - 1];
    larger.cells[i] = (uint16_t)added;
    Extend(boxes, larger, next, nextCount);
  }
}

bool CDeadlockTable::IsDeadGroup(const CGroup& group, int keeper) {
  if (slots == 0 && (full || !Grow())) return false;
  uint64_t key = Encode(group.cells, group.count, 0);
  size_t slot = FindSlot(key);
  if (keys[slot] != key) {
    if (full || secondsSpent > secondsAllowed) return false;
    if (2 * (groupCount + 1) > slots) {
      if (!Grow()) return false;
      slot = FindSlot(key);
    }
    if (stamp > 0xF0000000u) {  // stamps would soon wrap round
      std::fill(seen, seen + PuzzleCells, 0);
      std::fill(window, window + PuzzleCells, 0);
      std::fill(side, side + PuzzleCells, 0);
      stamp = 0;
    }
    auto started = std::chrono::steady_clock::now();
    uint32_t verdict = Judge(group);
    secondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (full) return false;  // no room was left for the verdict
    keys[slot] = key;
    verdicts[slot] = verdict;
    groupCount++;
    if (verdict != GroupAlive)
      for (int i = 0; i < group.count; i++) inDeadGroup[group.cells[i]] = 1;
  }
  return IsKnownDead(slot, keeper);
}

// Whether two boxes' cells are near each other, as groups take them.
bool CDeadlockTable::IsNear(int cell, int other) const {
  unsigned d = (unsigned)(cell - other + NearDifferenceBase);
  return d < sizeof nearDifference && nearDifference[d];
}

bool CDeadlockTable::IsKnownDead(size_t slot, int keeper) const {
  uint32_t verdict = verdicts[slot];
  if (verdict == GroupAlive) return false;
  return (deadCells[(size_t)verdict * CellWords + keeper / 64] >> (keeper % 64)) & 1;
}

// Whether some smaller group of these boxes (ascending), with the box at
// `moved` among them, has been judged dead with the keeper at `keeper`.
bool CDeadlockTable::HoldsDeadGroup(const uint16_t* cells, int count, int moved, int keeper) const {
  // The table holds only groups each box of which stands near another,
  // and only those of cells that are in a group judged dead can be dead: the
  // others need no look-up.
  int movedBit = 0, inDead = 0, beside[GroupMost];
  for (int i = 0; i < count; i++) {
    movedBit |= (cells[i] == moved) << i;
    inDead |= inDeadGroup[cells[i]] << i;
    beside[i] = 0;
    for (int j = 0; j < count; j++) beside[i] |= (j != i && IsNear(cells[i], cells[j])) << j;
  }
  if (!(inDead & movedBit)) return false;
  for (int mask = 1; mask < (1 << count) - 1; mask++) {
    if ((mask & inDead) != mask || !(mask & movedBit) || (mask & (mask - 1)) == 0) continue;
    int joined = movedBit, before;
    do {
      before = joined;
      for (int i = 0; i < count; i++)
        if ((joined >> i) & 1) joined |= beside[i] & mask;
    } while (joined != before);
    if (joined != mask) continue;
    uint16_t smaller[GroupMost];
    int n = 0;
    for (int i = 0; i < count; i++)
      if ((mask >> i) & 1) smaller[n++] = cells[i];
    uint64_t key = Encode(smaller, n, 0);
    size_t slot = FindSlot(key);
    if (keys[slot] == key && IsKnownDead(slot, keeper)) return true;
  }
  return false;
}

size_t CDeadlockTable::FindSlot(uint64_t key) const {
  size_t slot = MixCode(key) & (slots - 1);
  while (keys[slot] != 0 && keys[slot] != key) slot = (slot + 1) & (slots - 1);
  return slot;
}

// Doubles the verdicts' table; false, and full, when the budget has no room.
bool CDeadlockTable::Grow() {
  size_t grown = slots == 0 ? 1024 : 2 * slots;
  size_t bytes = grown * (sizeof(uint64_t) + sizeof(uint32_t));
  uint64_t* newKeys = nullptr;
  uint32_t* newVerdicts = nullptr;
  if (budget.Take(bytes)) {
    newKeys = (uint64_t*)calloc(grown, sizeof(uint64_t));
    newVerdicts = (uint32_t*)calloc(grown, sizeof(uint32_t));
  } else {
    bytes = 0;
  }
  if (!newKeys || !newVerdicts) {
    free(newKeys);
    free(newVerdicts);
    budget.Give(bytes);
    full = true;
    return false;
  }
  std::swap(keys, newKeys);
  std::swap(verdicts, newVerdicts);
  std::swap(slots, grown);
  for (size_t i = 0; i < grown; i++) {
    if (newKeys[i] == 0) continue;
    size_t slot = FindSlot(newKeys[i]);
    keys[slot] = newKeys[i];
    verdicts[slot] = newVerdicts[i];
  }
  free(newKeys);
  free(newVerdicts);
  budget.Give(grown * (sizeof(uint64_t) + sizeof(uint32_t)));
  return true;
}

// Searches the group alone from each side of it the keeper may stand on;
// returns GroupAlive or the number of the bit set of the cells from which it
// can never be placed.
uint32_t CDeadlockTable::Judge(const CGroup& group) {
  uint32_t verdict = GroupAlive;
  for (int i = 0; i < group.count; i++) blocked[group.cells[i]] = 1;
  uint32_t judged = ++stamp;
  windowMark = judged;
  for (int i = 0; i < group.count; i++) {
    int x = group.cells[i] % PuzzleWidth, y = group.cells[i] / PuzzleWidth;
    for (int wy = std::max(0, y - WindowReach); wy <= y + WindowReach && wy < PuzzleCells / PuzzleWidth; wy++)
      for (int wx = std::max(0, x - WindowReach); wx <= x + WindowReach && wx < PuzzleWidth; wx++)
        window[wy * PuzzleWidth + wx] = windowMark;
  }
  std::vector<int> sideCells;
  for (int i = 0; i < group.count; i++)
    for (int step : PuzzleSteps) {
      int start = group.cells[i] + step;
      if (blocked[start] || side[start] == judged) continue;
      Flood(start, side, judged);
      sideCells.assign(queue, queue + floodSize);
      for (int j = 0; j < group.count; j++) blocked[group.cells[j]] = 0;
      bool placed = CanPlace(group, start);
      for (int j = 0; j < group.count; j++) blocked[group.cells[j]] = 1;
      if (placed) continue;
      if (verdict == GroupAlive) {
        std::vector<uint64_t> none(CellWords, 0);
        if (!deadCells.Append(none.data(), CellWords)) {
          full = true;
          break;
        }
        verdict = (uint32_t)(deadCells.Size() / CellWords - 1);
      }
      for (int cell : sideCells) deadCells[(size_t)verdict * CellWords + cell / 64] |= (uint64_t)1 << (cell % 64);
    }
  for (int i = 0; i < group.count; i++) blocked[group.cells[i]] = 0;
  return verdict;
}

// Whether the group's boxes alone, the keeper at `keeper`, can be pushed
// until no more of them stand off goals than the level has spare boxes;
// also true when the search gives up. A box pushed out of the group's
// window counts as placed: that makes placing only easier, so a group that
// cannot be placed so cannot be placed at all, and its search stays small.
// Positions that no solution passes through with more boxes around are not
// searched on: those with frozen boxes off goals, or with a smaller group
// already judged dead.
bool CDeadlockTable::CanPlace(const CGroup& group, int keeper) {
  const int surplus = puzzle.Surplus();
  for (size_t slot : visitedSlots) visited[slot] = 0;
  visitedSlots.clear();
  open.clear();
  size_t stored = 0;
  auto offGoals = [&](const uint16_t* at, int count) {
    int off = 0;
    for (int i = 0; i < count; i++) off += !puzzle.goal[at[i]];
    return off;
  };
  auto push = [&](const uint16_t* at, int count, int keeperCell) {
    int estimate = 0;
    for (int i = 0; i < count; i++) estimate += nearest[at[i]];
    estimate = std::min(estimate, EstimateMost);
    uint64_t code = Encode(at, count, keeperCell);
    if (!Visit(code)) return;
    stored++;
    open.push_back(((uint64_t)estimate << EstimateShift) | code);
    std::push_heap(open.begin(), open.end(), std::greater<uint64_t>());
  };
  if (offGoals(group.cells, group.count) <= surplus) return true;
  for (int i = 0; i < group.count; i++) blocked[group.cells[i]] = 1;
  push(group.cells, group.count, Flood(keeper, seen, ++stamp));
  for (int i = 0; i < group.count; i++) blocked[group.cells[i]] = 0;

  uint16_t cells[GroupMost];
  while (!open.empty()) {
    if (stored > SearchPositions) return true;
    std::pop_heap(open.begin(), open.end(), std::greater<uint64_t>());
    uint64_t code = open.back() & (((uint64_t)1 << EstimateShift) - 1);
    open.pop_back();
    int count = 0, lost = 0;
    for (int i = 0; i < GroupMost && ((code >> (i * CellBits)) & CellMask) != 0; i++)
      cells[count++] = (uint16_t)((code >> (i * CellBits)) & CellMask);
    int at = (int)((code >> (GroupMost * CellBits)) & CellMask);
    for (int i = 0; i < count; i++) {
      board[cells[i]] = blocked[cells[i]] = 1;
      lost += !puzzle.live[cells[i]];
    }
    regions.EnterParent(blocked, at);
    bool placed = ForEachGroupPush(puzzle, freeze, board, blocked, regions.reached, regions.regionStamp, cells, count,
                                   lost,
                                   [&](int i, int from, int to) {
                                     uint16_t child[GroupMost];
                                     int childCount = 0;
                                     for (int j = 0; j < count; j++) {
                                       int cell = j == i ? to : cells[j];
                                       if (window[cell] != windowMark) continue;
                                       int k = childCount++;
                                       for (; k > 0 && child[k - 1] > cell; k--) child[k] = child[k - 1];
                                       child[k] = (uint16_t)cell;
                                     }
                                     if (offGoals(child, childCount) <= surplus) return true;
                                     int childKeeper = regions.ChildLowest(blocked, from, to, to - from);
                                     if (!HoldsDeadGroup(child, childCount, to, childKeeper))
                                       push(child, childCount, childKeeper);
                                     return false;
                                   });
    for (int i = 0; i < count; i++) board[cells[i]] = blocked[cells[i]] = 0;
    if (placed) return true;
  }
  return false;
}

// False when the search has met the position already.
bool CDeadlockTable::Visit(uint64_t code) {
  size_t slot = MixCode(code) & (VisitedSlots - 1);
  while (visited[slot] != 0) {
    if (visited[slot] == code) return false;
    slot = (slot + 1) & (VisitedSlots - 1);
  }
  visited[slot] = code;
  visitedSlots.push_back(slot);
  return true;
}

// Marks the keeper's cells from `from` with mark, leaving them in queue;
// returns the lowest.
int CDeadlockTable::Flood(int from, uint32_t* marks, uint32_t mark) {
  return FloodKeeper(from, blocked, marks, mark, queue, floodSize);
}

uint64_t CDeadlockTable::Encode(const uint16_t* cells, int count, int keeper) const {
  uint64_t code = (uint64_t)keeper << (GroupMost * CellBits);
  for (int i = 0; i < count; i++) code |= (uint64_t)cells[i] << (i * CellBits);
  return code;
}
