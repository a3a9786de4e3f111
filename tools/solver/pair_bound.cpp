#include "tools/solver/pair_bound.h"

#include <algorithm>

namespace {

const uint8_t PairFar = 0xFF;  // no pushes bring the pair onto two spots, or not known yet
// Dearer than any real assignment, so that using one shows there is none.
const int NoWay = 1 << 20;

}  // namespace

CPairBound::CPairBound(const CPuzzle& puzzle, CMemoryBudget& budget)
    : puzzle(puzzle),
      budget(budget),
      distance(puzzle),
      boxRank(PuzzleCells, -1),
      keeperRank(PuzzleCells, -1),
      boxCells(0),
      keeperCells(0),
      tableBytes(0),
      seen(PuzzleCells, 0),
      stamp(0) {
  if (puzzle.Surplus() != 0 || puzzle.boxes.size() < 2) return;
  std::vector<bool> floor = KeeperFloor(puzzle);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    keeperRank[cell] = keeperCells++;
    if (puzzle.live[cell]) boxRank[cell] = boxCells++;
  }
  size_t entries = (size_t)boxCells * (boxCells - 1) / 2 * keeperCells;
  // The table, and for a while a bit an entry while it is filled.
  if (!budget.Take(entries + entries / 8)) return;
  tableBytes = entries;
  pushes.assign(entries, PairFar);
  pairRow.resize(boxCells);
  for (int high = 0; high < boxCells; high++) pairRow[high] = (size_t)high * (high - 1) / 2 * keeperCells;
  // A box the matching could give no spot makes the position dead before.
  nearestFromSide.assign((size_t)PuzzleCells * CSidedDistance::Parts, NoWay);
  for (int side = 0; side < (int)nearestFromSide.size(); side++)
    for (int g = 0; g < (int)puzzle.goals.size(); g++) {
      uint16_t d = distance.PushesFrom(g, side);
      if (d != PuzzleFar) nearestFromSide[side] = std::min(nearestFromSide[side], (int)d);
    }
  Measure();
  budget.Give(entries / 8);
}

CPairBound::~CPairBound() { budget.Give(tableBytes); }

size_t CPairBound::PairIndex(int a, int b) const {
  int low = std::min(boxRank[a], boxRank[b]), high = std::max(boxRank[a], boxRank[b]);
  return pairRow[high] + (size_t)low * keeperCells;
}

// The cells the keeper can walk to from `from` with boxes at a and b alone,
// left in queue; returns their count.
int CPairBound::Flood(int a, int b, int from) {
  stamp++;
  queue.assign(1, from);
  seen[from] = stamp;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (seen[next] == stamp || puzzle.wall[next] || next == a || next == b) continue;
      seen[next] = stamp;
      queue.push_back(next);
    }
  return (int)queue.size();
}

// Breadth first from every pair of spots, the keeper anywhere: each pull
// takes the keeper back a step and the box after it. The pushes of a pair
// are the same wherever the keeper stands in one part of the floor.
void CPairBound::Measure() {
  std::vector<int> open;  // a, b, keeper
  auto reach = [&](int a, int b, int keeper, uint8_t count) {
    uint8_t& known = pushes[PairIndex(a, b) + keeperRank[keeper]];
    if (known != PairFar) return;
    known = count;
    open.insert(open.end(), {a, b, keeper});
  };
  for (size_t i = 0; i < puzzle.goals.size(); i++)
    for (size_t j = i + 1; j < puzzle.goals.size(); j++) {
      int a = puzzle.goals[i], b = puzzle.goals[j];
      if (boxRank[a] < 0 || boxRank[b] < 0) continue;
      for (int cell = 0; cell < PuzzleCells; cell++)
        if (keeperRank[cell] >= 0 && cell != a && cell != b) reach(a, b, cell, 0);
    }
  // The parts of the floor round each pair that have been pulled from.
  std::vector<bool> pulled(pushes.size(), false);
  std::vector<int> region;
  for (size_t head = 0; head < open.size(); head += 3) {
    int a = open[head], b = open[head + 1], keeper = open[head + 2];
    size_t pair = PairIndex(a, b);
    if (pulled[pair + keeperRank[keeper]]) continue;
    // Met first by the fewest pulls: the whole part of the floor takes them.
    uint8_t count = pushes[pair + keeperRank[keeper]];
    Flood(a, b, keeper);
    region.swap(queue);
    for (int cell : region) {
      pulled[pair + keeperRank[cell]] = true;
      pushes[pair + keeperRank[cell]] = count;
    }
    if (count + 1 >= PairFar) continue;
    for (int box : {a, b}) {
      int other = box == a ? b : a;
      for (int step : PuzzleSteps) {
        int to = box + step, behind = to + step;
        if (seen[to] != stamp || puzzle.wall[behind] || behind == other || boxRank[to] < 0 || keeperRank[behind] < 0)
          continue;
        reach(to, other, behind, (uint8_t)(count + 1));
      }
    }
  }
}

int CPairBound::Raise(const uint16_t* boxes, int boxCount, int keeper, int bound) {
  if (pushes.empty() || bound <= 0 || keeperRank[keeper] < 0) return bound;
  int alone = 0;
  nearest.resize(boxCount);
  for (int b = 0; b < boxCount; b++) {
    nearest[b] = nearestFromSide[distance.Side(boxes[b], keeper)];
    alone += nearest[b];
  }
  // The pair that needs the most pushes more than its boxes alone.
  int rank = keeperRank[keeper], gain = 0;
  for (int a = 0; a < boxCount; a++) {
    if (boxRank[boxes[a]] < 0) continue;
    for (int b = a + 1; b < boxCount; b++) {
      if (boxRank[boxes[b]] < 0) continue;
      int together = pushes[PairIndex(boxes[a], boxes[b]) + rank];
      if (together == PairFar) return MatchingImpossible;
      gain = std::max(gain, together - nearest[a] - nearest[b]);
    }
  }
  return std::max(bound, alone + gain);
}
