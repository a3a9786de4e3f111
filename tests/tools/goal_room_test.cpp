#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/goal_room.h"

namespace {

// A dead end of three spots below a room.
const char* const RoomLevel =
    "#######\n"
    "#@    #\n"
    "# $$$ #\n"
    "#     #\n"
    "##.####\n"
    " #.#\n"
    " #.#\n"
    " ###\n";

// The puzzle's cell of a column and row of RoomLevel, which the level
// builder moves to the middle of the grid.
int Cell(const CPuzzle& puzzle, int x, int y) { return puzzle.keeper + (x - 1) + (y - 1) * PuzzleWidth; }

struct CRoomCase {
  const char* name;
  std::vector<int> filledRows;  // rows of the spots with boxes
  int fromY, toY;               // the push, down column 2
  int goalY;                    // the spot the box goes on to, or GoalRoomNone
};

class GoalRoomTest : public testing::TestWithParam<CRoomCase> {};

TEST_P(GoalRoomTest, BoxAtTheEdgeGoesOnToTheNextSpotInOrder) {
  const CRoomCase& c = GetParam();
  CPuzzle puzzle;
  PuzzleFromText(RoomLevel, puzzle);
  std::vector<uint8_t> board(PuzzleCells, 0);
  for (int y : c.filledRows) board[Cell(puzzle, 2, y)] = 1;
  board[Cell(puzzle, 2, c.fromY)] = 1;
  int goal = CGoalRooms(puzzle).NextGoal(board.data(), Cell(puzzle, 2, c.fromY), Cell(puzzle, 2, c.toY));
  EXPECT_EQ(goal, c.goalY == GoalRoomNone ? GoalRoomNone : Cell(puzzle, 2, c.goalY));
}

INSTANTIATE_TEST_SUITE_P(Pushes, GoalRoomTest,
                         testing::Values(CRoomCase{"EmptyRoomFillsFromTheEnd", {}, 2, 3, 6},
                                         CRoomCase{"ThenTheNextOne", {6}, 2, 3, 5},
                                         CRoomCase{"LastTheOneAtTheEdge", {6, 5}, 2, 3, 4},
                                         CRoomCase{"OutOfOrder", {5}, 2, 3, GoalRoomNone},
                                         CRoomCase{"FullRoom", {6, 5, 4}, 2, 3, GoalRoomNone},
                                         CRoomCase{"AwayFromTheEdge", {}, 1, 2, GoalRoomNone}),
                         [](const testing::TestParamInfo<CRoomCase>& info) { return std::string(info.param.name); });

}  // namespace
