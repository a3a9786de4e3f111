/*
 * Tells when frozen boxes leave some empty goal that cannot be filled. The constructor marks cells
 * where one more wall would shrink a goal's reach, and CanStillFill looks further only when a
 * frozen box stands on one. PullsFor then supplies each goal's cells, found by MarkPullable
 * pulling a box backwards from the goal, and Assign matches goals to boxes. The keeper's walk and
 * movable boxes blocking each other are ignored, so true means only that nothing was ruled out.
 */
#include "tools/solver/walled_goals.h"

#include <algorithm>

namespace {

// The sets of frozen boxes whose pulls are kept, a power of two.
const size_t KeptPulls = 64;

}  // namespace

CWalledGoals::CWalledGoals(const CPuzzle& puzzle)
    : puzzle(puzzle),
      wall(puzzle.wall, puzzle.wall + PuzzleCells),
      cut(PuzzleCells, 0),
      pullable(PuzzleCells, 0),
      kept(KeptPulls),
      lastLabel(0),
      lastVisit(0) {
  std::vector<int> open;
  for (int goal : puzzle.goals) open.push_back(MarkPullable(goal, ++lastLabel));
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (wall[cell] || !puzzle.live[cell]) continue;
    wall[cell] = 1;
    for (size_t g = 0; g < puzzle.goals.size() && !cut[cell]; g++) {
      if (puzzle.goals[g] == cell) continue;
      bool own = puzzle.distance[g * PuzzleCells + cell] != PuzzleFar;  // the cell itself drops out
      // With 40 open cells, this cell among them, a harmless wall leaves 39; 38 or fewer means it
      // shut off other cells too.
      cut[cell] = MarkPullable(puzzle.goals[g], ++lastLabel) < open[g] - own;
    }
    wall[cell] = 0;
  }
}

bool CWalledGoals::CanStillFill(const std::vector<int>& frozen, const uint16_t* boxes, int boxCount) {
  if (std::none_of(frozen.begin(), frozen.end(), [this](int cell) { return cut[cell] != 0; }))
    return true;
  const CPulls& pulls = PullsFor(frozen);
  // Set only after PullsFor, which takes these same walls down again before it returns.
  for (int cell : frozen) wall[cell] = 1;
  movable.clear();
  for (int i = 0; i < boxCount; i++)
    if (!wall[boxes[i]]) movable.push_back(boxes[i]);
  for (int cell : frozen) wall[cell] = puzzle.wall[cell];
  reaches.resize(pulls.goals.size());
  bool possible = true;
  for (size_t g = 0; g < pulls.goals.size() && possible; g++) {
    const uint64_t* cells = &pulls.cells[g * CellWords];
    reaches[g].clear();
    for (int b = 0; b < (int)movable.size(); b++)
      if (cells[movable[b] / 64] >> (movable[b] % 64) & 1) reaches[g].push_back(b);
    possible = !reaches[g].empty();
  }
  goalOfBox.assign(movable.size(), -1);
  if (lastVisit > 0xF0000000u) {
    visited.assign(visited.size(), 0);
    lastVisit = 0;
  }
  visited.resize(movable.size(), 0);
  for (size_t g = 0; g < pulls.goals.size() && possible; g++) possible = Assign((int)g, ++lastVisit);
  return possible;
}

const CWalledGoals::CPulls& CWalledGoals::PullsFor(const std::vector<int>& frozen) {
  uint64_t hash = frozen.size();
  for (int cell : frozen) hash = (hash ^ (uint64_t)cell) * 0x9E3779B97F4A7C15ull;
  CPulls& pulls = kept[(hash >> 40) & (KeptPulls - 1)];
  // The whole set is compared, so two sets that hash to one slot replace each other but are never
  // confused.
  if (pulls.frozen.size() == frozen.size() && std::equal(frozen.begin(), frozen.end(), pulls.frozen.begin()))
    return pulls;
  pulls.frozen.assign(frozen.begin(), frozen.end());
  for (int cell : frozen) wall[cell] = 1;
  pulls.goals.clear();
  for (int goal : puzzle.goals)
    if (!wall[goal]) pulls.goals.push_back(goal);
  pulls.cells.assign(pulls.goals.size() * CellWords, 0);
  for (size_t g = 0; g < pulls.goals.size(); g++) {
    if (lastLabel > 0xF0000000u) {  // labels would soon wrap round
      std::fill(pullable.begin(), pullable.end(), 0);
      lastLabel = 0;
    }
    // Leaves the cells it reached in queue, and they become the goal's bits: cell 130 is bit 2 of
    // word 2.
    MarkPullable(pulls.goals[g], ++lastLabel);
    uint64_t* cells = &pulls.cells[g * CellWords];
    for (int cell : queue) cells[cell / 64] |= (uint64_t)1 << (cell % 64);
  }
  for (int cell : frozen) wall[cell] = puzzle.wall[cell];
  return pulls;
}

// Pulls a box back from the goal around the walls alone; how many cells it
// can be pulled to.
int CWalledGoals::MarkPullable(int goal, uint32_t label) {
  queue.assign(1, goal);
  pullable[goal] = label;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int from = queue[head] - step, keeper = from - step;
      // The box is pulled into from while the keeper backs into keeper, so both must be free.
      if (wall[from] || wall[keeper] || pullable[from] == label) continue;
      pullable[from] = label;
      queue.push_back(from);
    }
  return (int)queue.size();
}

// Gives the goal a movable box, moving others along to goals they can also reach.
bool CWalledGoals::Assign(int goal, uint32_t visit) {
  for (int box : reaches[goal]) {
    if (visited[box] == visit) continue;
    visited[box] = visit;
    // If goal 0 holds box 0 but can also use box 1, goal 1 gets box 0 once goal 0 has moved to box
    // 1; the visit stamp keeps the search from trying box 0 again.
    if (goalOfBox[box] < 0 || Assign(goalOfBox[box], visit)) {
      goalOfBox[box] = goal;
      return true;
    }
  }
  return false;
}
