#include "tools/solver/room_deadlock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "tools/solver/group_pushes.h"

namespace {

const int LowCells = 7;  // of the code's low word; the rest in the high one
const int CellBits = 9;  // PuzzleCells < 512
const uint64_t CellMask = (1 << CellBits) - 1;
const int LastShift = 6 * CellBits;  // of the keeper's cell or the room's number, in the high word
// A group's search that stores more positions than this gives up and takes
// the group as one that can be placed: the groups that cannot are most
// often stuck within a few pushes.
const size_t SearchPositions = 512;
const size_t VisitedSlots = 4 * SearchPositions;  // a power of two
const size_t FirstKeySlots = 1024;
// The share of the time since the search began that the searches of groups
// may take, and the time they may take from the start: a level whose groups
// are seldom dead spends little on them.
const double ElapsedShare = 0.2, FirstSeconds = 0.01;
// How far round a doorway, outside its room, the room's boxes are followed,
// and how far round it boxes join the room's group.
const int WindowReach = 2, GroupReach = 1;
// The most cells of a room's group, its doorways' and those next to them
// taken in.
const size_t RoomCells = 24;

}  // namespace

CRoomDeadlock::CRoomDeadlock(const CPuzzle& puzzle, CMemoryBudget& budget, double seconds)
    : puzzle(puzzle),
      budget(budget),
      secondsAllowed(seconds),
      secondsSpent(0),
      created(std::chrono::steady_clock::now()),
      roomsHolding(PuzzleCells),
      nearest(PuzzleCells, 0),
      groupCount(0),
      full(!budget.Take(VisitedSlots * sizeof(CCode))),
      keeperCells(budget),
      freeze(puzzle),
      stamp(0),
      windowMark(0),
      floodSize(0),
      visited(full ? 0 : VisitedSlots, CCode{0, 0}) {
  for (int cell = 0; cell < PuzzleCells; cell++) {
    int best = PuzzleFar;
    for (size_t g = 0; g < puzzle.goals.size(); g++)
      best = std::min(best, (int)puzzle.distance[g * PuzzleCells + cell]);
    nearest[cell] = best == PuzzleFar ? 0 : best;  // a box there is lost whatever it costs
    board[cell] = 0;
    blocked[cell] = puzzle.wall[cell];
    seen[cell] = 0;
    window[cell] = 0;
  }
  FindRooms();
}

CRoomDeadlock::~CRoomDeadlock() {
  budget.Give(keys.size() * (sizeof(CCode) + sizeof(uint32_t)));
  budget.Give(visited.size() * sizeof(CCode));
}

// A doorway is a cell of the floor between two walls, open on the other
// two sides; the rooms are the pieces of floor the doorways part. A level
// of one room has none: its group would be all its boxes. A room's group
// takes the boxes in its doorways and next to them outside, which keep the
// keeper from pushing a box out or in.
void CRoomDeadlock::FindRooms() {
  std::vector<bool> floor = KeeperFloor(puzzle);
  std::vector<uint8_t> doorway(PuzzleCells, 0);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    bool across = !floor[cell - 1] && !floor[cell + 1] && floor[cell - PuzzleWidth] && floor[cell + PuzzleWidth];
    bool along = !floor[cell - PuzzleWidth] && !floor[cell + PuzzleWidth] && floor[cell - 1] && floor[cell + 1];
    doorway[cell] = across || along;
  }
  std::vector<int> roomOf(PuzzleCells, -1), doorways;
  for (int start = 0; start < PuzzleCells; start++) {
    if (!floor[start] || doorway[start] || roomOf[start] >= 0) continue;
    int room = (int)rooms.size();
    rooms.emplace_back();
    CRoom& made = rooms.back();
    made.cells.assign(1, start);
    roomOf[start] = room;
    doorways.clear();
    for (size_t head = 0; head < made.cells.size(); head++)
      for (int step : PuzzleSteps) {
        int next = made.cells[head] + step;
        if (!floor[next] || roomOf[next] == room) continue;
        if (doorway[next]) {
          doorways.push_back(next);
          continue;
        }
        roomOf[next] = room;
        made.cells.push_back(next);
      }
    made.window = made.cells;
    for (int door : doorways)
      for (int dy = -WindowReach; dy <= WindowReach; dy++)
        for (int dx = -WindowReach; dx <= WindowReach; dx++) {
          int cell = door + dy * PuzzleWidth + dx;
          if (cell < 0 || cell >= PuzzleCells || !floor[cell]) continue;
          made.window.push_back(cell);
          if (abs(dx) <= GroupReach && abs(dy) <= GroupReach) made.cells.push_back(cell);
        }
    for (std::vector<int>* cells : {&made.cells, &made.window}) {
      std::sort(cells->begin(), cells->end());
      cells->erase(std::unique(cells->begin(), cells->end()), cells->end());
    }
  }
  if (rooms.size() < 2) rooms.clear();
  // A small room's group holds few boxes and its search soon ends; in a
  // larger room the keeper walks round its boxes, which are seldom dead
  // together, and the look-ups would cost more than they spare.
  auto large = [](const CRoom& room) { return room.cells.size() > RoomCells; };
  rooms.erase(std::remove_if(rooms.begin(), rooms.end(), large), rooms.end());
  for (int room = 0; room < (int)rooms.size(); room++)
    for (int cell : rooms[room].cells) roomsHolding[cell].push_back(room);
}

bool CRoomDeadlock::IsDeadlock(const uint8_t* boxes, int from, int to, int keeper) {
  if (rooms.empty() || full) return false;
  // The groups the box joined, and those it left: a group it left may be
  // dead though the search of the larger one gave up.
  for (int cell : {to, from})
    for (int room : roomsHolding[cell]) {
      if (cell == from && std::find(roomsHolding[to].begin(), roomsHolding[to].end(), room) != roomsHolding[to].end())
        continue;
      uint16_t cells[GroupLargest];
      int count = 0;
      for (int held : rooms[room].cells) {
        if (!boxes[held]) continue;
        if (count == GroupLargest) {
          count = 0;  // too many to judge
          break;
        }
        cells[count++] = (uint16_t)held;
      }
      if (count >= 2 && IsDeadGroup(room, cells, count, keeper)) return true;
    }
  return false;
}

// Judged once from each side of the group the keeper is met on: the
// verdict holds for every cell he reaches there with the group's boxes alone.
bool CRoomDeadlock::IsDeadGroup(int room, const uint16_t* cells, int count, int keeper) {
  if (keys.empty() && !Grow()) return false;
  CCode key = Encode(cells, count, room + 1);
  size_t slot = FindSlot(key);
  if (!(keys[slot] == key)) {
    if (!HasTimeLeft()) return false;
    if (2 * (groupCount + 1) > keys.size()) {
      if (!Grow()) return false;
      slot = FindSlot(key);
    }
    const uint64_t none[2 * CellWords] = {};
    if (!keeperCells.Append(none, 2 * CellWords)) {
      full = true;
      return false;
    }
    keys[slot] = key;
    sets[slot] = (uint32_t)(keeperCells.Size() / (2 * CellWords) - 1);
    groupCount++;
  }
  size_t judged = (size_t)sets[slot] * 2 * CellWords, dead = judged + CellWords;
  uint64_t bit = (uint64_t)1 << (keeper % 64);
  if (keeperCells[judged + keeper / 64] & bit) return (keeperCells[dead + keeper / 64] & bit) != 0;
  if (!HasTimeLeft()) return false;
  auto started = std::chrono::steady_clock::now();
  if (stamp > 0xF0000000u) {  // stamps would soon wrap round
    std::fill(seen, seen + PuzzleCells, 0);
    std::fill(window, window + PuzzleCells, 0);
    stamp = windowMark = 0;
  }
  for (int i = 0; i < count; i++) blocked[cells[i]] = 1;
  int lowest = FloodKeeper(keeper, blocked, seen, ++stamp, queue, floodSize);
  for (int i = 0; i < count; i++) blocked[cells[i]] = 0;
  bool deadHere = !CanPlace(room, cells, count, lowest);
  for (int i = 0; i < floodSize; i++) {
    int cell = queue[i];
    keeperCells[judged + cell / 64] |= (uint64_t)1 << (cell % 64);
    if (deadHere) keeperCells[dead + cell / 64] |= (uint64_t)1 << (cell % 64);
  }
  secondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return deadHere;
}

// Whether the searches have taken less than their share of the time since
// the search began, and less than the seconds allowed.
bool CRoomDeadlock::HasTimeLeft() const {
  double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - created).count();
  return secondsSpent <= std::min(secondsAllowed, ElapsedShare * since + FirstSeconds);
}

// Whether the group's boxes alone, the keeper's region named by its lowest
// cell `keeper`, can be pushed until no more of them stand off goals than
// the level has spare boxes; also true when the search gives up. Positions
// that no solution passes through are not searched on: those with frozen
// boxes off goals, or with more boxes lost than the level has to spare.
bool CRoomDeadlock::CanPlace(int room, const uint16_t* cells, int count, int keeper) {
  const int surplus = puzzle.Surplus();
  auto offGoals = [&](const uint16_t* at, int n) {
    int off = 0;
    for (int i = 0; i < n; i++) off += !puzzle.goal[at[i]];
    return off;
  };
  if (offGoals(cells, count) <= surplus) return true;
  windowMark++;
  for (int cell : rooms[room].window) window[cell] = windowMark;
  for (size_t slot : visitedSlots) visited[slot] = CCode{0, 0};
  visitedSlots.clear();
  positions.clear();
  open.clear();
  auto store = [&](const uint16_t* at, int n, int keeperCell) {
    CCode code = Encode(at, n, keeperCell);
    if (!Visit(code)) return;
    uint64_t estimate = 0;
    for (int i = 0; i < n; i++) estimate += nearest[at[i]];
    positions.push_back(code);
    open.push_back((estimate << 32) | (positions.size() - 1));
    std::push_heap(open.begin(), open.end(), std::greater<uint64_t>());
  };
  store(cells, count, keeper);
  uint16_t at[GroupLargest];
  while (!open.empty()) {
    if (positions.size() > SearchPositions) return true;
    std::pop_heap(open.begin(), open.end(), std::greater<uint64_t>());
    CCode code = positions[open.back() & 0xFFFFFFFFu];
    open.pop_back();
    int n = 0, at0 = Decode(code, at), lost = 0;
    while (n < GroupLargest && at[n] != 0) n++;
    for (int i = 0; i < n; i++) {
      board[at[i]] = blocked[at[i]] = 1;
      lost += !puzzle.live[at[i]];
    }
    regions.EnterParent(blocked, at0);
    bool placed = ForEachGroupPush(puzzle, freeze, board, blocked, regions.reached, regions.regionStamp, at, n, lost,
                                   [&](int i, int from, int to) {
                                     uint16_t child[GroupLargest];
                                     int childCount = 0;
                                     for (int j = 0; j < n; j++) {
                                       int cell = j == i ? to : at[j];
                                       if (window[cell] != windowMark) continue;
                                       int k = childCount++;
                                       for (; k > 0 && child[k - 1] > cell; k--) child[k] = child[k - 1];
                                       child[k] = (uint16_t)cell;
                                     }
                                     if (offGoals(child, childCount) <= surplus) return true;
                                     store(child, childCount, regions.ChildLowest(blocked, from, to, to - from));
                                     return false;
                                   });
    for (int i = 0; i < n; i++) board[at[i]] = blocked[at[i]] = 0;
    if (placed) return true;
  }
  return false;
}

size_t CRoomDeadlock::FindSlot(const CCode& key) const {
  size_t mask = keys.size() - 1, slot = MixCode(key.low ^ MixCode(key.high)) & mask;
  while (!(keys[slot] == CCode{0, 0}) && !(keys[slot] == key)) slot = (slot + 1) & mask;
  return slot;
}

// Doubles the verdicts' table; false, and full, when the budget has no room.
bool CRoomDeadlock::Grow() {
  size_t grown = keys.empty() ? FirstKeySlots : 2 * keys.size();
  if (!budget.Take(grown * (sizeof(CCode) + sizeof(uint32_t)))) {
    full = true;
    return false;
  }
  std::vector<CCode> oldKeys(grown, CCode{0, 0});
  std::vector<uint32_t> oldSets(grown, 0);
  oldKeys.swap(keys);
  oldSets.swap(sets);
  budget.Give(oldKeys.size() * (sizeof(CCode) + sizeof(uint32_t)));
  for (size_t i = 0; i < oldKeys.size(); i++)
    if (!(oldKeys[i] == CCode{0, 0})) {
      size_t slot = FindSlot(oldKeys[i]);
      keys[slot] = oldKeys[i];
      sets[slot] = oldSets[i];
    }
  return true;
}

// False when the search has met the position already.
bool CRoomDeadlock::Visit(const CCode& code) {
  size_t slot = MixCode(code.low ^ MixCode(code.high)) & (VisitedSlots - 1);
  while (!(visited[slot] == CCode{0, 0})) {
    if (visited[slot] == code) return false;
    slot = (slot + 1) & (VisitedSlots - 1);
  }
  visited[slot] = code;
  visitedSlots.push_back(slot);
  return true;
}

CRoomDeadlock::CCode CRoomDeadlock::Encode(const uint16_t* cells, int count, int last) const {
  CCode code{0, (uint64_t)last << LastShift};
  for (int i = 0; i < count; i++)
    if (i < LowCells)
      code.low |= (uint64_t)cells[i] << (i * CellBits);
    else
      code.high |= (uint64_t)cells[i] << ((i - LowCells) * CellBits);
  return code;
}

// The cells (0 after the last) and the keeper's cell of a search's position.
int CRoomDeadlock::Decode(const CCode& code, uint16_t* cells) const {
  for (int i = 0; i < GroupLargest; i++)
    cells[i] = (uint16_t)((i < LowCells ? code.low >> (i * CellBits) : code.high >> ((i - LowCells) * CellBits)) &
                          CellMask);
  return (int)((code.high >> LastShift) & CellMask);
}
