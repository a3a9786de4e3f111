#include "tools/solver/search.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tools/solver/fewest_moves.h"
#include "tools/solver/parallel_search.h"
#include "tools/solver/push_letters.h"

namespace {

// Far below the 16 bits a push count is kept in.
const int MaxPushes = 60000;

// What the ring of kept matchings may take up at most: enough for the
// positions stored in a few seconds, a small part of the memory allowed.
const size_t KeptMatchingBytes = (size_t)32 << 20;
const size_t KeptMatchingShare = 64;

// The search for fewer moves, once the fewest pushes are known, may take
// this many times as long as that search, or this long, within the limit.
const double MoveTimeShare = 4;
const double MoveSeconds = 1;

// The share of the time allowed that the table of small deadlocks may take,
// and its largest groups of boxes: looking for any solution, groups of five
// (larger groups find deadlocks that bring more levels within the limit,
// though their look-ups cost a little of the positions a second); in the
// search for the fewest pushes groups of four spare a few positions in a
// hundred on the levels with many boxes, at no cost seen in the time. Boxes
// two cells apart in a line make groups too (across a doorway, say): in the
// search for the fewest pushes that spares a tenth of the positions on
// levels of rooms joined by doorways, looking for any solution a third of
// those the classic hard set's levels need, in about the same time.
const double DeadlockTableShare = 0.1;
const int DeadlockGroupLargest = 4;
const int DeadlockGroupLargestAny = 5;
// The positions stored before the bound of groups of boxes alone is used:
// filling its table takes about as long as a search of that many.
const uint32_t GroupBoundAfter = 20000;
// The share of the time allowed that the searches of corrals shut for good
// may take; in the search for the fewest pushes only, where they spare the
// most (half the positions on some levels with rooms of spots).
const double CorralDeadlockShare = 0.1;
// The share of the time allowed that the searches of the groups of boxes in
// rooms and their doorways may take; in the search for the fewest pushes
// only.
const double RoomDeadlockShare = 0.1;

}  // namespace

CSearch::CSearch(const CPuzzle& puzzle, const CSolverLimits& limits, bool intoRooms,
                 const std::atomic<bool>* stop, int weight)
    : puzzle(puzzle),
      boxCount((int)puzzle.boxes.size()),
      coder(puzzle),
      budget(limits.memoryBytes),
      store(coder.Bytes(), budget, coder.BoxBytes()),
      open(budget),
      matching(puzzle),
      freeze(puzzle),
      corrals(puzzle),
      corralDeadlock(puzzle, budget, limits.seconds * CorralDeadlockShare),
      walledGoals(puzzle),
      deadlockTable(puzzle, budget, limits.anySolution ? DeadlockGroupLargestAny : DeadlockGroupLargest,
                    limits.seconds * DeadlockTableShare, true),
      roomDeadlock(puzzle, budget, limits.anySolution ? 0 : limits.seconds * RoomDeadlockShare),
      symmetry(puzzle, coder),
      imageOf(budget),
      tunnels(puzzle),
      frozenBound(puzzle, budget),
      ringSize(1),
      matchingPotentials(budget),
      matchingRows(budget),
      exportedPotentials(matching.ExportedPotentials()),
      exportedRows(boxCount),
      secondsAllowed(limits.seconds),
      stop(stop),
      anySolution(limits.anySolution),
      features(limits.anySolution ? new CFeatureSpace(puzzle, budget) : nullptr),
      featureQueue(limits.anySolution && weight == 0),
      boundWeight(limits.anySolution && weight > 0 ? weight : 1),
      advisor(limits.anySolution ? new CPackingAdvisor(puzzle) : nullptr),
      goalRooms(limits.anySolution && intoRooms ? new CGoalRooms(puzzle, features->Packing()) : nullptr),
      leftOut(false),
      solvedState(StateNone),
      team(nullptr),
      member(0),
      teamSize(1),
      key(boxCount + 1),
      childKey(nullptr),
      code(coder.Bytes()),
      pendingKeys((size_t)(4 * boxCount + 1) * (boxCount + 1)),
      pendingCodes((size_t)(4 * boxCount + 1) * coder.Bytes()) {
  pending.reserve(4 * boxCount + 1);
  size_t entryBytes = exportedPotentials.size() * sizeof(int16_t) + exportedRows.size() * sizeof(uint8_t);
  size_t ringBytes = std::min(KeptMatchingBytes, limits.memoryBytes / KeptMatchingShare);
  ringSize = std::max<size_t>(1, ringBytes / std::max<size_t>(1, entryBytes));
  parentMatched = false;
  lostBoxes = 0;
  memset(board, 0, sizeof board);
  for (int cell = 0; cell < PuzzleCells; cell++) blocked[cell] = puzzle.wall[cell];
}

void CSearch::JoinTeam(CSearchTeam* joined, int number) {
  team = joined;
  member = number;
  teamSize = joined->Size();
}

// The keeper's region from `from`, marked with a new stamp (see FloodKeeper).
int CSearch::Flood(int from, uint32_t* seen) { return regions.Flood(blocked, from, seen); }

int CSearch::Estimate(int pushes, int bound) const {
  return pushes + boundWeight * bound;
}

// Files a position to expand, whose boxes board marks; false when the
// memory budget is spent.
bool CSearch::File(uint32_t state, int pushes, int bound) {
  return featureQueue ? features->Push(state, board, bound, pushes) : open.Push(state, Estimate(pushes, bound), bound);
}

double CSearch::Spent() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool CSearch::OutOfTime() {
  return Spent() > secondsAllowed || (stop && stop->load(std::memory_order_relaxed));
}

// Looks, in the time left and memoryLeft, for a solution with as many
// pushes and fewer moves, for a share of `work`, the seconds the search
// for the fewest pushes took in all its threads; returns the most memory
// that search held.
size_t CSearch::TakeFewestMoves(std::vector<uint16_t>& pushes, double work, size_t memoryLeft,
                                CSolveResult& result) {
  double allowed = std::min(secondsAllowed - Spent(), std::max(MoveSeconds, MoveTimeShare * work));
  if (allowed <= 0) return 0;
  std::unique_ptr<CFewestMoves> search(new CFewestMoves(puzzle, memoryLeft));
  std::vector<uint16_t> fewer;
  int moves = (int)PushLetters(puzzle, pushes).size();
  if (search->Run((int)pushes.size(), moves, allowed, fewer)) pushes.swap(fewer);
  result.movePositions = search->Positions();
  return search->PeakBytes();
}

bool CSearch::AddStart() {
  if (puzzle.goals.empty()) return true;  // the game never counts a level without spots solved
  for (int i = 0; i < boxCount; i++) {
    key[i] = (uint16_t)puzzle.boxes[i];
    SetBox(puzzle.boxes[i], 1);
  }
  key[boxCount] = (uint16_t)Flood(puzzle.keeper, regions.reached);
  int bound = RaisedBound(key.data(), matching.LowerBound(key.data(), key[boxCount]));
  int image = 0;
  if (symmetry.Any()) {
    symmetry.Enter(key.data(), boxCount, key[boxCount]);
    image = symmetry.Least(regions.queue, regions.flooded, code.data());
  } else {
    coder.Encode(key.data(), boxCount, key[boxCount], code.data());
  }
  // In a team only the member the start falls to stores it.
  uint64_t hash = store.Hash(code.data());
  bool elsewhere = bound == MatchingImpossible || (team && team->Owner(hash) != member);
  uint32_t start = elsewhere  // with nothing to search the level is unsolvable
                       ? StateNone
                       : store.Add(code.data(), hash, StateNone, 0, 0, (uint16_t)bound);
  bool roomLeft = elsewhere ||
                  (start != StateNone && (!symmetry.Any() || imageOf.Push((uint8_t)image)) && KeepMatching(0, 0) &&
                   File(start, 0, bound));
  for (int cell : puzzle.boxes) SetBox(cell, 0);
  return roomLeft;
}

void CSearch::Run(CSolveResult& result) {
  started = std::chrono::steady_clock::now();
  result.status = SolveUnsolvable;
  if (!AddStart()) result.status = SolveGaveUpMemory;
  while (result.status == SolveUnsolvable) {
    int estimate = 0;
    uint32_t state = solvedState != StateNone ? solvedState : featureQueue ? features->Pop(store) : open.Pop(estimate);
    if (state == StateNone) break;
    if (state != solvedState && (store.IsClosed(state) || (!featureQueue && Estimate(store.pushes[state], store.bound[state]) != estimate)))
      continue;
    if (store.bound[state] == 0) {
      result.status = SolveSolved;
      std::vector<uint16_t> pushes = Pushes(state);
      if (!anySolution) {
        size_t movesPeak = TakeFewestMoves(pushes, Spent(), budget.limit - budget.used, result);
        budget.peak = std::max(budget.peak, budget.used + movesPeak);
      }
      result.pushes = (int)pushes.size();
      result.solution = PushLetters(puzzle, pushes);
      result.moves = (int)result.solution.size();
      result.provenOptimal = !anySolution;
      break;
    }
    store.Close(state);
    // The clock is read before every expansion: looking for any solution one
    // expansion may follow a box across the whole level, so a few hundred of
    // them can take far longer than a short limit.
    if (OutOfTime())
      result.status = SolveGaveUpTime;
    else if (!Expand(state))
      result.status = SolveGaveUpMemory;
  }
  result.positions = store.Count();
  result.memoryBytes = budget.peak;
  result.seconds = Spent();
}

bool CSearch::Expand(uint32_t state) {
  memcpy(code.data(), store.Key(state), code.size());
  int keeper = coder.Decode(code.data(), key.data());
  if (symmetry.Any()) symmetry.Undo(imageOf[state], key.data(), boxCount, keeper);
  for (int i = 0; i < boxCount; i++) SetBox(key[i], 1);
  key[boxCount] = (uint16_t)regions.EnterParent(blocked, keeper);
  if (symmetry.Any()) {
    // Expanded as it was reached: its children are coded from that.
    coder.Encode(key.data(), boxCount, key[boxCount], code.data());
    symmetry.Enter(key.data(), boxCount, key[boxCount]);
  }
  parentMatched = false;
  lostBoxes = 0;
  for (int i = 0; i < boxCount; i++) lostBoxes += !puzzle.live[key[i]];
  CorralVerdict verdict = corrals.Find(board, regions.reached, regions.regionStamp, key.data(), boxCount, fence);
  if (verdict != CorralDeadlock && !anySolution && store.parent[state] != StateNone &&
      corralDeadlock.IsDeadlock(board, regions.reached, regions.regionStamp, key.data(), boxCount, key[boxCount],
                                LastPushed(state)))
    verdict = CorralDeadlock;
  for (int i = 0; i < boxCount && verdict != CorralDeadlock; i++) {
    if (verdict == CorralRestrict && std::find(fence.begin(), fence.end(), key[i]) == fence.end()) continue;
    for (int d = 0; d < 4; d++) TryPush(state, i, d);
  }
  bool roomLeft = StoreChildren(state);
  if (advisor && roomLeft && verdict != CorralDeadlock) roomLeft = FollowAdvice(state);
  for (int i = 0; i < boxCount; i++) SetBox(key[i], 0);
  return roomLeft;
}

// The cell of the box the last step of the search pushed: along its first
// push, as far as a tunnel took it (in the search for the fewest pushes a
// step never turns).
int CSearch::LastPushed(uint32_t state) const {
  int step = PuzzleSteps[store.push[state] % 4], cell = store.push[state] / 4 + step;
  while (!board[cell] && !puzzle.wall[cell]) cell += step;
  return cell;
}

// Queues the child of the push, if the push can be made.
void CSearch::TryPush(uint32_t state, int boxIndex, int direction) {
  int step = PuzzleSteps[direction];
  int from = key[boxIndex], to = from + step;
  if (regions.reached[from - step] != regions.regionStamp) return;
  if (blocked[to]) return;
  to = tunnels.PushedOn(from, to, blocked);
  if (to == TunnelShut) return;
  int behind = to - step, count = (to - from) / step;  // the keeper's cell after the pushes, and their count
  // Looking for any solution, a box at a room's edge goes on into the room.
  int goal = goalRooms ? goalRooms->NextGoal(board, from, to) : GoalRoomNone;
  bool straight = true;  // the box went on in a line, through tunnel cells if further than one
  if (goal != GoalRoomNone) {
    SetBox(from, 0);
    int more = boxPath.Find(blocked, to, behind, goal, BoxPathNone, PuzzleCells, roomPushes);
    SetBox(from, 1);
    if (more != BoxPathNone) {
      leftOut = true;
      count += more;
      behind = goal - PuzzleSteps[roomPushes.back() % 4];
      to = goal;
      straight = false;
    }
  }
  if (behind == to - step) {
    count += PushOnAlone(boxIndex, to, step, straight);
    behind = to - step;
  }
  AddChild(state, boxIndex, direction, to, behind, count);
}

// Queues the child in which the box first pushed in `direction` has gone on
// to `to` by `count` pushes, the keeper last at `behind`: its code and hash
// are found now and its slot fetched, so that StoreChildren seldom waits for
// the table.
void CSearch::AddChild(uint32_t state, int boxIndex, int direction, int to, int behind, int count) {
  int step = PuzzleSteps[direction], from = key[boxIndex];
  // A box on a cell from which no goal can be reached is lost for good; only
  // the spare boxes may be.
  int lost = lostBoxes - !puzzle.live[from] + !puzzle.live[to];
  if (lost > puzzle.Surplus()) return;
  CChild child;
  child.boxIndex = boxIndex;
  child.direction = direction;
  child.to = to;
  child.behind = behind;
  child.lost = lost;
  child.pushes = store.pushes[state] + count;
  child.image = 0;
  child.at = 0;
  child.hash = 0;
  if (child.pushes <= MaxPushes) {
    SetBox(from, 0);
    SetBox(to, 1);
    // The boxes stay in ascending order: slide the moved one into place.
    uint16_t* boxes = &pendingKeys[pending.size() * (boxCount + 1)];
    memcpy(boxes, key.data(), boxCount * sizeof(uint16_t));
    int i = boxIndex;
    while (i > 0 && boxes[i - 1] > to) {
      boxes[i] = boxes[i - 1];
      i--;
    }
    while (i + 1 < boxCount && boxes[i + 1] < to) {
      boxes[i] = boxes[i + 1];
      i++;
    }
    boxes[i] = (uint16_t)to;
    child.at = i;
    uint8_t* childBytes = &pendingCodes[pending.size() * code.size()];
    uint64_t slotHash;
    if (symmetry.Any() && symmetry.Moved(from, to)) {
      boxes[boxCount] = (uint16_t)Flood(behind, regions.childReached);
      child.image = symmetry.Least(regions.queue, regions.flooded, childBytes);
      slotHash = store.SlotHash(childBytes);
    } else {
      memcpy(childBytes, code.data(), code.size());
      coder.MoveBox(childBytes, from, to);
      // The boxes choose the slot: it is fetched while the keeper's region is found.
      slotHash = store.SlotHash(childBytes);
      store.FetchSlot(slotHash);
      boxes[boxCount] =
          (uint16_t)(count == 1 ? regions.ChildLowest(blocked, from, to, step) : Flood(behind, regions.childReached));
      coder.SetKeeper(childBytes, boxes[boxCount]);
    }
    child.hash = store.Hash(childBytes, slotHash);
    SetBox(to, 0);
    SetBox(from, 1);
  }
  pending.push_back(child);
}

// Stores the children queued, in the order they were queued; false only
// when the memory budget is spent.
bool CSearch::StoreChildren(uint32_t state) {
  // Their codes are fetched first, while the table is read for the others.
  for (size_t c = 0; c < pending.size(); c++)
    if (pending[c].pushes <= MaxPushes) store.FetchCodes(pending[c].hash);
  bool roomLeft = true;
  for (size_t c = 0; c < pending.size() && roomLeft; c++) roomLeft = StoreChild(state, pending[c], c);
  pending.clear();
  return roomLeft;
}

bool CSearch::StoreChild(uint32_t state, const CChild& child, size_t c) {
  if (child.pushes > MaxPushes) return false;
  int from = key[child.boxIndex], to = child.to, pushes = child.pushes;
  childKey = &pendingKeys[c * (boxCount + 1)];
  const uint8_t* childCode = &pendingCodes[c * code.size()];
  SetBox(from, 0);
  SetBox(to, 1);
  bool roomLeft = true;
  uint16_t made = PushCode(from, child.direction);
  uint32_t known = StateNone;
  if (team) {
    // In a team the member the child falls to looks it up and tests it.
    roomLeft = SendChild(state, child, childCode, made);
  } else if ((known = store.Find(childCode, child.hash)) != StateNone) {
    // In the search for the fewest pushes an expanded position met again
    // with fewer pushes is expanded again: the bounds grow stronger once
    // the search is big, and a position filed before that with a weaker
    // bound can be expanded before a better way to it.
    bool mayFile = !store.IsClosed(known) || !anySolution;
    if (mayFile && pushes < store.pushes[known]) {
      store.Reopen(known);
      store.pushes[known] = (uint16_t)pushes;
      store.parent[known] = state;
      store.push[known] = made;
      if (symmetry.Any() && imageOf[known] != child.image) {
        imageOf[known] = (uint8_t)child.image;
        RenewMatching(state, known, child.boxIndex, to, child.at);
      }
      // In the feature space the position waits in its cell already.
      if (!featureQueue) roomLeft = open.Push(known, Estimate(pushes, store.bound[known]), store.bound[known]);
    }
  } else if (!IsDeadEnd(child.behind, from, to, child.lost)) {
    // A position met before is not tested again: it is stored already, and
    // the tests only spare the search work.
    CFrozenParent parent{state, key.data(), child.boxIndex, to};
    int bound = RaisedBound(childKey, ChildBound(state, child.boxIndex, to), &parent);
    if (bound != MatchingImpossible) {
      uint32_t added = store.Add(childCode, child.hash, state, made, (uint16_t)pushes, (uint16_t)bound);
      roomLeft = added != StateNone && (!symmetry.Any() || imageOf.Push((uint8_t)child.image)) &&
                 KeepMatching(child.boxIndex, child.at) && File(added, pushes, bound);
      if (anySolution && bound == 0 && added != StateNone) solvedState = added;
    }
  }
  SetBox(to, 0);
  SetBox(from, 1);
  return roomLeft;
}

// The child the packing advisor proposes, a box brought onto a spot to fill
// next; false only when the memory budget is spent.
bool CSearch::FollowAdvice(uint32_t state) {
  features->Packing().Wanted(board, wanted);
  if (!advisor->Advise(blocked, key.data(), boxCount, key[boxCount], wanted, advice)) return true;
  int boxIndex = (int)(std::find(key.begin(), key.begin() + boxCount, advice[0] / 4) - key.begin());
  int to = advice.back() / 4 + PuzzleSteps[advice.back() % 4];
  AddChild(state, boxIndex, advice[0] % 4, to, advice.back() / 4, (int)advice.size());
  return StoreChildren(state);
}

// The lower bound of the child the push of the box to `to` makes, whose
// boxes childKey holds.
int CSearch::ChildBound(uint32_t state, int boxIndex, int to) {
  if (puzzle.Surplus() != 0) return matching.LowerBound(childKey, childKey[boxCount]);
  // The parent's matching is taken up once, when its first new child
  // needs it: from the ring while it is still there.
  if (!parentMatched &&
      !(store.Count() - state <= ringSize &&
        matching.Import(key.data(), key[boxCount], &matchingPotentials[(state % ringSize) * exportedPotentials.size()],
                        &matchingRows[(state % ringSize) * boxCount])))
    matching.LowerBound(key.data(), key[boxCount]);
  parentMatched = true;
  return matching.LowerBoundAfterMove(boxIndex, to, childKey[boxCount]);
}

// The matching's bound of the position whose boxes board marks and `boxes`
// lists, raised where boxes frozen on spots wall the others in, and where
// boxes are in each other's way; in the search for the fewest pushes,
// whose positions it spares. parent, when not null, made the position.
int CSearch::RaisedBound(const uint16_t* boxes, int bound, const CFrozenParent* parent) {
  if (anySolution || bound == MatchingImpossible) return bound;
  int walled = frozenBound.Raise(board, boxes, boxCount, boxes[boxCount], bound, parent);
  // The table of groups is filled once the search has grown past the small
  // ones, which it would only slow down; from then on the bound is never
  // lower than before, so the positions stored earlier keep it consistent.
  if (!groupBound && store.Count() >= GroupBoundAfter) groupBound.reset(new CGroupBound(puzzle, budget));
  if (!leavingBound && groupBound) leavingBound.reset(new CLeavingBound(puzzle, budget, true));
  int grouped = groupBound ? groupBound->Raise(boxes, boxCount, boxes[boxCount], bound) : bound;
  if (walled == MatchingImpossible || grouped == MatchingImpossible) return MatchingImpossible;
  int others = std::max(walled, grouped);
  if (!leavingBound || (!parent && !team)) return others;
  // The plain matching was repaired last from the parent's, with the moved
  // box where it stood among the parent's boxes; in a team it came along
  // with the child.
  CPlainMatching plain(exportedPotentials.data(), exportedRows.data());
  if (!team) {
    int at = (int)(std::find(boxes, boxes + boxCount, parent->to) - boxes);
    plain = CPlainMatching(matching, parent->moved, at);
  }
  int leaving = leavingBound->Raise(boxes, boxCount, boxes[boxCount], bound, plain, others);
  return leaving == MatchingImpossible ? MatchingImpossible : std::max(leaving, others);
}

// A position reached again as another image is expanded as that image: its
// matching in the ring, kept for the boxes in their order there, is made
// again for it.
void CSearch::RenewMatching(uint32_t state, uint32_t child, int boxIndex, int to, int at) {
  if (puzzle.Surplus() != 0 || store.Count() - child > ringSize) return;
  ChildBound(state, boxIndex, to);
  matching.Export(boxIndex, at, &matchingPotentials[(child % ringSize) * exportedPotentials.size()],
                  &matchingRows[(child % ringSize) * boxCount]);
}

// Pushes the box on from `to` while the keeper, in a tunnel behind it, can
// push nothing else and the level is not solved; returns how many pushes
// that makes. straight tells that the box came to `to` in a line from its
// cell, through tunnel cells where further than one step (the tunnel rule
// takes it only through cells walled across, and the loop tests the cells
// it leaves next): then it goes on from a tunnel cell through tunnel cells.
int CSearch::PushOnAlone(int boxIndex, int& to, int step, bool straight) {
  int from = key[boxIndex], more = 0;
  SetBox(from, 0);
  while (tunnels.Walled(to - step, step) && !blocked[to + step]) {
    SetBox(to, 1);
    bool alone = std::any_of(puzzle.goals.begin(), puzzle.goals.end(), [&](int goal) { return !board[goal]; });
    if (alone) {
      alone = regions.BehindPushedBox(blocked, to, step, straight, [&](const uint32_t* region, uint32_t mark) {
        return tunnels.OnlyPush(blocked, region, mark, key.data(), boxCount, boxIndex, to, step);
      });
    }
    SetBox(to, 0);
    if (!alone) break;
    to += step;
    more++;
  }
  SetBox(from, 1);
  return more;
}

// Keeps the last matching for the position just added in the ring; false
// when the memory budget is spent.
bool CSearch::KeepMatching(int moved, int at) {
  if (puzzle.Surplus() != 0) return true;
  matching.Export(moved, at, exportedPotentials.data(), exportedRows.data());
  return KeepExported();
}

// Keeps the matching exported last for the position just added.
bool CSearch::KeepExported() {
  size_t slot = (store.Count() - 1) % ringSize;
  if (matchingRows.Size() < ringSize * boxCount || boxCount == 0)
    return matchingPotentials.Append(exportedPotentials.data(), exportedPotentials.size()) &&
           matchingRows.Append(exportedRows.data(), exportedRows.size());
  std::copy(exportedPotentials.begin(), exportedPotentials.end(), &matchingPotentials[slot * exportedPotentials.size()]);
  std::copy(exportedRows.begin(), exportedRows.end(), &matchingRows[slot * boxCount]);
  return true;
}

// Whether the child, whose boxes childKey holds, can never be solved; its
// keeper stands at `keeper`.
bool CSearch::IsDeadEnd(int keeper, int from, int to, int lost) {
  if (freeze.IsDeadlock(board, to, lost)) return true;
  if (!freeze.Frozen().empty() && !walledGoals.CanStillFill(freeze.Frozen(), childKey, boxCount)) return true;
  if (deadlockTable.IsDeadlock(board, to, keeper)) return true;
  return !anySolution && roomDeadlock.IsDeadlock(board, from, to, keeper);
}

// The boxes (ascending) and the lowest cell of the keeper's region of a
// position as it was reached; blocked marks its boxes and the walls.
int CSearch::Position(uint32_t state, std::vector<uint16_t>& boxes, std::vector<uint8_t>& blocked) {
  int keeper = coder.Decode(store.Key(state), boxes.data());
  if (symmetry.Any()) symmetry.Undo(imageOf[state], boxes.data(), boxCount, keeper);
  blocked.assign(puzzle.wall, puzzle.wall + PuzzleCells);
  for (int i = 0; i < boxCount; i++) blocked[boxes[i]] = 1;
  return boxPath.Region(blocked.data(), keeper, keeper);
}

// A step of the search keeps its first push; those after it, along a tunnel
// or into a room, are the fewest that take the same box to where it went and
// leave the keeper in the same region.
// In a team the positions of the path are stored by the members they fall to.
std::vector<uint16_t> CSearch::Pushes(uint32_t ref) {
  std::vector<uint16_t> codes, path, boxes(boxCount + 1), childBoxes(boxCount + 1);
  std::vector<uint8_t> blocked, childBlocked;
  auto storing = [&](uint32_t at) -> CSearch& { return team ? team->Member((int)(at % teamSize)) : *this; };
  for (uint32_t parentRef; (parentRef = storing(ref).store.parent[ref / teamSize]) != StateNone; ref = parentRef) {
    CSearch &child = storing(ref), &parentSearch = storing(parentRef);
    uint32_t state = ref / teamSize, parent = parentRef / teamSize;
    if (child.store.pushes[state] - parentSearch.store.pushes[parent] == 1) {
      codes.push_back(child.store.push[state]);
      continue;
    }
    int keeper = parentSearch.Position(parent, boxes, blocked), after = child.Position(state, childBoxes, childBlocked);
    int from = child.store.push[state] / 4, to = from;
    for (int i = 0; i < boxCount; i++)
      if (!blocked[childBoxes[i]]) to = childBoxes[i];
    blocked[from] = 0;
    boxPath.Find(blocked.data(), from, keeper, to, after, PuzzleCells, path);
    codes.insert(codes.end(), path.rbegin(), path.rend());
  }
  std::reverse(codes.begin(), codes.end());
  return codes;
}
