#include <string>
#include <utility>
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

// A corridor of four spots open at both ends, the keeper free to walk round
// from one end to the other: each end fills from its own side.
const char* const TwoEntrancesLevel =
    "##############\n"
    "#@           #\n"
    "# ########## #\n"
    "#  $$....$$  #\n"
    "# ########## #\n"
    "#            #\n"
    "##############\n";

typedef std::pair<int, int> CPlace;  // column and row of the level's text

// The puzzle's cell of a column and row of a level whose keeper stands at
// (1, 1), which the level builder moves to the middle of the grid.
int Cell(const CPuzzle& puzzle, CPlace place) {
  return puzzle.keeper + (place.first - 1) + (place.second - 1) * PuzzleWidth;
}

const CPlace None(-1, -1);

struct CRoomCase {
  const char* name;
  const char* level;
  std::vector<CPlace> filled;  // the spots with boxes
  CPlace from, to;             // the push
  CPlace goal;                 // the spot the box goes on to, or None
};

class GoalRoomTest : public testing::TestWithParam<CRoomCase> {};

TEST_P(GoalRoomTest, BoxAtTheEdgeGoesOnToTheNextSpotInOrder) {
  const CRoomCase& c = GetParam();
  CPuzzle puzzle;
  PuzzleFromText(c.level, puzzle);
  std::vector<uint8_t> board(PuzzleCells, 0);
  for (CPlace place : c.filled) board[Cell(puzzle, place)] = 1;
  board[Cell(puzzle, c.from)] = 1;
  CPackingOrder packing(puzzle);
  int goal = CGoalRooms(puzzle, packing).NextGoal(board.data(), Cell(puzzle, c.from), Cell(puzzle, c.to));
  EXPECT_EQ(goal, c.goal == None ? GoalRoomNone : Cell(puzzle, c.goal));
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, GoalRoomTest,
    testing::Values(CRoomCase{"EmptyRoomFillsFromTheEnd", RoomLevel, {}, {2, 2}, {2, 3}, {2, 6}},
                    CRoomCase{"ThenTheNextOne", RoomLevel, {{2, 6}}, {2, 2}, {2, 3}, {2, 5}},
                    CRoomCase{"LastTheOneAtTheEdge", RoomLevel, {{2, 6}, {2, 5}}, {2, 2}, {2, 3}, {2, 4}},
                    CRoomCase{"OutOfOrder", RoomLevel, {{2, 5}}, {2, 2}, {2, 3}, None},
                    CRoomCase{"FullRoom", RoomLevel, {{2, 6}, {2, 5}, {2, 4}}, {2, 2}, {2, 3}, None},
                    CRoomCase{"AwayFromTheEdge", RoomLevel, {}, {2, 1}, {2, 2}, None},
                    CRoomCase{"FromTheLeftToTheLeftMiddle", TwoEntrancesLevel, {}, {3, 3}, {4, 3}, {6, 3}},
                    CRoomCase{"FromTheRightToTheRightMiddle", TwoEntrancesLevel, {}, {10, 3}, {9, 3}, {7, 3}},
                    CRoomCase{"ThenTheLeftEnd", TwoEntrancesLevel, {{6, 3}}, {3, 3}, {4, 3}, {5, 3}},
                    CRoomCase{"TheOtherSideStillItsMiddle", TwoEntrancesLevel, {{6, 3}, {5, 3}}, {10, 3}, {9, 3},
                              {7, 3}},
                    CRoomCase{"AnEndBeforeItsMiddle", TwoEntrancesLevel, {{8, 3}}, {3, 3}, {4, 3}, None}),
    [](const testing::TestParamInfo<CRoomCase>& info) { return std::string(info.param.name); });

}  // namespace
