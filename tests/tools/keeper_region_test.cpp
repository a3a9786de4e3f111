#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/keeper_region.h"

namespace {

// The lowest cell the keeper can walk to from `from`, by a plain flood.
int PlainLowest(const std::vector<uint8_t>& blocked, int from) {
  std::vector<uint8_t> seen(PuzzleCells, 0);
  std::vector<int> queue(1, from);
  seen[from] = 1;
  int lowest = from;
  for (size_t head = 0; head < queue.size(); head++) {
    lowest = std::min(lowest, queue[head]);
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (seen[next] || blocked[next]) continue;
      seen[next] = 1;
      queue.push_back(next);
    }
  }
  return lowest;
}

struct CRegionCase {
  const char* name;
  const char* level;
};

class KeeperRegionTest : public testing::TestWithParam<CRegionCase> {};

// Over the positions the pushes reach from the start, every push's child
// region is named by the same lowest cell as a plain flood of the child finds.
TEST_P(KeeperRegionTest, ChildRegionAsAPlainFloodFindsIt) {
  const size_t MostPositions = 1500;
  CPuzzle puzzle;
  PuzzleFromText(GetParam().level, puzzle);
  CKeeperRegions regions;
  typedef std::vector<int> CPosition;  // the boxes ascending, then the keeper's cell
  CPosition start(puzzle.boxes);
  start.push_back(puzzle.keeper);
  std::set<CPosition> known{start};
  std::vector<CPosition> waiting(1, start);
  int pushesTried = 0;
  for (size_t next = 0; next < waiting.size() && known.size() < MostPositions; next++) {
    CPosition position = waiting[next];
    std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
    for (size_t i = 0; i + 1 < position.size(); i++) blocked[position[i]] = 1;
    int lowest = regions.EnterParent(blocked.data(), position.back());
    ASSERT_EQ(lowest, PlainLowest(blocked, position.back()));
    for (size_t i = 0; i + 1 < position.size(); i++)
      for (int step : PuzzleSteps) {
        int from = position[i], to = from + step;
        if (regions.reached[from - step] != regions.regionStamp || blocked[to]) continue;
        blocked[from] = 0;
        blocked[to] = 1;
        std::vector<uint8_t> before = blocked;
        int child = regions.ChildLowest(blocked.data(), from, to, step);
        EXPECT_EQ(child, PlainLowest(blocked, from)) << "box " << from << " pushed to " << to;
        EXPECT_EQ(blocked, before);
        pushesTried++;
        CPosition pushed(position.begin(), position.end() - 1);
        pushed[i] = to;
        std::sort(pushed.begin(), pushed.end());
        pushed.push_back(child);
        if (known.insert(pushed).second) waiting.push_back(pushed);
        blocked[to] = 0;
        blocked[from] = 1;
      }
  }
  EXPECT_GT(pushesTried, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KeeperRegionTest,
    testing::Values(
        // Boxes round which the keeper walks either way.
        CRegionCase{"OpenRoom",
                    "#########\n"
                    "#       #\n"
                    "# $ $ $ #\n"
                    "#  @    #\n"
                    "# $ $ . #\n"
                    "#   . ..#\n"
                    "#    .  #\n"
                    "#########\n"},
        // Four rooms in a ring, each joined to the next by a doorway: a box
        // in a doorway leaves the keeper the long way round.
        CRegionCase{"RingOfRooms",
                    "#########\n"
                    "#   #   #\n"
                    "# $   $ #\n"
                    "#   #   #\n"
                    "## ### ##\n"
                    "#   #   #\n"
                    "# $ @ $ #\n"
                    "#  .#.  #\n"
                    "#########\n"},
        // Rooms joined by doorways, which a box cuts, and corners a box
        // shuts off and opens again.
        CRegionCase{"Doorways",
                    "##########\n"
                    "#  #   # #\n"
                    "# $  $   #\n"
                    "#  #@ $# #\n"
                    "## ### ###\n"
                    "#  $ .  .#\n"
                    "# .#   # #\n"
                    "##########\n"},
        // A room shut off behind a row of boxes.
        CRegionCase{"ShutRoom",
                    "########\n"
                    "#  #   #\n"
                    "# $$$$ #\n"
                    "#@  .. #\n"
                    "#   .. #\n"
                    "########\n"}),
    [](const testing::TestParamInfo<CRegionCase>& info) { return std::string(info.param.name); });

}  // namespace
