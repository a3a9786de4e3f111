#include "tools/solver/parallel_search.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "tools/solver/push_letters.h"

namespace {

// A member sends the children it has made every this many expansions, so
// that it takes the other members' locks seldom while they soon hear of
// them: the path to a solution goes from member to member.
const int FlushEvery = 8;
// How long a member waiting for children sleeps before it reads the clock.
const std::chrono::milliseconds WaitStep(2);
const int NoSolution = 1 << 30;
// The share of the memory allowed that holds the children on their way to
// their members. A member's inbox holds at most a quarter of its part of
// it, as records; the buffer it is taken into and the room vectors keep
// beyond their records may take as much again.
const size_t MailShare = 16;

}  // namespace

CSearchTeam::CSearchTeam(const CPuzzle& puzzle, const CSolverLimits& limits)
    : recordBytes(0),
      inboxBytes(0),
      unread(0),
      mailPeak(0),
      idleCount(0),
      finished(false),
      stopStatus(SolveUnsolvable),
      bestRef(StateNone),
      stopping(false),
      bestPushes(NoSolution) {
  int size = std::max(1, limits.threads);
  CSolverLimits share = limits;
  size_t mailBytes = limits.memoryBytes / MailShare;
  share.memoryBytes = (limits.memoryBytes - mailBytes) / size;
  inboxBytes = mailBytes / (4 * (size_t)size);
  for (int m = 0; m < size; m++) members.emplace_back(new CSearch(puzzle, share, true));
  for (int m = 0; m < size; m++) members[m]->JoinTeam(this, m);
  const CSearch& first = *members[0];
  size_t matchingBytes = puzzle.Surplus() != 0 ? 0
                                               : first.exportedPotentials.size() * sizeof(int16_t) +
                                                     first.exportedRows.size() * sizeof(uint8_t);
  recordBytes = sizeof(CChildRecord) + first.code.size() + first.key.size() * sizeof(uint16_t) + matchingBytes;
  outboxes.assign(size, std::vector<std::vector<uint8_t>>(size));
  inboxes.reset(new CInbox[size]);
}

uint8_t* CSearchTeam::Post(int from, int to) {
  std::vector<uint8_t>& box = outboxes[from][to];
  box.resize(box.size() + recordBytes);
  return &box[box.size() - recordBytes];
}

void CSearchTeam::Run(CSolveResult& result) {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  bool roomLeft = true;
  for (std::unique_ptr<CSearch>& member : members) {
    member->started = started;
    roomLeft = member->AddStart() && roomLeft;
  }
  if (!roomLeft) Stop(SolveGaveUpMemory);
  std::vector<std::thread> threads;
  for (int m = 0; m < Size(); m++) threads.emplace_back(&CSearchTeam::Work, this, m);
  for (std::thread& thread : threads) thread.join();
  result = CSolveResult();
  result.status = finished ? SolveUnsolvable : stopStatus;
  if (finished && bestRef != StateNone) TakeSolution(result);
  size_t peaks = 0;
  for (std::unique_ptr<CSearch>& member : members) {
    result.positions += member->store.Count();
    peaks += member->budget.peak;
  }
  result.memoryBytes = std::max(result.memoryBytes, peaks + (size_t)mailPeak.load() * recordBytes);
  result.seconds = members[0]->Spent();
}

// The solution found, with the fewest moves found in the time and the
// memory left.
void CSearchTeam::TakeSolution(CSolveResult& result) {
  CSearch& first = *members[0];
  std::vector<uint16_t> pushes = first.Pushes(bestRef);
  size_t used = 0, limit = 0;
  for (std::unique_ptr<CSearch>& member : members) {
    used += member->budget.used;
    limit += member->budget.limit;
  }
  size_t movePeak = first.TakeFewestMoves(pushes, first.Spent() * Size(), limit - used, result);
  result.status = SolveSolved;
  result.pushes = (int)pushes.size();
  result.solution = PushLetters(first.puzzle, pushes);
  result.moves = (int)result.solution.size();
  result.provenOptimal = true;
  result.memoryBytes = used + (size_t)mailPeak.load() * recordBytes + movePeak;
}

void CSearchTeam::Work(int member) {
  CSearch& search = *members[member];
  std::vector<uint8_t> mail;
  int expanded = 0;
  while (!stopping.load(std::memory_order_relaxed)) {
    if (inboxes[member].hasMail.load(std::memory_order_acquire)) {
      Collect(member, mail);
      if (!Deliver(member, mail, true)) break;
    }
    int estimate = 0;
    uint32_t state = search.open.Pop(estimate);
    if (state == StateNone || estimate >= BestPushes()) {
      // Nothing left below the best solution: what may lower it is on its way.
      inboxes[member].front = NoSolution;
      FlushAll(member);
      if (!WaitForMail(member, mail) || !Deliver(member, mail, true)) break;
      continue;
    }
    CStateStore& store = search.store;
    if (store.IsClosed(state) || search.Estimate(store.pushes[state], store.bound[state]) != estimate) continue;
    if (store.bound[state] == 0) {
      Offer(store.pushes[state], search.Ref(state));
      continue;
    }
    // A member ahead of the others waits for them: what they send may have
    // a lower estimate, and near the end most of what it would expand ahead
    // has more pushes than the solution they are about to find.
    inboxes[member].front = estimate;
    if (estimate > LowestFront()) {
      search.open.Push(state, estimate, store.bound[state]);
      FlushAll(member);
      std::this_thread::yield();
      continue;
    }
    store.Close(state);
    if (search.OutOfTime()) {
      Stop(SolveGaveUpTime);
      break;
    }
    if (!search.Expand(state) || !Deliver(member, outboxes[member][member], false)) {
      Stop(SolveGaveUpMemory);
      break;
    }
    if (++expanded % FlushEvery == 0) FlushAll(member);
  }
}

// Takes in the children of the records, those of another member counted
// as read; false when the memory is spent. The slots and codes of the
// records a few ahead are fetched while one is taken in.
bool CSearchTeam::Deliver(int member, std::vector<uint8_t>& mail, bool counted) {
  const size_t SlotsAhead = 8, CodesAhead = 4;
  CSearch& search = *members[member];
  size_t count = mail.size() / recordBytes;
  auto hash = [&](size_t r) {
    uint64_t value;
    memcpy(&value, &mail[r * recordBytes], sizeof value);
    return value;
  };
  bool roomLeft = true;
  for (size_t r = 0; r < count && roomLeft; r++) {
    if (r + SlotsAhead < count) search.store.FetchSlot(hash(r + SlotsAhead));
    if (r + CodesAhead < count) search.store.FetchCodes(hash(r + CodesAhead));
    roomLeft = search.TakeChild(&mail[r * recordBytes]);
  }
  mail.clear();
  if (counted) unread -= (long long)count;
  if (!roomLeft) Stop(SolveGaveUpMemory);
  return roomLeft;
}

int CSearchTeam::LowestFront() const {
  int lowest = NoSolution;
  for (int m = 0; m < Size(); m++) lowest = std::min(lowest, inboxes[m].front.load(std::memory_order_relaxed));
  return lowest;
}

void CSearchTeam::Collect(int member, std::vector<uint8_t>& mail) {
  CInbox& inbox = inboxes[member];
  std::lock_guard<std::mutex> guard(inbox.lock);
  mail.swap(inbox.records);
  inbox.hasMail = false;
}

// Sends the member's children to the members they fall to. Their count is
// added to the unread before they can be read. A member whose inbox is full
// is waited for, the sender meanwhile taking in its own mail, so that two
// members waiting for each other both drain.
void CSearchTeam::FlushAll(int from) {
  for (int to = 0; to < Size(); to++) {
    std::vector<uint8_t>& box = outboxes[from][to];
    if (to == from || box.empty()) continue;
    if (box.size() > inboxBytes) {
      Stop(SolveGaveUpMemory);  // not even the children of a few expansions fit
      return;
    }
    CInbox& inbox = inboxes[to];
    while (!PostBox(box, inbox)) {
      if (stopping.load(std::memory_order_relaxed)) return;
      if (inboxes[from].hasMail.load(std::memory_order_acquire)) {
        std::vector<uint8_t> mail;
        Collect(from, mail);
        if (!Deliver(from, mail, true)) return;
      } else if (members[from]->OutOfTime()) {
        Stop(SolveGaveUpTime);
        return;
      }
      std::this_thread::yield();
    }
    if (inbox.idle) {
      std::lock_guard<std::mutex> guard(idleLock);
      wake.notify_all();
    }
  }
}

// Moves the records into the inbox, unless it has no room for them.
bool CSearchTeam::PostBox(std::vector<uint8_t>& box, CInbox& inbox) {
  long long count = (long long)(box.size() / recordBytes);
  {
    std::lock_guard<std::mutex> guard(inbox.lock);
    if (inbox.records.size() + box.size() > inboxBytes) return false;
    unread += count;
    inbox.records.insert(inbox.records.end(), box.begin(), box.end());
    inbox.hasMail = true;
  }
  box.clear();
  long long held = unread.load(), peak = mailPeak.load();
  while (held > peak && !mailPeak.compare_exchange_weak(peak, held)) {
  }
  return true;
}

// Waits for children to come to the member, which has nothing of its own
// left to do or send; false when the search is over. A member marks itself
// idle before it looks for mail the last time, and a sender wakes it after
// it has left mail, so that no mail goes unseen; only a member at work
// sends, so once all are idle with nothing unread, nothing is left.
bool CSearchTeam::WaitForMail(int member, std::vector<uint8_t>& mail) {
  CInbox& inbox = inboxes[member];
  std::unique_lock<std::mutex> guard(idleLock);
  while (!stopping.load(std::memory_order_relaxed)) {
    if (inbox.hasMail) {
      if (inbox.idle) idleCount--;
      inbox.idle = false;
      guard.unlock();
      Collect(member, mail);
      return true;
    }
    if (!inbox.idle) {
      inbox.idle = true;
      idleCount++;
      if (idleCount == Size() && unread == 0) {
        finished = true;
        stopping = true;
        wake.notify_all();
        return false;
      }
      continue;
    }
    wake.wait_for(guard, WaitStep);
    if (members[member]->OutOfTime() && !stopping) {
      stopStatus = SolveGaveUpTime;
      stopping = true;
      wake.notify_all();
    }
  }
  return false;
}

void CSearchTeam::Offer(int pushes, uint32_t ref) {
  std::lock_guard<std::mutex> guard(idleLock);
  if (pushes >= bestPushes) return;
  bestPushes = pushes;
  bestRef = ref;
}

void CSearchTeam::Stop(SolveStatus status) {
  std::lock_guard<std::mutex> guard(idleLock);
  if (stopping) return;
  stopStatus = status;
  stopping = true;
  wake.notify_all();
}

// Sends the child to the member it falls to, unless it cannot lead to a
// solution with fewer pushes than the best known. Its matching is repaired
// here from the parent's; the tests that spare the search work wait for
// the member to find the child new.
bool CSearch::SendChild(uint32_t state, const CChild& child, const uint8_t* childCode, uint16_t made) {
  int bound = ChildBound(state, child.boxIndex, child.to);
  if (bound == MatchingImpossible || child.pushes + bound >= team->BestPushes()) return true;
  CChildRecord head{child.hash,           Ref(state),           made,
                    (uint16_t)child.pushes, (uint16_t)bound,      (uint16_t)child.to,
                    (uint16_t)child.behind, (uint8_t)child.image, (uint8_t)child.lost};
  uint8_t* record = team->Post(member, team->Owner(child.hash));
  memcpy(record, &head, sizeof head);
  record += sizeof head;
  memcpy(record, childCode, code.size());
  record += code.size();
  memcpy(record, childKey, key.size() * sizeof(uint16_t));
  record += key.size() * sizeof(uint16_t);
  if (puzzle.Surplus() == 0) {
    matching.Export(child.boxIndex, child.at, exportedPotentials.data(), exportedRows.data());
    memcpy(record, exportedPotentials.data(), exportedPotentials.size() * sizeof(int16_t));
    memcpy(record + exportedPotentials.size() * sizeof(int16_t), exportedRows.data(),
           exportedRows.size() * sizeof(uint8_t));
  }
  return true;
}

// Stores the child of the record, or the fewer pushes it was reached with;
// false when the memory budget is spent. Between expansions, key holds the
// child's boxes.
bool CSearch::TakeChild(const uint8_t* record) {
  CChildRecord head;
  memcpy(&head, record, sizeof head);
  const uint8_t* childCode = record + sizeof head;
  const uint8_t* boxes = childCode + code.size();
  const uint8_t* kept = boxes + key.size() * sizeof(uint16_t);
  if (puzzle.Surplus() == 0) {
    memcpy(exportedPotentials.data(), kept, exportedPotentials.size() * sizeof(int16_t));
    memcpy(exportedRows.data(), kept + exportedPotentials.size() * sizeof(int16_t),
           exportedRows.size() * sizeof(uint8_t));
  }
  uint32_t known = store.Find(childCode, head.hash);
  if (known == StateNone) {
    memcpy(key.data(), boxes, key.size() * sizeof(uint16_t));
    childKey = key.data();
    for (int i = 0; i < boxCount; i++) SetBox(key[i], 1);
    bool dead = IsDeadEnd(head.behind, head.push / 4, head.to, head.lost);
    int bound = dead ? MatchingImpossible : RaisedBound(childKey, head.bound);
    for (int i = 0; i < boxCount; i++) SetBox(key[i], 0);
    if (bound == MatchingImpossible) return true;
    uint32_t added = store.Add(childCode, head.hash, head.parent, head.push, head.pushes, (uint16_t)bound);
    return added != StateNone && (!symmetry.Any() || imageOf.Push(head.image)) &&
           (puzzle.Surplus() != 0 || KeepExported()) && open.Push(added, Estimate(head.pushes, bound), bound);
  }
  if (head.pushes >= store.pushes[known]) return true;
  store.pushes[known] = head.pushes;
  store.parent[known] = head.parent;
  store.push[known] = head.push;
  if (store.IsClosed(known)) store.Reopen(known);
  if (symmetry.Any() && imageOf[known] != head.image) {
    // Expanded as this image now: its matching, if still kept, is this one's.
    imageOf[known] = head.image;
    if (puzzle.Surplus() == 0 && store.Count() - known <= ringSize) {
      std::copy(exportedPotentials.begin(), exportedPotentials.end(),
                &matchingPotentials[(known % ringSize) * exportedPotentials.size()]);
      std::copy(exportedRows.begin(), exportedRows.end(), &matchingRows[(known % ringSize) * boxCount]);
    }
  }
  return open.Push(known, Estimate(head.pushes, store.bound[known]), store.bound[known]);
}
