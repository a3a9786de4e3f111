#include "tools/solver/search.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tools/solver/fewest_moves.h"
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
// and its largest groups of boxes: looking for any solution, groups of four
// save many more positions than their look-ups cost; in the search for the
// fewest pushes about as many as they cost.
const double DeadlockTableShare = 0.1;
const int DeadlockGroupFewest = 3, DeadlockGroupAny = 4;

}  // namespace

CSearch::CSearch(const CPuzzle& puzzle, const CSolverLimits& limits, bool intoRooms)
    : puzzle(puzzle),
      boxCount((int)puzzle.boxes.size()),
      coder(puzzle),
      budget(limits.memoryBytes),
      store(coder.Bytes(), budget, coder.BoxBytes()),
      open(budget),
      matching(puzzle),
      freeze(puzzle),
      corrals(puzzle),
      walledGoals(puzzle),
      deadlockTable(puzzle, budget, limits.anySolution ? DeadlockGroupAny : DeadlockGroupFewest,
                    limits.seconds * DeadlockTableShare),
      symmetry(puzzle, coder),
      imageOf(budget),
      tunnels(puzzle),
      boxPath(puzzle),
      ringSize(1),
      matchingPotentials(budget),
      matchingRows(budget),
      exportedPotentials(matching.ExportedPotentials()),
      exportedRows(boxCount),
      secondsAllowed(limits.seconds),
      anySolution(limits.anySolution),
      features(limits.anySolution ? new CFeatureSpace(puzzle, budget) : nullptr),
      advisor(limits.anySolution ? new CPackingAdvisor(puzzle) : nullptr),
      goalRooms(limits.anySolution && intoRooms ? new CGoalRooms(puzzle, features->Packing()) : nullptr),
      leftOut(false),
      solvedState(StateNone),
      stamp(0),
      flooded(0),
      regionStamp(0),
      key(boxCount + 1),
      childKey(boxCount + 1),
      code(coder.Bytes()),
      childCode(coder.Bytes()) {
  size_t entryBytes = exportedPotentials.size() * sizeof(int32_t) + exportedRows.size() * sizeof(uint16_t);
  size_t ringBytes = std::min(KeptMatchingBytes, limits.memoryBytes / KeptMatchingShare);
  ringSize = std::max<size_t>(1, ringBytes / std::max<size_t>(1, entryBytes));
  parentMatched = false;
  lostBoxes = 0;
  memset(board, 0, sizeof board);
  for (int cell = 0; cell < PuzzleCells; cell++) blocked[cell] = puzzle.wall[cell];
  memset(reached, 0, sizeof reached);
  memset(childReached, 0, sizeof childReached);
}

// The keeper's region from `from`, marked with a new stamp (see FloodKeeper).
int CSearch::Flood(int from, uint32_t* seen, int known) {
  return FloodKeeper(from, blocked, seen, ++stamp, queue, flooded, known);
}

// The keeper's lowest cell once the box has gone from `from` to `to`. Most
// pushes change the region only by those two cells, which needs no flood;
// an area the push opens up is flooded alone, shut off from the region.
int CSearch::ChildKeeper(int from, int to, int step) {
  int region = key[boxCount];
  bool mayPart = reached[to] == regionStamp && (region == to || !StaysJoinedWithout(to));
  const int sideSteps[2] = {step == 1 || step == -1 ? PuzzleWidth : 1,
                            step == 1 || step == -1 ? -PuzzleWidth : -1};
  int opened[2], openedCount = 0;
  for (int side : sideSteps)
    if (!blocked[from + side] && reached[from + side] != regionStamp) opened[openedCount++] = from + side;
  if (mayPart && (openedCount > 0 || region == to)) return Flood(from, childReached);
  // Nothing new joins the region, so it keeps its lowest cell if that is
  // still joined to the keeper.
  if (mayPart) return Flood(from, childReached, region);
  int lowest = from < region ? from : region;
  blocked[from] = 1;
  for (int i = 0; i < openedCount; i++)
    if (i == 0 || childReached[opened[i]] != stamp) lowest = std::min(lowest, Flood(opened[i], childReached));
  blocked[from] = 0;
  return lowest;
}

// Whether the keeper's region stays in one piece without this cell of it:
// its neighbours in the region all lie in one unbroken arc of the eight
// cells around it, so they are joined without passing through it.
bool CSearch::StaysJoinedWithout(int cell) {
  const int w = PuzzleWidth;
  const int around[8] = {-w, -w + 1, 1, w + 1, w, w - 1, -1, -w - 1};  // clockwise from above
  int closed = -1;
  for (int i = 0; i < 8 && closed < 0; i++)
    if (reached[cell + around[i]] != regionStamp) closed = i;
  if (closed < 0) return true;
  int arcs = 0;
  bool inArc = false, arcTouches = false;
  for (int k = 1; k <= 8; k++) {
    int i = (closed + k) % 8;
    if (reached[cell + around[i]] == regionStamp) {
      if (!inArc) arcTouches = false;
      inArc = true;
      arcTouches = arcTouches || i % 2 == 0;  // the even ones share a side with the cell
    } else {
      if (inArc && arcTouches) arcs++;
      inArc = false;
    }
  }
  return arcs <= 1;
}

int CSearch::Estimate(int pushes, int bound) const {
  return pushes + bound;
}

// Files a position to expand, whose boxes board marks; false when the
// memory budget is spent.
bool CSearch::File(uint32_t state, int pushes, int bound) {
  return features ? features->Push(state, board, bound, pushes) : open.Push(state, Estimate(pushes, bound), bound);
}

double CSearch::Spent() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool CSearch::OutOfTime() { return Spent() > secondsAllowed; }

// Looks, in the time and memory left, for a solution with as many pushes
// and fewer moves.
void CSearch::TakeFewestMoves(std::vector<uint16_t>& pushes, CSolveResult& result) {
  double spent = Spent(), allowed = std::min(secondsAllowed - spent, std::max(MoveSeconds, MoveTimeShare * spent));
  if (allowed <= 0) return;
  std::unique_ptr<CFewestMoves> search(new CFewestMoves(puzzle, budget.limit - budget.used));
  std::vector<uint16_t> fewer;
  int moves = (int)PushLetters(puzzle, pushes).size();
  if (search->Run((int)pushes.size(), moves, allowed, fewer)) pushes.swap(fewer);
  result.movePositions = search->Positions();
  budget.peak = std::max(budget.peak, budget.used + search->PeakBytes());
}

bool CSearch::AddStart() {
  if (puzzle.goals.empty()) return true;  // the game never counts a level without spots solved
  for (int i = 0; i < boxCount; i++) {
    key[i] = (uint16_t)puzzle.boxes[i];
    SetBox(puzzle.boxes[i], 1);
  }
  key[boxCount] = (uint16_t)Flood(puzzle.keeper, reached);
  int bound = matching.LowerBound(key.data(), key[boxCount]);
  int image = 0;
  if (symmetry.Any()) {
    symmetry.Enter(key.data(), boxCount, key[boxCount]);
    image = symmetry.Least(queue, flooded, code.data());
  } else {
    coder.Encode(key.data(), boxCount, key[boxCount], code.data());
  }
  uint32_t start = bound == MatchingImpossible  // nothing to search: unsolvable
                       ? StateNone
                       : store.Add(code.data(), store.Hash(code.data()), StateNone, 0, 0, (uint16_t)bound);
  bool roomLeft = bound == MatchingImpossible ||
                  (start != StateNone && (!symmetry.Any() || imageOf.Push((uint8_t)image)) && KeepMatching(0, 0) &&
                   File(start, 0, bound));
  for (int cell : puzzle.boxes) SetBox(cell, 0);
  return roomLeft;
}

void CSearch::Run(CSolveResult& result) {
  started = std::chrono::steady_clock::now();
  result.status = SolveUnsolvable;
  if (!AddStart()) result.status = SolveGaveUpMemory;
  long long expanded = 0;
  while (result.status == SolveUnsolvable) {
    int estimate = 0;
    uint32_t state = solvedState != StateNone ? solvedState : features ? features->Pop() : open.Pop(estimate);
    if (state == StateNone) break;
    if (state != solvedState && (store.IsClosed(state) || (!features && Estimate(store.pushes[state], store.bound[state]) != estimate)))
      continue;
    if (store.bound[state] == 0) {
      result.status = SolveSolved;
      std::vector<uint16_t> pushes = Pushes(state);
      if (!anySolution) TakeFewestMoves(pushes, result);
      result.pushes = (int)pushes.size();
      result.solution = PushLetters(puzzle, pushes);
      result.moves = (int)result.solution.size();
      result.provenOptimal = !anySolution;
      break;
    }
    store.Close(state);
    if ((expanded++ & 255) == 0 && OutOfTime())
      result.status = SolveGaveUpTime;
    else if (!Expand(state))
      result.status = SolveGaveUpMemory;
  }
  result.positions = store.Count();
  result.memoryBytes = budget.peak;
  result.seconds = Spent();
}

bool CSearch::Expand(uint32_t state) {
  if (stamp > 0xF0000000u) {  // stamps would soon wrap round
    memset(reached, 0, sizeof reached);
    memset(childReached, 0, sizeof childReached);
    stamp = 0;
  }
  memcpy(code.data(), store.Key(state), code.size());
  int keeper = coder.Decode(code.data(), key.data());
  if (symmetry.Any()) symmetry.Undo(imageOf[state], key.data(), boxCount, keeper);
  for (int i = 0; i < boxCount; i++) SetBox(key[i], 1);
  key[boxCount] = (uint16_t)Flood(keeper, reached);
  if (symmetry.Any()) {
    // Expanded as it was reached: its children are coded from that.
    coder.Encode(key.data(), boxCount, key[boxCount], code.data());
    symmetry.Enter(key.data(), boxCount, key[boxCount]);
  }
  regionStamp = stamp;
  parentMatched = false;
  lostBoxes = 0;
  for (int i = 0; i < boxCount; i++) lostBoxes += !puzzle.live[key[i]];
  CorralVerdict verdict = corrals.Find(board, reached, regionStamp, key.data(), boxCount, fence);
  bool roomLeft = true;
  for (int i = 0; i < boxCount && roomLeft && verdict != CorralDeadlock; i++) {
    if (verdict == CorralRestrict && std::find(fence.begin(), fence.end(), key[i]) == fence.end()) continue;
    for (int d = 0; d < 4 && roomLeft; d++) roomLeft = TryPush(state, i, d);
  }
  if (advisor && roomLeft && verdict != CorralDeadlock) roomLeft = FollowAdvice(state);
  for (int i = 0; i < boxCount; i++) SetBox(key[i], 0);
  return roomLeft;
}

// False only when the memory budget is spent.
bool CSearch::TryPush(uint32_t state, int boxIndex, int direction) {
  int step = PuzzleSteps[direction];
  int from = key[boxIndex], to = from + step;
  if (reached[from - step] != regionStamp) return true;
  if (blocked[to]) return true;
  to = tunnels.PushedOn(from, to, blocked);
  if (to == TunnelShut) return true;
  int behind = to - step, count = (to - from) / step;  // the keeper's cell after the pushes, and their count
  // Looking for any solution, a box at a room's edge goes on into the room.
  int goal = goalRooms ? goalRooms->NextGoal(board, from, to) : GoalRoomNone;
  if (goal != GoalRoomNone) {
    SetBox(from, 0);
    int more = boxPath.Find(blocked, to, behind, goal, BoxPathNone, PuzzleCells, roomPushes);
    SetBox(from, 1);
    if (more != BoxPathNone) {
      leftOut = true;
      count += more;
      behind = goal - PuzzleSteps[roomPushes.back() % 4];
      to = goal;
    }
  }
  if (behind == to - step) {
    count += PushOnAlone(boxIndex, to, step);
    behind = to - step;
  }
  return AddChild(state, boxIndex, direction, to, behind, count);
}

// The child in which the box first pushed in `direction` has gone on to
// `to` by `count` pushes, the keeper last at `behind`; false only when the
// memory budget is spent.
bool CSearch::AddChild(uint32_t state, int boxIndex, int direction, int to, int behind, int count) {
  int step = PuzzleSteps[direction], from = key[boxIndex];
  // A box on a cell from which no goal can be reached is lost for good; only
  // the spare boxes may be.
  int lost = lostBoxes - !puzzle.live[from] + !puzzle.live[to];
  if (lost > puzzle.Surplus()) return true;
  int pushes = store.pushes[state] + count;
  if (pushes > MaxPushes) return false;

  SetBox(from, 0);
  SetBox(to, 1);
  bool roomLeft = true;
  // The boxes stay in ascending order: slide the moved one into place.
  memcpy(childKey.data(), key.data(), boxCount * sizeof(uint16_t));
  int i = boxIndex;
  while (i > 0 && childKey[i - 1] > to) {
    childKey[i] = childKey[i - 1];
    i--;
  }
  while (i + 1 < boxCount && childKey[i + 1] < to) {
    childKey[i] = childKey[i + 1];
    i++;
  }
  childKey[i] = (uint16_t)to;
  int image = 0;
  uint64_t slotHash;
  if (symmetry.Any() && symmetry.Moved(from, to)) {
    childKey[boxCount] = (uint16_t)Flood(behind, childReached);
    image = symmetry.Least(queue, flooded, childCode.data());
    slotHash = store.SlotHash(childCode.data());
  } else {
    memcpy(childCode.data(), code.data(), code.size());
    coder.MoveBox(childCode.data(), from, to);
    // The boxes choose the slot: it is fetched while the keeper's region is found.
    slotHash = store.SlotHash(childCode.data());
    store.FetchSlot(slotHash);
    childKey[boxCount] = (uint16_t)(count == 1 ? ChildKeeper(from, to, step) : Flood(behind, childReached));
    coder.SetKeeper(childCode.data(), childKey[boxCount]);
  }

  uint64_t hash = store.Hash(childCode.data(), slotHash);
  uint16_t made = PushCode(from, direction);
  uint32_t known = store.Find(childCode.data(), hash);
  if (known != StateNone) {
    if (!store.IsClosed(known) && pushes < store.pushes[known]) {
      store.pushes[known] = (uint16_t)pushes;
      store.parent[known] = state;
      store.push[known] = made;
      if (symmetry.Any() && imageOf[known] != image) {
        imageOf[known] = (uint8_t)image;
        RenewMatching(known, boxIndex, to, i);
      }
      // In the feature space the position waits in its cell already.
      if (!features) roomLeft = open.Push(known, Estimate(pushes, store.bound[known]), store.bound[known]);
    }
  } else if (!IsDeadEnd(behind, to, lost)) {
    // A position met before is not tested again: it is stored already, and
    // the tests only spare the search work.
    int bound = ChildBound(state, boxIndex, to);
    if (bound != MatchingImpossible) {
      uint32_t child = store.Add(childCode.data(), hash, state, made, (uint16_t)pushes, (uint16_t)bound);
      roomLeft = child != StateNone && (!symmetry.Any() || imageOf.Push((uint8_t)image)) &&
                 KeepMatching(boxIndex, i) && File(child, pushes, bound);
      if (anySolution && bound == 0 && child != StateNone) solvedState = child;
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
  return AddChild(state, boxIndex, advice[0] % 4, to, advice.back() / 4, (int)advice.size());
}

// The lower bound of the child the push of the box to `to` makes, whose
// boxes childKey holds.
int CSearch::ChildBound(uint32_t state, int boxIndex, int to) {
  if (puzzle.Surplus() != 0) return matching.LowerBound(childKey.data(), childKey[boxCount]);
  // The parent's matching is taken up once, when its first new child
  // needs it: from the ring while it is still there.
  if (!parentMatched && store.Count() - state <= ringSize)
    matching.Import(key.data(), key[boxCount], &matchingPotentials[(state % ringSize) * exportedPotentials.size()],
                    &matchingRows[(state % ringSize) * boxCount]);
  else if (!parentMatched)
    matching.LowerBound(key.data(), key[boxCount]);
  parentMatched = true;
  return matching.LowerBoundAfterMove(boxIndex, to, childKey[boxCount]);
}

// A position reached again as another image is expanded as that image: its
// matching in the ring, kept for the boxes in their order there, is made
// again for it.
void CSearch::RenewMatching(uint32_t child, int boxIndex, int to, int at) {
  if (puzzle.Surplus() != 0 || store.Count() - child > ringSize) return;
  ChildBound(store.parent[child], boxIndex, to);
  matching.Export(boxIndex, at, &matchingPotentials[(child % ringSize) * exportedPotentials.size()],
                  &matchingRows[(child % ringSize) * boxCount]);
}

// Pushes the box on from `to` while the keeper, in a tunnel behind it, can
// push nothing else and the level is not solved; returns how many pushes
// that makes.
int CSearch::PushOnAlone(int boxIndex, int& to, int step) {
  int from = key[boxIndex], more = 0;
  SetBox(from, 0);
  while (tunnels.Walled(to - step, step) && !blocked[to + step]) {
    SetBox(to, 1);
    bool alone = std::any_of(puzzle.goals.begin(), puzzle.goals.end(), [&](int goal) { return !board[goal]; });
    if (alone) {
      Flood(to - step, childReached);
      alone = tunnels.OnlyPush(blocked, childReached, stamp, key.data(), boxCount, boxIndex, to, step);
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
bool CSearch::IsDeadEnd(int keeper, int to, int lost) {
  if (freeze.IsDeadlock(board, to, lost)) return true;
  if (!freeze.Frozen().empty() && !walledGoals.CanStillFill(freeze.Frozen(), childKey.data(), boxCount)) return true;
  return deadlockTable.IsDeadlock(board, to, keeper);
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
std::vector<uint16_t> CSearch::Pushes(uint32_t state) {
  std::vector<uint16_t> codes, path, boxes(boxCount + 1), childBoxes(boxCount + 1);
  std::vector<uint8_t> blocked, childBlocked;
  for (; store.parent[state] != StateNone; state = store.parent[state]) {
    uint32_t parent = store.parent[state];
    if (store.pushes[state] - store.pushes[parent] == 1) {
      codes.push_back(store.push[state]);
      continue;
    }
    int keeper = Position(parent, boxes, blocked), after = Position(state, childBoxes, childBlocked);
    int from = store.push[state] / 4, to = from;
    for (int i = 0; i < boxCount; i++)
      if (!blocked[childBoxes[i]]) to = childBoxes[i];
    blocked[from] = 0;
    boxPath.Find(blocked.data(), from, keeper, to, after, PuzzleCells, path);
    codes.insert(codes.end(), path.rbegin(), path.rend());
  }
  std::reverse(codes.begin(), codes.end());
  return codes;
}
