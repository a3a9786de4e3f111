#include "tools/solver/corral_deadlock.h"

#include <algorithm>
#include <chrono>

#include "tools/solver/group_pushes.h"

namespace {

// The boxes a code holds at most, and its layout: seven cells in the low
// word, six and the keeper in the high one, its top bit the verdict.
const int CodeBoxes = 13;
const int LowCells = 7;
const int CellBits = 9;  // PuzzleCells < 512
const uint64_t CellMask = (1 << CellBits) - 1;
const int KeeperShift = (CodeBoxes - LowCells) * CellBits;
const uint64_t DeadBit = (uint64_t)1 << 63;
// A search that stores more positions than this gives up and takes the
// corral as one that can be opened: most that cannot are stuck within a few
// pushes.
const size_t SearchPositions = 512;
const size_t VisitedSlots = 4 * SearchPositions;  // a power of two
const size_t FirstVerdictSlots = 1024;
// Larger corrals are seldom shut for good, and their searches seldom end
// within the positions allowed.
const size_t CorralCells = 24;

}  // namespace

CCorralDeadlock::CCorralDeadlock(const CPuzzle& puzzle, CMemoryBudget& budget, double seconds)
    : puzzle(puzzle),
      budget(budget),
      secondsAllowed(seconds),
      secondsSpent(0),
      floor(PuzzleCells, 0),
      verdictCount(0),
      full(!budget.Take(VisitedSlots * sizeof(CCode))),
      markOf(PuzzleCells, 0),
      mark(0),
      judgedLowest(0),
      positionBoxes(nullptr),
      positionCount(0),
      positionRegion(nullptr),
      positionStamp(0),
      freeze(puzzle),
      stamp(0),
      corralStamp(0),
      floodSize(0),
      goalsInCorral(0),
      visited(full ? 0 : VisitedSlots, CCode{0, 0}) {
  std::vector<bool> keeperFloor = KeeperFloor(puzzle);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    floor[cell] = keeperFloor[cell];
    if (floor[cell]) floorCells.push_back(cell);
    board[cell] = 0;
    blocked[cell] = puzzle.wall[cell];
    seen[cell] = 0;
    reached[cell] = 0;
    inCorral[cell] = 0;
  }
}

CCorralDeadlock::~CCorralDeadlock() {
  budget.Give(verdicts.size() * sizeof(CCode));
  budget.Give(visited.size() * sizeof(CCode));
}

bool CCorralDeadlock::IsDeadlock(const uint8_t* boxBoard, const uint32_t* region, uint32_t regionStamp,
                                 const uint16_t* boxes, int boxCount, int keeper, int moved) {
  group.clear();
  if (full || puzzle.goals.empty() || !boxBoard[moved]) return false;
  if (mark > 0xF0000000u || stamp > 0xF0000000u) {  // marks would soon wrap round
    std::fill(markOf.begin(), markOf.end(), 0);
    std::fill(seen, seen + PuzzleCells, 0);
    std::fill(reached, reached + PuzzleCells, 0);
    std::fill(inCorral, inCorral + PuzzleCells, 0);
    mark = stamp = corralStamp = 0;
  }
  // The corrals beside the box, and those beside the boxes of their fences
  // in turn: a push of a box they share leads from one into the other, so
  // they are taken together. Elsewhere nothing changed since the positions
  // before this one were judged.
  uint32_t groupMark = ++mark;
  fence.assign(1, (uint16_t)moved);
  markOf[moved] = groupMark;
  cells.clear();
  bool needsOpening = false;
  for (size_t f = 0; f < fence.size(); f++) {
    bool fences = false;
    for (int step : PuzzleSteps) {
      int start = fence[f] + step;
      if (!floor[start] || boxBoard[start] || region[start] == regionStamp || markOf[start] == groupMark) {
        fences = fences || (markOf[start] == groupMark && !boxBoard[start]);
        continue;
      }
      fences = true;
      size_t first = cells.size();
      cells.push_back(start);
      markOf[start] = groupMark;
      for (size_t head = first; head < cells.size(); head++) {
        needsOpening = needsOpening || puzzle.goal[cells[head]];
        for (int next : PuzzleSteps) {
          next += cells[head];
          if (!floor[next] || markOf[next] == groupMark) continue;
          markOf[next] = groupMark;
          if (boxBoard[next])
            fence.push_back((uint16_t)next);
          else
            cells.push_back(next);
        }
        if (cells.size() > CorralCells || fence.size() > (size_t)CodeBoxes) return false;
      }
    }
    // Spare boxes may stay off goals, so then only an empty goal forces a corral open.
    needsOpening = needsOpening || (fences && !puzzle.goal[fence[f]] && puzzle.Surplus() == 0);
  }
  if (cells.empty() || !needsOpening || fence.size() > (size_t)CodeBoxes) return false;
  positionBoxes = boxes;
  positionCount = boxCount;
  positionRegion = region;
  positionStamp = regionStamp;
  return IsDeadGroup(keeper);
}

// Whether the corral whose fence these boxes are can neither be opened nor
// filled. Boxes of the level in parts that the fence alone shuts off from
// the keeper are taken in as well, so that the boxes and the keeper's cell
// alone tell which cells the keeper cannot reach, and the verdict can be kept.
bool CCorralDeadlock::IsDeadGroup(int keeper) {
  group = fence;
  int lowest = keeper;
  bool flooded = !OthersBesideRegion();
  if (!flooded) {
    // No other box is taken in, and the keeper walks all the floor but the
    // corrals and their fences.
    lowest = *std::find_if(floorCells.begin(), floorCells.end(), [&](int cell) { return markOf[cell] != mark; });
  }
  for (size_t before = 0; flooded && before < group.size();) {
    if ((int)group.size() > CodeBoxes) {
      Clear(false);
      group.clear();
      return false;
    }
    for (size_t i = before; i < group.size(); i++) board[group[i]] = blocked[group[i]] = 1;
    lowest = Flood(keeper, seen);
    before = group.size();
    for (int i = 0; i < positionCount; i++)
      if (!board[positionBoxes[i]] && seen[positionBoxes[i]] != stamp) group.push_back(positionBoxes[i]);
  }
  std::sort(group.begin(), group.end());
  judgedLowest = lowest;
  CCode code = Encode(group.data(), (int)group.size(), lowest);
  if (verdicts.empty() && !Grow()) return Clear(false);
  size_t slot = FindSlot(code);
  if (verdicts[slot].high != 0) return Clear((verdicts[slot].high & DeadBit) != 0);
  if (secondsSpent > secondsAllowed) return Clear(false);
  auto started = std::chrono::steady_clock::now();
  if (!flooded) {
    for (uint16_t cell : group) board[cell] = blocked[cell] = 1;
    Flood(keeper, seen);
  }
  // The corral: the floor the keeper cannot reach with these boxes alone.
  uint32_t corralMark = ++corralStamp;
  goalsInCorral = 0;
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (floor[cell] && !blocked[cell] && seen[cell] != stamp) {
      inCorral[cell] = corralMark;
      goalsInCorral += puzzle.goal[cell];
    }
  for (uint16_t cell : group) board[cell] = blocked[cell] = 0;
  bool dead = !CanOpenOrFill(code);
  secondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (2 * (verdictCount + 1) > verdicts.size()) {
    if (!Grow()) return dead;
    slot = FindSlot(code);
  }
  verdicts[slot] = CCode{code.low, code.high | (dead ? DeadBit : 0)};
  verdictCount++;
  return dead;
}

// Whether every box but those of the fences stands beside the keeper's
// region. Then the keeper, with the fences' boxes alone on the level, walks
// all the floor but the corrals (which those fences shut in) and the fences:
// he walks where the other boxes stood, and from there into any area they
// shut off.
bool CCorralDeadlock::OthersBesideRegion() const {
  for (int i = 0; i < positionCount; i++) {
    int cell = positionBoxes[i];
    if (markOf[cell] == mark) continue;
    bool beside = false;
    for (int step : PuzzleSteps) beside = beside || positionRegion[cell + step] == positionStamp;
    if (!beside) return false;
  }
  return true;
}

// Takes the group's boxes off the work board; returns the verdict.
bool CCorralDeadlock::Clear(bool dead) {
  for (uint16_t cell : group) board[cell] = blocked[cell] = 0;
  return dead;
}

// Whether no more of the boxes than the level's spare ones stand off goals
// and every goal of the corral has a box.
bool CCorralDeadlock::Fills(const uint16_t* cells, int count) const {
  int off = 0, filled = 0;
  for (int i = 0; i < count; i++) {
    off += !puzzle.goal[cells[i]];
    filled += puzzle.goal[cells[i]] && inCorral[cells[i]] == corralStamp;
  }
  return off <= puzzle.Surplus() && filled == goalsInCorral;
}

// A search of the boxes alone, from the position coded, for one in which
// the keeper reaches the corral or the boxes fill it; also true when the
// search gives up. Positions that no solution passes through are not
// searched on: those with frozen boxes off goals, or with more boxes lost
// on cells from which no goal can be reached than the level has to spare.
bool CCorralDeadlock::CanOpenOrFill(const CCode& start) {
  uint16_t cells[CodeBoxes], child[CodeBoxes];
  int count = 0, keeper = 0;
  Decode(start, cells, count, keeper);
  if (Fills(cells, count)) return true;
  for (size_t slot : visitedSlots) visited[slot] = CCode{0, 0};
  visitedSlots.clear();
  open.assign(1, start);
  Visit(start);
  for (size_t head = 0; head < open.size(); head++) {
    if (open.size() > SearchPositions) return true;
    Decode(open[head], cells, count, keeper);
    int lost = 0;
    for (int i = 0; i < count; i++) {
      board[cells[i]] = blocked[cells[i]] = 1;
      lost += !puzzle.live[cells[i]];
    }
    Flood(keeper, reached);
    uint32_t region = stamp;
    bool opened = ForEachGroupPush(puzzle, freeze, board, blocked, reached, region, cells, count, lost,
                                   [&](int i, int from, int to) {
                                     int childKeeper = Flood(from, seen);
                                     for (int k = 0; k < floodSize; k++)
                                       if (inCorral[queue[k]] == corralStamp) return true;
                                     int n = 0;
                                     for (int j = 0; j < count; j++) {
                                       int cell = j == i ? to : cells[j];
                                       int k = n++;
                                       for (; k > 0 && child[k - 1] > cell; k--) child[k] = child[k - 1];
                                       child[k] = (uint16_t)cell;
                                     }
                                     if (Fills(child, n)) return true;
                                     CCode code = Encode(child, n, childKeeper);
                                     if (Visit(code)) open.push_back(code);
                                     return false;
                                   });
    for (int i = 0; i < count; i++) board[cells[i]] = blocked[cells[i]] = 0;
    if (opened) return true;
  }
  return false;
}

int CCorralDeadlock::Flood(int from, uint32_t* marks) { return FloodKeeper(from, blocked, marks, ++stamp, queue, floodSize); }

CCorralDeadlock::CCode CCorralDeadlock::Encode(const uint16_t* cells, int count, int keeper) const {
  CCode code{0, (uint64_t)keeper << KeeperShift};
  for (int i = 0; i < count; i++)
    if (i < LowCells)
      code.low |= (uint64_t)cells[i] << (i * CellBits);
    else
      code.high |= (uint64_t)cells[i] << ((i - LowCells) * CellBits);
  return code;
}

void CCorralDeadlock::Decode(const CCode& code, uint16_t* cells, int& count, int& keeper) const {
  count = 0;
  for (int i = 0; i < CodeBoxes; i++) {
    uint64_t cell = i < LowCells ? code.low >> (i * CellBits) : code.high >> ((i - LowCells) * CellBits);
    if ((cell & CellMask) == 0) break;
    cells[count++] = (uint16_t)(cell & CellMask);
  }
  keeper = (int)((code.high >> KeeperShift) & CellMask);
}

bool CCorralDeadlock::Visit(const CCode& code) {
  size_t slot = MixCode(code.low ^ MixCode(code.high)) & (VisitedSlots - 1);
  while (visited[slot].high != 0) {
    if (visited[slot] == code) return false;
    slot = (slot + 1) & (VisitedSlots - 1);
  }
  visited[slot] = code;
  visitedSlots.push_back(slot);
  return true;
}

size_t CCorralDeadlock::FindSlot(const CCode& code) const {
  size_t mask = verdicts.size() - 1, slot = MixCode(code.low ^ MixCode(code.high)) & mask;
  while (verdicts[slot].high != 0 && !(verdicts[slot].low == code.low && (verdicts[slot].high & ~DeadBit) == code.high))
    slot = (slot + 1) & mask;
  return slot;
}

bool CCorralDeadlock::Grow() {
  size_t grown = verdicts.empty() ? FirstVerdictSlots : 2 * verdicts.size();
  if (!budget.Take(grown * sizeof(CCode))) {
    full = true;
    return false;
  }
  std::vector<CCode> old(grown, CCode{0, 0});
  old.swap(verdicts);
  budget.Give(old.size() * sizeof(CCode));
  for (const CCode& code : old)
    if (code.high != 0) verdicts[FindSlot(CCode{code.low, code.high & ~DeadBit})] = code;
  return true;
}
