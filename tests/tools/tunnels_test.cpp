#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/tunnels.h"

namespace {

// Two tunnels between two rooms, the lower one with a spot inside.
const char* const TunnelLevel =
    "##############\n"
    "#    #####   #\n"
    "#@           #\n"
    "#    #####   #\n"
    "# $    .     #\n"
    "#    #####   #\n"
    "##############\n";

// The puzzle's cell of a column and row of TunnelLevel, which the level
// builder moves to the middle of the grid.
int Cell(const CPuzzle& puzzle, int x, int y) { return puzzle.keeper + (x - 1) + (y - 2) * PuzzleWidth; }

struct CTunnelCase {
  const char* name;
  int fromX, fromY, toX, toY;
  std::vector<int> boxesOnRow;  // columns of other boxes, on the pushed box's row
  int stopX;                    // the column the box stops in, on row toY, or TunnelShut
};

class TunnelTest : public testing::TestWithParam<CTunnelCase> {};

TEST_P(TunnelTest, BoxPushedOnWhileTheKeeperFollowsItInTheTunnel) {
  const CTunnelCase& c = GetParam();
  CPuzzle puzzle;
  PuzzleFromText(TunnelLevel, puzzle);
  std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
  blocked[Cell(puzzle, c.fromX, c.fromY)] = 1;
  for (int x : c.boxesOnRow) blocked[Cell(puzzle, x, c.fromY)] = 1;
  int stop =
      CTunnels(puzzle).PushedOn(Cell(puzzle, c.fromX, c.fromY), Cell(puzzle, c.toX, c.toY), blocked.data());
  EXPECT_EQ(stop, c.stopX == TunnelShut ? TunnelShut : Cell(puzzle, c.stopX, c.toY));
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, TunnelTest,
    testing::Values(CTunnelCase{"IntoTheTunnelFromTheRoom", 4, 2, 5, 2, {}, 5},
                    CTunnelCase{"OnToTheTunnelsEnd", 5, 2, 6, 2, {}, 9},
                    CTunnelCase{"BackTheOtherWay", 9, 2, 8, 2, {}, 5},
                    CTunnelCase{"OutOfTheTunnel", 8, 2, 9, 2, {}, 9},
                    CTunnelCase{"StopsOnTheSpot", 5, 4, 6, 4, {}, 7},
                    CTunnelCase{"BoxAheadInTheTunnel", 5, 2, 6, 2, {9}, TunnelShut},
                    CTunnelCase{"BoxBeyondTheTunnel", 5, 2, 6, 2, {10}, 9},
                    CTunnelCase{"DownOutOfTheRoom", 2, 2, 2, 3, {}, 2}),
    [](const testing::TestParamInfo<CTunnelCase>& info) { return std::string(info.param.name); });

// With a box to spare, a box may stay in a tunnel for good.
TEST(Tunnel, SpareBoxMayStayInside) {
  CPuzzle puzzle;
  PuzzleFromText(std::string(TunnelLevel).replace(16, 1, "$"), puzzle);
  ASSERT_EQ(puzzle.Surplus(), 1);
  std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
  EXPECT_EQ(CTunnels(puzzle).PushedOn(Cell(puzzle, 5, 2), Cell(puzzle, 6, 2), blocked.data()), Cell(puzzle, 6, 2));
}

}  // namespace

// The keeper in a tunnel behind a box may have nothing else to push.
TEST(Tunnel, KeeperBehindABoxWithNothingElseToPush) {
  CPuzzle puzzle;
  PuzzleFromText(
      "#########\n"
      "#   $   #\n"
      "#@      #\n"
      "#   #####\n"
      "#    $.#\n"
      "########\n",
      puzzle);
  const int w = PuzzleWidth, keeper = puzzle.keeper + 2 * w + 3, box = keeper + 1;  // the keeper walled in above and below
  const int other = puzzle.keeper - w + 3;
  for (bool otherThere : {true, false}) {
    std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
    blocked[box] = 1;
    blocked[other] = otherThere;
    std::vector<uint32_t> region(PuzzleCells, 0);
    std::vector<int> queue(1, keeper);
    region[keeper] = 1;
    for (size_t head = 0; head < queue.size(); head++)
      for (int step : PuzzleSteps)
        if (!blocked[queue[head] + step] && !region[queue[head] + step]) {
          region[queue[head] + step] = 1;
          queue.push_back(queue[head] + step);
        }
    std::vector<uint16_t> boxes = {(uint16_t)(box - 1), (uint16_t)other};  // the first as before the push
    EXPECT_EQ(CTunnels(puzzle).OnlyPush(blocked.data(), region.data(), 1, boxes.data(), otherThere ? 2 : 1, 0, box, 1),
              !otherThere);
  }
}
