#include <algorithm>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/box_path.h"
#include "world/moves.h"

namespace {

// The lowest cell the keeper walks to from `from`, the box on `box`.
int Lowest(const std::vector<uint8_t>& blocked, int box, int from, std::vector<uint8_t>* seen = nullptr) {
  std::vector<uint8_t> mark(PuzzleCells, 0);
  std::vector<int> queue(1, from);
  mark[from] = 1;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (blocked[next] || next == box || mark[next]) continue;
      mark[next] = 1;
      queue.push_back(next);
    }
  if (seen) seen->swap(mark);
  return *std::min_element(queue.begin(), queue.end());
}

// The fewest pushes, by breadth-first search over the box's cell and the
// keeper's region flooded afresh after every push, that bring the box to
// each cell with the keeper's region ending at each lowest cell.
std::map<std::pair<int, int>, int> PlainPushes(const std::vector<uint8_t>& blocked, int box, int keeper) {
  std::map<std::pair<int, int>, int> pushes;
  std::queue<std::pair<int, int>> open;  // the box's cell, the keeper's
  auto reach = [&](int cell, int at, int count) {
    std::pair<int, int> position(cell, Lowest(blocked, cell, at));
    if (pushes.count(position)) return;
    pushes[position] = count;
    open.push({cell, at});
  };
  reach(box, keeper, 0);
  while (!open.empty()) {
    std::pair<int, int> now = open.front();
    open.pop();
    int count = pushes[{now.first, Lowest(blocked, now.first, now.second)}];
    std::vector<uint8_t> seen;
    Lowest(blocked, now.first, now.second, &seen);
    for (int step : PuzzleSteps)
      if (seen[now.first - step] && !blocked[now.first + step]) reach(now.first + step, now.first, count + 1);
  }
  return pushes;
}

// Small rooms where the keeper's ways round the box matter: a pillar to
// walk round, a corridor he cannot get past the box in, two rooms joined by
// two doors, other boxes in the way.
const char* const PathLevels[] = {
    "#######\n#     #\n# #$# #\n#  @  #\n#  .  #\n#######\n",
    "##########\n#@ $  $ .#\n##### ####\n    # #\n    #.#\n    ###\n",
    "#########\n#   #   #\n# $   $ #\n#@  #  .#\n### # ###\n#  .  $ #\n#########\n",
    "########\n#  $ $ #\n# #$ # #\n# .@ . #\n##  $ ##\n #.   #\n ######\n",
};

// Where the pushes take the box, each push made from a cell the keeper
// walks to; -1 when one cannot be made.
int PlayedTo(const std::vector<uint8_t>& blocked, int box, int keeper, const std::vector<uint16_t>& pushes) {
  int cell = box;
  for (uint16_t push : pushes) {
    int from = push / 4, step = PuzzleSteps[push % 4];
    std::vector<uint8_t> seen;
    Lowest(blocked, cell, keeper, &seen);
    if (from != cell || !seen[from - step] || blocked[from + step]) return -1;
    keeper = from;
    cell = from + step;
  }
  return cell;
}

class BoxPathTest : public testing::TestWithParam<const char*> {};

// The shortcut through the blocks of the floor finds the same fewest pushes
// as a search that floods the keeper's region after each push, for every
// box, target and region the keeper ends in; and its pushes can be played.
TEST_P(BoxPathTest, FindsTheFewestPushesOfAPlainSearch) {
  CPuzzle puzzle;
  PuzzleFromText(GetParam(), puzzle);
  CBoxPath path;
  std::vector<uint16_t> pushes;
  int compared = 0;
  for (int box : puzzle.boxes) {
    std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
    for (int other : puzzle.boxes) blocked[other] = other != box;
    std::map<std::pair<int, int>, int> plain = PlainPushes(blocked, box, puzzle.keeper);
    for (int target = 0; target < PuzzleCells; target++) {
      if (blocked[target]) continue;
      int fewest = BoxPathNone;
      for (const auto& reached : plain)
        if (reached.first.first == target && (fewest == BoxPathNone || reached.second < fewest)) fewest = reached.second;
      EXPECT_EQ(path.Find(blocked.data(), box, puzzle.keeper, target, BoxPathNone, PuzzleCells, pushes), fewest)
          << "box " << box << " to " << target;
      if (fewest > 0) {
        EXPECT_EQ(PlayedTo(blocked, box, puzzle.keeper, pushes), target) << "box " << box << " to " << target;
        // The search stops at the target as soon as a push reaches it, within the pushes allowed.
        EXPECT_EQ(path.Find(blocked.data(), box, puzzle.keeper, target, BoxPathNone, fewest, pushes), fewest);
        EXPECT_EQ(path.Find(blocked.data(), box, puzzle.keeper, target, BoxPathNone, fewest - 1, pushes), BoxPathNone);
      }
      compared += fewest > 0;
    }
    for (const auto& reached : plain) {
      int target = reached.first.first, after = reached.first.second;
      if (target == box) continue;  // no pushes to make
      ASSERT_EQ(path.Find(blocked.data(), box, puzzle.keeper, target, after, PuzzleCells, pushes), reached.second)
          << "box " << box << " to " << target << " keeper at " << after;
      EXPECT_EQ(PlayedTo(blocked, box, puzzle.keeper, pushes), target);
      EXPECT_EQ(Lowest(blocked, target, pushes.back() / 4), after);
    }
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, BoxPathTest, testing::ValuesIn(PathLevels),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return "Room" + std::to_string(info.index);
                         });

}  // namespace
