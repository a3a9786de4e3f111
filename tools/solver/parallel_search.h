// The search for the fewest pushes in threads side by side. Each member, a
// search of its own with its own tables, stores the positions whose hash
// falls to it and expands them in the order of their estimates, none above
// the least estimate another member is expanding; the children
// it makes go to the members they fall to in batches, with the bounds and
// matchings their maker found. As the members keep no one order between
// them, a position reached again with fewer pushes is filed again even once
// expanded. The fewest pushes are proven once a solution is known, no member
// holds a position whose estimate is below its pushes and no child is on its
// way: every member then waits with nothing to send.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PARALLEL_SEARCH_H
#define PUSHWRIGHT_TOOLS_SOLVER_PARALLEL_SEARCH_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "tools/solver/puzzle.h"
#include "tools/solver/search.h"
#include "tools/solver/solver.h"

// What a child on its way to its member carries before its code, its boxes
// and keeper as its maker found them, and its matching.
struct CChildRecord {
  uint64_t hash;
  uint32_t parent;  // as CSearch::Ref names it
  uint16_t push, pushes;
  uint16_t bound;  // the matching's alone
  uint16_t to, behind;  // the pushed box's cell and the keeper's after the pushes
  uint8_t image, lost;
};

class CSearchTeam {
 public:
  // limits.threads members share the memory allowed.
  CSearchTeam(const CPuzzle& puzzle, const CSolverLimits& limits);
  void Run(CSolveResult& result);

  int Size() const { return (int)members.size(); }
  CSearch& Member(int member) { return *members[member]; }
  // The member a position with this hash falls to: bits the store's slots
  // and tags do not use.
  int Owner(uint64_t hash) const { return (int)((hash >> 32) % members.size()); }
  // The pushes of the best solution known (above any when none is).
  int BestPushes() const { return bestPushes.load(std::memory_order_relaxed); }
  // Room for a child's record on its way from member `from` to member `to`.
  uint8_t* Post(int from, int to);
  size_t RecordBytes() const { return recordBytes; }

 private:
  void Work(int member);
  bool Deliver(int member, std::vector<uint8_t>& mail, bool counted);
  void Collect(int member, std::vector<uint8_t>& mail);
  // The least estimate any member expands.
  int LowestFront() const;
  void FlushAll(int from);
  struct CInbox;
  bool PostBox(std::vector<uint8_t>& box, CInbox& inbox);
  bool WaitForMail(int member, std::vector<uint8_t>& mail);
  void Offer(int pushes, uint32_t ref);
  void Stop(SolveStatus status);
  void TakeSolution(CSolveResult& result);

  std::vector<std::unique_ptr<CSearch>> members;
  size_t recordBytes;
  size_t inboxBytes;  // the most one inbox's records may take
  std::vector<std::vector<std::vector<uint8_t>>> outboxes;  // by sender, then by receiver

  // Children sent to one member, and the flags others read without a lock.
  struct alignas(64) CInbox {
    std::mutex lock;  // guards records
    std::vector<uint8_t> records;
    std::atomic<bool> hasMail{false};
    std::atomic<bool> idle{false};  // waiting with nothing of its own to expand or send
    std::atomic<int> front{0};  // the estimate of the position it expands; above any while idle
  };
  std::unique_ptr<CInbox[]> inboxes;
  // Records sent and not yet taken in: the search is over only when none is.
  std::atomic<long long> unread;
  std::atomic<long long> mailPeak;  // the most records on their way at once

  std::mutex idleLock;  // guards what follows up to the atomics
  std::condition_variable wake;
  int idleCount;
  bool finished;  // every member idle with no child on its way
  SolveStatus stopStatus;
  uint32_t bestRef;

  std::atomic<bool> stopping;
  std::atomic<int> bestPushes;
};

#endif
