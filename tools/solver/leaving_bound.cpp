#include "tools/solver/leaving_bound.h"

#include <algorithm>

namespace {

// Spots are bits of a word. The walled levels take at most this much,
// about two dozen of them: the spots beyond go without.
const size_t LeavingMostGoals = 64;
const size_t LeavingBytes = (size_t)12 << 20;
// On trial, one position in so many is measured, until so many were; the
// bound is then used if it rose above the others on one in so many. Every
// position is measured, so that a level that needs the bound gets it soon.
const uint32_t TrialEvery = 1;
const uint32_t TrialMeasured = 4096;
const uint32_t TrialRoseOneIn = 4;

}  // namespace

CLeavingBound::CLeavingBound(const CPuzzle& puzzle, CMemoryBudget& budget, bool onTrial)
    : puzzle(puzzle),
      budget(budget),
      bytes(0),
      goalAt(PuzzleCells, -1),
      trial(onTrial ? TrialRunning : TrialNone),
      calls(0),
      measured(0),
      rose(0) {
  if (puzzle.Surplus() != 0 || puzzle.goals.size() < 2 || puzzle.goals.size() > LeavingMostGoals) return;
  for (int g = 0; g < (int)puzzle.goals.size(); g++) goalAt[puzzle.goals[g]] = g;
  // Off the spot and back: one push to a cell beside it, with the keeper
  // behind, then that cell's pushes back (the keeper's side aside, which
  // only makes it fewer).
  leave.assign(puzzle.goals.size(), PuzzleFar);
  for (int g = 0; g < (int)puzzle.goals.size(); g++) {
    int cell = puzzle.goals[g];
    for (int step : PuzzleSteps) {
      if (puzzle.wall[cell - step] || puzzle.wall[cell + step]) continue;
      uint16_t back = puzzle.distance[(size_t)g * PuzzleCells + cell + step];
      if (back != PuzzleFar) leave[g] = std::min(leave[g], back + 1);
    }
  }
  walled.resize(puzzle.goals.size());
  std::vector<bool> floor = KeeperFloor(puzzle);
  CSidedDistance open(puzzle);
  for (int g = 0; g < (int)puzzle.goals.size(); g++)
    if (floor[puzzle.goals[g]]) WallIn(g, floor, open);
  if (bytes == 0) return;
  matching.reset(new CMatching(puzzle));
}

CLeavingBound::~CLeavingBound() { budget.Give(bytes); }

// The level with spot g walled in, once for each part of the floor round
// it: the keeper never crosses the spot while its box stays. A spot whose
// wall parts no floor and takes no box off its way to another spot (as in
// the level `open`, with the keeper's floor `floor`) is not kept: it would
// seldom show its box must move.
void CLeavingBound::WallIn(int g, const std::vector<bool>& floor, const CSidedDistance& open) {
  int spot = puzzle.goals[g];
  const size_t partBytes = (size_t)PuzzleCells * PuzzleCells,
               distanceBytes = (puzzle.goals.size() - 1) * PuzzleCells * (CSidedDistance::Parts + 1) * 2,
               reachBytes = (size_t)PuzzleCells * CSidedDistance::Parts * sizeof(uint64_t);
  std::vector<bool> met(PuzzleCells, false);  // the parts of the floor walled in already
  long floorCells = std::count(floor.begin(), floor.end(), true);
  for (int step : PuzzleSteps) {
    int start = spot + step;
    if (puzzle.wall[start] || met[start]) continue;
    size_t needed = partBytes + distanceBytes + reachBytes + sizeof(CPuzzle);
    if (bytes + needed > LeavingBytes || !budget.Take(needed)) return;
    bytes += needed;
    walled[g].emplace_back();
    CWalledSpot& part = walled[g].back();
    part.puzzle.reset(new CPuzzle(puzzle));
    CPuzzle& level = *part.puzzle;
    level.wall[spot] = true;
    level.goal[spot] = false;
    level.goals.erase(level.goals.begin() + g);
    level.keeper = start;
    MeasurePuzzle(level);
    part.floor = KeeperFloor(level);
    for (int cell = 0; cell < PuzzleCells; cell++) met[cell] = met[cell] || part.floor[cell];
    part.distance.reset(new CSidedDistance(level));
    part.reach.assign((size_t)PuzzleCells * CSidedDistance::Parts, 0);
    bool cuts = std::count(part.floor.begin(), part.floor.end(), true) + 1 < floorCells;
    for (size_t side = 0; side < part.reach.size(); side++) {
      for (int other = 0; other < (int)level.goals.size(); other++) {
        if (part.distance->PushesFrom(other, (int)side) == PuzzleFar) continue;
        part.reach[side] |= (uint64_t)1 << (other < g ? other : other + 1);
      }
      int cell = (int)side / CSidedDistance::Parts;
      if (!part.floor[cell] || !puzzle.live[cell] || cell == spot) continue;
      for (int other = 0; other < (int)puzzle.goals.size() && !cuts; other++)
        cuts = other != g && open.PushesFrom(other, (int)side) != PuzzleFar && !((part.reach[side] >> other) & 1);
    }
    if (!cuts) {
      walled[g].pop_back();
      budget.Give(needed);
      bytes -= needed;
    }
  }
}

uint64_t CLeavingBound::Reach(const CWalledSpot& part, int cell, int keeper) const {
  // A box the keeper cannot get to stays, and fills only its own spot.
  if (!part.floor[cell]) return goalAt[cell] >= 0 ? (uint64_t)1 << goalAt[cell] : 0;
  return part.reach[part.distance->Side(cell, keeper)];
}

// The bound is never used before the trial is over, and always after it
// passed: it only ever rises, which keeps the positions stored before
// consistent with the ones after.
int CLeavingBound::Raise(const uint16_t* boxes, int boxCount, int keeper, int bound, const CPlainMatching& plain,
                         int others) {
  if (!matching || bound == MatchingImpossible || trial == TrialFailed) return bound;
  if (trial != TrialRunning) return Measure(boxes, boxCount, keeper, bound, plain);
  if (calls++ % TrialEvery != 0) return bound;
  int leaving = Measure(boxes, boxCount, keeper, bound, plain);
  rose += leaving > others || (leaving == MatchingImpossible && others != MatchingImpossible);
  if (++measured == TrialMeasured) trial = rose * TrialRoseOneIn >= measured ? TrialPassed : TrialFailed;
  return bound;
}

int CLeavingBound::Measure(const uint16_t* boxes, int boxCount, int keeper, int bound, const CPlainMatching& plain) {
  uint64_t everySpot = puzzle.goals.size() == 64 ? ~(uint64_t)0 : ((uint64_t)1 << puzzle.goals.size()) - 1;
  raised.clear();
  for (int x = 0; x < boxCount; x++) {
    int g = goalAt[boxes[x]];
    if (g < 0) continue;
    const CWalledSpot* part = nullptr;
    for (const CWalledSpot& candidate : walled[g])
      if (candidate.floor[keeper]) part = &candidate;
    if (!part) continue;
    uint64_t needed = everySpot & ~((uint64_t)1 << g), reached = 0;
    for (int y = 0; y < boxCount && (reached & needed) != needed; y++)
      if (y != x) reached |= Reach(*part, boxes[y], keeper);
    if ((reached & needed) != needed) raised.push_back(CRaisedCost{x, g, leave[g]});
  }
  if (raised.empty()) return bound;
  bool taken;
  if (plain.matching) {
    potentials.resize(plain.matching->ExportedPotentials());
    rows.resize(boxCount);
    plain.matching->Export(plain.moved, plain.at, potentials.data(), rows.data());
    taken = matching->Import(boxes, keeper, potentials.data(), rows.data());
  } else {
    taken = matching->Import(boxes, keeper, plain.potentials, plain.rows);
  }
  // A plain matching too dear for the short form is found anew.
  if (!taken) matching->LowerBound(boxes, keeper);
  int leaving = matching->LowerBoundRaised(raised.data(), (int)raised.size());
  return leaving == MatchingImpossible ? MatchingImpossible : std::max(bound, leaving);
}
