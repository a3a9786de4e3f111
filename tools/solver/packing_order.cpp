#include "tools/solver/packing_order.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Goals this close (in steps along the grid, walls aside) fill as one group:
// a goal room or a few spots around a pillar.
const int GroupReach = 2;

int Apart(int a, int b) {
  return abs(a % PuzzleWidth - b % PuzzleWidth) + abs(a / PuzzleWidth - b / PuzzleWidth);
}

}  // namespace

CPackingOrder::CPackingOrder(const CPuzzle& puzzle)
    : puzzle(puzzle),
      blocked(puzzle.wall, puzzle.wall + PuzzleCells),
      outside(PuzzleCells, 0),
      reached(PuzzleCells, 0),
      seen(PuzzleCells * 4, 0),
      stamp(0),
      queue(PuzzleCells),
      came(PuzzleCells * 4, 0) {
  // A box is out once it stands where a box starts off the goals: pulled
  // only to the floor off them it may still stand in a pocket of the room.
  // Without such starts, off the goals is out.
  for (int box : puzzle.boxes) outside[box] = !puzzle.goal[box];
  if (std::find(outside.begin(), outside.end(), 1) == outside.end())
    for (int cell = 0; cell < PuzzleCells; cell++) outside[cell] = !puzzle.wall[cell] && !puzzle.goal[cell];
  // From the solved position, take out one box at a time, the one that
  // comes out by the fewest pulls. It waits for no box taken out before it
  // that is off its way out, as long as it still comes out past all those.
  for (int goal : puzzle.goals) blocked[goal] = 1;
  std::vector<int> left(puzzle.goals), removed, path;
  std::vector<std::vector<int>> before;  // by removal: those taken out before that wait for it
  std::vector<uint8_t> onPath(PuzzleCells, 0);
  while (!left.empty()) {
    size_t best = left.size();
    int bestPulls = 0;
    for (size_t i = 0; i < left.size(); i++) {
      blocked[left[i]] = 0;
      int pulls = PullsOut(left[i], nullptr);
      blocked[left[i]] = 1;
      if (pulls >= 0 && (best == left.size() || pulls < bestPulls)) {
        best = i;
        bestPulls = pulls;
      }
    }
    // Boxes that never come out come out last, in any order.
    if (best == left.size()) best = 0;
    int box = left[best];
    left.erase(left.begin() + (long)best);
    blocked[box] = 0;
    before.emplace_back();
    if (PullsOut(box, &path) >= 0) {
      for (int cell : path) onPath[cell] = 1;
      for (size_t r = 0; r < removed.size(); r++) {
        if (onPath[removed[r]]) before.back().push_back((int)r);
        blocked[removed[r]] = !onPath[removed[r]];
      }
      for (int cell : path) onPath[cell] = 0;
      // Those taken out first stand nearest the entrances.
      for (size_t r = 0; r < removed.size() && PullsOut(box, nullptr) < 0; r++)
        if (blocked[removed[r]]) {
          blocked[removed[r]] = 0;
          before.back().push_back((int)r);
        }
      for (int cell : removed) blocked[cell] = 0;
    }
    removed.push_back(box);
  }
  size_t n = removed.size();
  order.assign(removed.rbegin(), removed.rend());
  waitsFor.assign(n, std::vector<int>());
  for (size_t r = 0; r < n; r++)
    for (int earlier : before[r]) waitsFor[n - 1 - earlier].push_back((int)(n - 1 - r));
  inPlan.assign(n, 0);
  std::vector<int> group(n, -1);
  for (size_t first = 0; first < n; first++) {
    if (group[first] >= 0) continue;
    group[first] = (int)groups.size();
    std::vector<int> members(1, (int)first);
    for (size_t head = 0; head < members.size(); head++)
      for (size_t other = 0; other < n; other++)
        if (group[other] < 0 && Apart(order[members[head]], order[other]) <= GroupReach) {
          group[other] = group[first];
          members.push_back((int)other);
        }
    std::sort(members.begin(), members.end());
    groupPlaces.push_back(members);
    groups.emplace_back();
    for (int member : members) groups.back().push_back(order[member]);
  }
}

// The fewest pulls that bring the box on `box` out of the goals, the keeper
// coming from his start, the boxes that blocked marks standing still; -1
// when no pulls do. With path, the cells the box and the keeper pass
// through on the way.
int CPackingOrder::PullsOut(int box, std::vector<int>* path) {
  if (stamp > 0xFFFFFF00u) {
    std::fill(reached.begin(), reached.end(), 0);
    std::fill(seen.begin(), seen.end(), 0);
    stamp = 0;
  }
  // A node is the box's cell times 4 plus the side the keeper stands on.
  uint32_t nodeMark = ++stamp;
  int count = 0;
  blocked[box] = 1;
  FloodKeeper(puzzle.keeper, blocked.data(), reached.data(), ++stamp, queue.data(), count);
  blocked[box] = 0;
  std::vector<int> layer, next;
  for (int d = 0; d < 4; d++)
    if (reached[box + PuzzleSteps[d]] == stamp) {
      seen[box * 4 + d] = nodeMark;
      came[box * 4 + d] = -1;
      layer.push_back(box * 4 + d);
    }
  for (int pulls = 1; !layer.empty(); pulls++) {
    next.clear();
    for (int node : layer) {
      int cell = node / 4, step = PuzzleSteps[node % 4], to = cell + step, back = to + step;
      if (blocked[back]) continue;
      if (outside[to]) {
        if (path) {
          path->clear();
          for (int at = node; at >= 0; at = came[at]) {
            int atStep = PuzzleSteps[at % 4];
            path->insert(path->end(), {at / 4, at / 4 + atStep, at / 4 + 2 * atStep});
          }
        }
        return pulls;
      }
      blocked[to] = 1;
      FloodKeeper(back, blocked.data(), reached.data(), ++stamp, queue.data(), count);
      blocked[to] = 0;
      for (int d = 0; d < 4; d++) {
        int child = to * 4 + d;
        if (reached[to + PuzzleSteps[d]] != stamp || seen[child] == nodeMark) continue;
        seen[child] = nodeMark;
        came[child] = node;
        next.push_back(child);
      }
    }
    layer.swap(next);
  }
  return -1;
}

void CPackingOrder::MarkInPlan(const uint8_t* board) const {
  for (size_t place = 0; place < order.size(); place++)
    inPlan[place] = board[order[place]] && std::all_of(waitsFor[place].begin(), waitsFor[place].end(),
                                                       [this](int earlier) { return inPlan[earlier] != 0; });
}

int CPackingOrder::Packed(const uint8_t* board) const {
  MarkInPlan(board);
  return (int)std::count(inPlan.begin(), inPlan.end(), 1);
}

// Adds the group's goals ready to fill to goals, inPlan marked.
bool CPackingOrder::AddReady(const uint8_t* board, int group, std::vector<int>& goals) const {
  bool sound = true;
  for (int place : groupPlaces[group]) {
    if (board[order[place]]) {
      sound = sound && inPlan[place];
    } else if (std::all_of(waitsFor[place].begin(), waitsFor[place].end(),
                           [this](int earlier) { return inPlan[earlier] != 0; })) {
      goals.push_back(order[place]);
    }
  }
  return sound;
}

void CPackingOrder::Wanted(const uint8_t* board, std::vector<int>& goals) const {
  goals.clear();
  MarkInPlan(board);
  for (int group = 0; group < (int)groups.size(); group++) AddReady(board, group, goals);
}

bool CPackingOrder::Ready(const uint8_t* board, int group, std::vector<int>& goals) const {
  goals.clear();
  MarkInPlan(board);
  return AddReady(board, group, goals);
}
