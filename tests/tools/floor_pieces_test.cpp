#include <random>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/floor_pieces.h"

namespace {

// The pieces by flooding each one in turn from a free cell not yet met.
int FloodedPieces(const CPuzzle& puzzle, const std::vector<bool>& floor, const std::vector<uint8_t>& board) {
  std::vector<uint8_t> met(PuzzleCells, 0);
  int pieces = 0;
  for (int start = 0; start < PuzzleCells; start++) {
    if (!floor[start] || board[start] || met[start]) continue;
    pieces++;
    std::vector<int> queue(1, start);
    met[start] = 1;
    for (size_t head = 0; head < queue.size(); head++)
      for (int step : PuzzleSteps) {
        int next = queue[head] + step;
        if (puzzle.wall[next] || board[next] || met[next]) continue;
        met[next] = 1;
        queue.push_back(next);
      }
  }
  return pieces;
}

// Floors with rooms, pillars, corridors and a loop round a block of wall,
// so that pieces met apart in the pass join further down.
const char* const PieceLevels[] = {
    "#########\n#   #   #\n# $   $ #\n#@  #  .#\n### # ###\n#  .  $ #\n#########\n",
    "########\n#  $ $ #\n# #$ # #\n# .@ . #\n##  $ ##\n #.   #\n ######\n",
    "#########\n#@      #\n# ##### #\n# #   # #\n# # $ # #\n# #.  # #\n# ## ## #\n#       #\n#########\n",
    "######\n#@ # #\n#  $ #\n# #  #\n#. # #\n######\n",
};

class FloorPiecesTest : public testing::TestWithParam<const char*> {};

// Counting in one pass finds as many pieces as flooding them, with boxes
// scattered thinly and thickly over the floor.
TEST_P(FloorPiecesTest, CountsAsManyPiecesAsFloodingThem) {
  CPuzzle puzzle;
  PuzzleFromText(GetParam(), puzzle);
  std::vector<bool> floor = KeeperFloor(puzzle);
  std::vector<int> cells;
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (floor[cell]) cells.push_back(cell);
  CFloorPieces pieces(cells);
  std::mt19937 random(16);
  int most = 0;
  for (int tried = 0; tried < 600; tried++) {
    std::vector<uint8_t> board(PuzzleCells, 0);
    int boxes = 1 + tried % 8;
    for (int i = 0; i < boxes; i++) board[cells[random() % cells.size()]] = 1;
    int flooded = FloodedPieces(puzzle, floor, board);
    ASSERT_EQ(pieces.Count(board.data()), flooded);
    most = std::max(most, flooded);
  }
  EXPECT_GT(most, 2);
}

INSTANTIATE_TEST_SUITE_P(Rooms, FloorPiecesTest, testing::ValuesIn(PieceLevels),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return "Room" + std::to_string(info.index);
                         });

}  // namespace
