#include "tools/solver/group_bound.h"

#include <algorithm>

namespace {

const uint8_t GroupFar = 0xFF;  // no pushes bring the group onto spots, or not known yet
// The largest groups, and the most their table may take: filling 8 MiB
// takes about a third of a second.
const int GroupLargest = 3;
const size_t GroupTableBytes = (size_t)8 << 20;
// Dearer than any real assignment, so that using one shows there is none.
const int NoWay = 1 << 20;

}  // namespace

CGroupBound::CGroupBound(const CPuzzle& puzzle, CMemoryBudget& budget)
    : puzzle(puzzle),
      budget(budget),
      distance(puzzle),
      boxRank(PuzzleCells, -1),
      keeperRank(PuzzleCells, -1),
      boxCells(0),
      keeperCells(0),
      tableBytes(0),
      groupSize(0),
      seen(PuzzleCells, 0),
      stamp(0) {
  if (puzzle.Surplus() != 0 || puzzle.boxes.size() < 2) return;
  std::vector<bool> floor = KeeperFloor(puzzle);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    keeperRank[cell] = keeperCells++;
    if (puzzle.live[cell]) boxRank[cell] = boxCells++;
  }
  // Groups of three where their table fits, else pairs; a level of two
  // boxes has pairs only.
  for (groupSize = std::min(GroupLargest, (int)puzzle.boxes.size()); groupSize >= 2; groupSize--) {
    size_t groups = 1;
    for (int k = 0; k < groupSize; k++) groups = groups * (boxCells - k) / (k + 1);
    size_t entries = groups * keeperCells;
    if (boxCells >= groupSize && entries <= GroupTableBytes && budget.Take(entries + entries / 8)) {
      tableBytes = entries;
      break;
    }
  }
  if (groupSize < 2) return;
  pushes.assign(tableBytes, GroupFar);
  // choose[k][r]: r over k+1, times the keeper's cells.
  for (int k = 0; k < groupSize; k++) {
    choose[k].assign(boxCells, 0);
    for (int r = 0; r < boxCells; r++) {
      size_t c = 1;
      for (int i = 0; i <= k; i++) c = c * (r - i) / (i + 1);
      choose[k][r] = c * keeperCells;
    }
  }
  // A box the matching could give no spot makes the position dead before.
  nearestFromSide.assign((size_t)PuzzleCells * CSidedDistance::Parts, NoWay);
  for (int side = 0; side < (int)nearestFromSide.size(); side++)
    for (int g = 0; g < (int)puzzle.goals.size(); g++) {
      uint16_t d = distance.PushesFrom(g, side);
      if (d != PuzzleFar) nearestFromSide[side] = std::min(nearestFromSide[side], (int)d);
    }
  Measure();
  budget.Give(tableBytes / 8);
}

CGroupBound::~CGroupBound() { budget.Give(tableBytes); }

// The first entry of the group of boxes at these cells, ascending.
size_t CGroupBound::GroupIndex(const int* cells) const {
  size_t index = 0;
  for (int k = 0; k < groupSize; k++) index += choose[k][boxRank[cells[k]]];
  return index;
}

// The cells the keeper can walk to from `from` with the group's boxes
// alone, left in queue; `seen` marks them with stamp.
void CGroupBound::Flood(const int* cells, int from) {
  stamp++;
  for (int k = 0; k < groupSize; k++) seen[cells[k]] = stamp;
  queue.assign(1, from);
  seen[from] = stamp;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (seen[next] == stamp || puzzle.wall[next]) continue;
      seen[next] = stamp;
      queue.push_back(next);
    }
  // The boxes' cells are not the keeper's.
  for (int k = 0; k < groupSize; k++) seen[cells[k]] = 0;
}

// Breadth first from every group of spots, the keeper anywhere: each pull
// takes the keeper back a step and the box after it. The pushes of a group
// are the same wherever the keeper stands in one part of the floor.
void CGroupBound::Measure() {
  const int width = GroupLargest + 1;  // the boxes' cells ascending, then the keeper's
  std::vector<int> open;
  auto reach = [&](const int* cells, int keeper, uint8_t count) {
    uint8_t& known = pushes[GroupIndex(cells) + keeperRank[keeper]];
    if (known != GroupFar) return;
    known = count;
    open.insert(open.end(), cells, cells + GroupLargest);
    open.push_back(keeper);
  };
  std::vector<int> spots;
  for (int goal : puzzle.goals)
    if (boxRank[goal] >= 0) spots.push_back(goal);
  std::sort(spots.begin(), spots.end());
  // Every group of spots, by a mask over them.
  int cells[GroupLargest] = {};
  std::vector<int> pick(groupSize);
  for (int k = 0; k < groupSize; k++) pick[k] = k;
  while (groupSize <= (int)spots.size()) {
    for (int k = 0; k < groupSize; k++) cells[k] = spots[pick[k]];
    for (int cell = 0; cell < PuzzleCells; cell++)
      if (keeperRank[cell] >= 0 && std::find(cells, cells + groupSize, cell) == cells + groupSize)
        reach(cells, cell, 0);
    int k = groupSize - 1;
    while (k >= 0 && pick[k] == (int)spots.size() - groupSize + k) k--;
    if (k < 0) break;
    pick[k]++;
    for (int j = k + 1; j < groupSize; j++) pick[j] = pick[j - 1] + 1;
  }
  // The parts of the floor round each group that have been pulled from.
  std::vector<bool> pulled(pushes.size(), false);
  std::vector<int> region;
  for (size_t head = 0; head < open.size(); head += width) {
    const int* group = &open[head];
    int keeper = open[head + GroupLargest];
    size_t index = GroupIndex(group);
    if (pulled[index + keeperRank[keeper]]) continue;
    // Met first by the fewest pulls: the whole part of the floor takes them.
    uint8_t count = pushes[index + keeperRank[keeper]];
    Flood(group, keeper);
    region.swap(queue);
    for (int cell : region) {
      pulled[index + keeperRank[cell]] = true;
      pushes[index + keeperRank[cell]] = count;
    }
    if (count + 1 >= GroupFar) continue;
    for (int k = 0; k < groupSize; k++) {
      for (int step : PuzzleSteps) {
        int box = open[head + k], to = box + step, behind = to + step;
        if (seen[to] != stamp || puzzle.wall[behind] || keeperRank[behind] < 0 || boxRank[to] < 0) continue;
        bool free = true;
        for (int j = 0; j < groupSize; j++) free = free && open[head + j] != behind;
        if (!free) continue;
        // The moved box slides into its place among the others.
        for (int j = 0; j < groupSize; j++) cells[j] = j == k ? to : open[head + j];
        for (int j = k; j > 0 && cells[j] < cells[j - 1]; j--) std::swap(cells[j], cells[j - 1]);
        for (int j = k; j + 1 < groupSize && cells[j] > cells[j + 1]; j++) std::swap(cells[j], cells[j + 1]);
        reach(cells, behind, (uint8_t)(count + 1));
      }
    }
  }
}

int CGroupBound::Raise(const uint16_t* boxes, int boxCount, int keeper, int bound) {
  if (pushes.empty() || bound <= 0 || keeperRank[keeper] < 0) return bound;
  // The boxes a group can hold, each with its parts of a group's index and
  // its nearest spot, looked up once rather than for every group.
  size_t rank = keeperRank[keeper];
  int alone = 0, count = 0;
  for (int k = 0; k < groupSize; k++) offsets[k].resize(boxCount);
  nearest.resize(boxCount);
  for (int b = 0; b < boxCount; b++) {
    int near = nearestFromSide[distance.Side(boxes[b], keeper)];
    alone += near;
    int at = boxRank[boxes[b]];
    if (at < 0) continue;
    for (int k = 0; k < groupSize; k++) offsets[k][count] = choose[k][at];
    nearest[count++] = near;
  }
  // The group that needs the most pushes more than its boxes alone; the
  // boxes come ascending, as a group's cells are kept. A group that can
  // reach no spots shows as the highest pushes there are.
  const uint8_t* table = pushes.data();
  int gain = 0, highest = 0;
  for (int a = 0; a < count; a++) {
    size_t first = offsets[0][a] + rank;
    for (int b = a + 1; b < count; b++) {
      size_t second = first + offsets[1][b];
      int pair = nearest[a] + nearest[b];
      if (groupSize == 2) {
        highest = std::max(highest, (int)table[second]);
        gain = std::max(gain, table[second] - pair);
        continue;
      }
      for (int c = b + 1; c < count; c++) {
        int together = table[second + offsets[2][c]];
        highest = std::max(highest, together);
        gain = std::max(gain, together - pair - nearest[c]);
      }
    }
  }
  return highest == GroupFar ? MatchingImpossible : std::max(bound, alone + gain);
}
