#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/corral_deadlock.h"

namespace {

struct CCorralCase {
  const char* name;
  const char* level;
};

class CorralDeadlockTest : public testing::TestWithParam<CCorralCase> {};

// Over the positions the pushes reach from the start, each group of boxes
// judged is shut: with those boxes alone on the level the keeper walks to
// every other box, and the lowest cell he reaches is the one judged with it.
TEST_P(CorralDeadlockTest, JudgedGroupAsAPlainFloodFindsIt) {
  const size_t MostPositions = 2000;
  CPuzzle puzzle;
  PuzzleFromText(GetParam().level, puzzle);
  CMemoryBudget budget((size_t)64 << 20);
  CCorralDeadlock corrals(puzzle, budget, 10);
  typedef std::vector<int> CPosition;  // the boxes ascending, the keeper's cell, the box pushed last
  CPosition start(puzzle.boxes);
  start.push_back(puzzle.keeper);
  start.push_back(puzzle.boxes[0]);
  std::set<CPosition> known{start};
  std::vector<CPosition> waiting(1, start);
  int groupsJudged = 0;
  std::vector<uint32_t> region(PuzzleCells, 0), alone(PuzzleCells, 0);
  std::vector<int> queue(PuzzleCells);
  uint32_t stamp = 0;
  int count = 0;
  for (size_t next = 0; next < waiting.size() && known.size() < MostPositions; next++) {
    CPosition position = waiting[next];
    int boxCount = (int)position.size() - 2, keeper = position[boxCount];
    std::vector<uint16_t> boxes(position.begin(), position.begin() + boxCount);
    std::vector<uint8_t> board(PuzzleCells, 0), blocked(puzzle.wall, puzzle.wall + PuzzleCells);
    for (uint16_t cell : boxes) board[cell] = blocked[cell] = 1;
    FloodKeeper(keeper, blocked.data(), region.data(), ++stamp, queue.data(), count);
    uint32_t regionStamp = stamp;
    corrals.IsDeadlock(board.data(), region.data(), regionStamp, boxes.data(), boxCount, keeper, position.back());
    const std::vector<uint16_t>& group = corrals.JudgedGroup();
    if (!group.empty()) {
      groupsJudged++;
      std::vector<uint8_t> groupBlocked(puzzle.wall, puzzle.wall + PuzzleCells);
      for (uint16_t cell : group) groupBlocked[cell] = 1;
      int lowest = FloodKeeper(keeper, groupBlocked.data(), alone.data(), ++stamp, queue.data(), count);
      EXPECT_EQ(corrals.JudgedLowest(), lowest);
      for (uint16_t cell : boxes)
        EXPECT_TRUE(groupBlocked[cell] || alone[cell] == stamp) << "box " << cell << " shut off";
    }
    for (int i = 0; i < boxCount; i++)
      for (int step : PuzzleSteps) {
        int from = boxes[i], to = from + step;
        if (region[from - step] != regionStamp || blocked[to]) continue;
        CPosition pushed(boxes.begin(), boxes.end());
        pushed[i] = to;
        std::sort(pushed.begin(), pushed.end());
        pushed.push_back(from);
        pushed.push_back(to);
        if (known.insert(pushed).second) waiting.push_back(pushed);
      }
  }
  EXPECT_GT(groupsJudged, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CorralDeadlockTest,
    testing::Values(
        // A room of spots behind a row of boxes, with more boxes in it.
        CCorralCase{"RoomBehindBoxes",
                    "#########\n"
                    "#  #    #\n"
                    "# $$$$$ #\n"
                    "#@  .$. #\n"
                    "#   ..  #\n"
                    "#########\n"},
        // Rooms joined by doorways, which boxes shut and open again.
        CCorralCase{"Doorways",
                    "##########\n"
                    "#  #   # #\n"
                    "# $  $ $ #\n"
                    "#  #@ $# #\n"
                    "## ### ###\n"
                    "#  $ .  .#\n"
                    "# .#.  #.#\n"
                    "##########\n"}),
    [](const testing::TestParamInfo<CCorralCase>& info) { return std::string(info.param.name); });

}  // namespace
