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

CPackingOrder::CPackingOrder(const CPuzzle& puzzle) : puzzle(puzzle) {
  // From the solved position, take out one box at a time: among those the
  // keeper can pull a step off their goal, the one he reaches soonest from
  // where he starts. The last taken out is the first to fill.
  std::vector<uint8_t> taken(PuzzleCells, 0);
  for (int goal : puzzle.goals) taken[goal] = 1;
  std::vector<int> distance;
  std::vector<int> left(puzzle.goals);
  while (!left.empty()) {
    Reach(taken, distance);
    size_t best = left.size();
    int bestDistance = 0;
    for (size_t i = 0; i < left.size(); i++)
      for (int step : PuzzleSteps) {
        int stand = left[i] + step, behind = stand + step;
        if (distance[stand] < 0 || puzzle.wall[behind] || taken[behind]) continue;
        if (best == left.size() || distance[stand] < bestDistance) {
          best = i;
          bestDistance = distance[stand];
        }
      }
    // Boxes the keeper cannot get at come out last, in any order.
    if (best == left.size()) best = 0;
    taken[left[best]] = 0;
    order.push_back(left[best]);
    left.erase(left.begin() + (long)best);
  }
  std::reverse(order.begin(), order.end());
  std::vector<int> group(puzzle.goals.size(), -1);
  for (size_t first = 0; first < order.size(); first++) {
    if (group[first] >= 0) continue;
    group[first] = (int)groups.size();
    std::vector<int> members(1, (int)first);
    for (size_t head = 0; head < members.size(); head++)
      for (size_t other = 0; other < order.size(); other++)
        if (group[other] < 0 && Apart(order[members[head]], order[other]) <= GroupReach) {
          group[other] = group[first];
          members.push_back((int)other);
        }
    std::sort(members.begin(), members.end());
    groups.emplace_back();
    for (int member : members) groups.back().push_back(order[member]);
  }
}

// The keeper's steps from his start to each cell, -1 where he cannot go,
// with the boxes not yet taken out in his way.
void CPackingOrder::Reach(const std::vector<uint8_t>& taken, std::vector<int>& distance) const {
  distance.assign(PuzzleCells, -1);
  std::vector<int> queue(1, puzzle.keeper);
  distance[puzzle.keeper] = 0;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (puzzle.wall[next] || taken[next] || distance[next] >= 0) continue;
      distance[next] = distance[queue[head]] + 1;
      queue.push_back(next);
    }
}

int CPackingOrder::Packed(const uint8_t* board) const {
  int packed = 0;
  for (const std::vector<int>& members : groups)
    for (int goal : members) {
      if (!board[goal]) break;
      packed++;
    }
  return packed;
}

void CPackingOrder::Wanted(const uint8_t* board, std::vector<int>& goals) const {
  goals.clear();
  for (const std::vector<int>& members : groups) {
    auto empty = std::find_if(members.begin(), members.end(), [board](int goal) { return !board[goal]; });
    if (empty != members.end()) goals.push_back(*empty);
  }
}
