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

// Walks the positions the pushes reach from the start, up to a number of
// them: for each push, `push` gets the regions entered for the parent, the
// cells blocked after the push (to be left so), the box's cell before and
// after and the push's step, and returns the child's lowest cell. Returns
// the pushes tried.
template <typename CPush>
int WalkPushes(const CPuzzle& puzzle, CKeeperRegions& regions, const CPush& push) {
  const size_t MostPositions = 1500;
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
    EXPECT_EQ(lowest, PlainLowest(blocked, position.back()));
    for (size_t i = 0; i + 1 < position.size(); i++)
      for (int step : PuzzleSteps) {
        int from = position[i], to = from + step;
        if (regions.reached[from - step] != regions.regionStamp || blocked[to]) continue;
        blocked[from] = 0;
        blocked[to] = 1;
        int child = push(regions, blocked, from, to, step);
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
  return pushesTried;
}

const CRegionCase RegionCases[] = {
    // Boxes round which the keeper walks either way.
    {"OpenRoom",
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
    {"RingOfRooms",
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
    {"Doorways",
     "##########\n"
     "#  #   # #\n"
     "# $  $   #\n"
     "#  #@ $# #\n"
     "## ### ###\n"
     "#  $ .  .#\n"
     "# .#   # #\n"
     "##########\n"},
    // A room shut off behind a row of boxes.
    {"ShutRoom",
     "########\n"
     "#  #   #\n"
     "# $$$$ #\n"
     "#@  .. #\n"
     "#   .. #\n"
     "########\n"},
    // Long tunnels from a room into rooms the keeper may reach only
    // through them, or round the other way too.
    {"Tunnels",
     "###########\n"
     "#   #######\n"
     "# $ $     #\n"
     "#@$ ### # #\n"
     "#   ###   #\n"
     "##### #####\n"
     "#  .. .   #\n"
     "###########\n"},
};

class KeeperRegionTest : public testing::TestWithParam<CRegionCase> {};

// Over the positions the pushes reach from the start, every push's child
// region is named by the same lowest cell as a plain flood of the child finds.
TEST_P(KeeperRegionTest, ChildRegionAsAPlainFloodFindsIt) {
  CPuzzle puzzle;
  PuzzleFromText(GetParam().level, puzzle);
  CKeeperRegions regions;
  int pushesTried = WalkPushes(puzzle, regions, [&](CKeeperRegions& regions, std::vector<uint8_t>& blocked, int from,
                                                    int to, int step) {
    std::vector<uint8_t> before = blocked;
    int child = regions.ChildLowest(blocked.data(), from, to, step);
    EXPECT_EQ(child, PlainLowest(blocked, from)) << "box " << from << " pushed to " << to;
    EXPECT_EQ(blocked, before);
    return child;
  });
  EXPECT_GT(pushesTried, 100);
}

INSTANTIATE_TEST_SUITE_P(Levels, KeeperRegionTest, testing::ValuesIn(RegionCases),
                         [](const testing::TestParamInfo<CRegionCase>& info) { return std::string(info.param.name); });

// A box pushed one step from a tunnel cell and on along the tunnel leaves
// the keeper, in the region given behind it, the cells beside boxes he has
// after a plain flood, which are all that tells his pushes: the parent's
// region where the box went out of it, or where it keeps in one piece
// without the box's cell, and a flood where it would not.
TEST(KeeperRegion, RegionBehindABoxInATunnelGivesThePushesOfAPlainFlood) {
  int outOfRegion = 0, regionLess = 0, flooded = 0;
  for (const CRegionCase& c : RegionCases) {
    CPuzzle puzzle;
    PuzzleFromText(c.level, puzzle);
    CKeeperRegions regions;
    WalkPushes(puzzle, regions, [&](CKeeperRegions& regions, std::vector<uint8_t>& blocked, int from, int to,
                                    int step) {
      int across = step == 1 || step == -1 ? PuzzleWidth : 1, at = to;
      while (puzzle.wall[at - step - across] && puzzle.wall[at - step + across] && !blocked[at + step]) {
        bool parentMarked = regions.reached[at] == regions.regionStamp;
        std::vector<uint8_t> plain(PuzzleCells, 0);
        std::vector<int> queue(1, at - step);
        plain[at - step] = 1;
        for (size_t head = 0; head < queue.size(); head++)
          for (int next : PuzzleSteps)
            if (!blocked[queue[head] + next] && !plain[queue[head] + next]) {
              plain[queue[head] + next] = 1;
              queue.push_back(queue[head] + next);
            }
        regions.BehindPushedBox(blocked.data(), at, step, true, [&](const uint32_t* marks, uint32_t mark) {
          (marks != regions.reached ? flooded : parentMarked ? regionLess : outOfRegion)++;
          for (int box = 0; box < PuzzleCells; box++)
            for (int side : PuzzleSteps)
              if (blocked[box] && !puzzle.wall[box] && !(box == at && side == -step)) {
                EXPECT_EQ(marks[box + side] == mark, plain[box + side] == 1)
                    << c.name << ": box " << from << " pushed on to " << at << ", beside box " << box;
              }
          return true;
        });
        EXPECT_EQ(regions.reached[at] == regions.regionStamp, parentMarked) << "the parent's marks left as they were";
        blocked[at] = 0;  // on along the tunnel
        at += step;
        blocked[at] = 1;
      }
      blocked[at] = 0;  // back where the push left it
      blocked[to] = 1;
      return PlainLowest(blocked, from);
    });
  }
  EXPECT_GT(outOfRegion, 10);
  EXPECT_GT(regionLess, 10);
  EXPECT_GT(flooded, 10);
}

}  // namespace
