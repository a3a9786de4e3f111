#include <algorithm>
#include <map>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/feature_search.h"

namespace {

// A room two cells high with one spot at its end: no single box cuts its
// floor, two boxes one above the other cut it in two.
const char* const HallLevel =
    "########\n"
    "#@ $  .#\n"
    "#      #\n"
    "########\n";

// The puzzle's cell of a column and row of a level whose keeper stands at
// (1, 1), which the level builder moves to the middle of the grid.
int Cell(const CPuzzle& puzzle, int column, int row) {
  return puzzle.keeper + (column - 1) + (row - 1) * PuzzleWidth;
}

// The feature space of the hall, with a store of positions numbered from 0
// for it to tell those expanded, as the search closes each one it takes.
class FeatureSpaceTest : public testing::Test {
 protected:
  FeatureSpaceTest() : budget((size_t)1 << 22), store(2, budget) {
    PuzzleFromText(HallLevel, puzzle);
    space.reset(new CFeatureSpace(puzzle, budget));
  }
  uint32_t Add() {
    uint8_t code[2] = {(uint8_t)added, (uint8_t)(added >> 8)};
    added++;
    return store.Add(code, store.Hash(code), StateNone, 0, 0, 0);
  }
  uint32_t Pop() {
    uint32_t state = space->Pop(store);
    if (state != StateNone) store.Close(state);
    return state;
  }

  CPuzzle puzzle;
  CMemoryBudget budget;
  CStateStore store;
  std::unique_ptr<CFeatureSpace> space;
  int added = 0;
};

TEST_F(FeatureSpaceTest, CellsDifferingOnlyInFloorPiecesShareATurn) {
  // The empty hall, the hall cut in two (the same features but the floor
  // pieces), the spot filled.
  std::vector<std::vector<uint8_t>> boards(3, std::vector<uint8_t>(PuzzleCells, 0));
  boards[1][Cell(puzzle, 3, 1)] = boards[1][Cell(puzzle, 3, 2)] = 1;
  boards[2][Cell(puzzle, 6, 1)] = 1;
  std::map<uint32_t, int> cellOf;
  for (size_t c = 0; c < boards.size(); c++)
    for (int i = 0; i < 8; i++) {
      uint32_t state = Add();
      ASSERT_TRUE(space->Push(state, boards[c].data(), 3, 0));
      cellOf[state] = (int)c;
    }
  // Every other turn goes to the filled spot; the two cuts of the hall
  // take the turns between.
  std::vector<int> turns(3, 0);
  for (int pop = 0; pop < 12; pop++) {
    uint32_t state = Pop();
    ASSERT_EQ(cellOf.count(state), 1u);
    turns[cellOf[state]]++;
    cellOf.erase(state);
  }
  EXPECT_EQ(turns[2], 6);
  EXPECT_EQ(turns[0], turns[1]);
  // Every position filed comes out once, then none.
  for (int pop = 12; pop < 24; pop++) EXPECT_EQ(cellOf.erase(Pop()), 1u);
  EXPECT_EQ(Pop(), StateNone);
}

TEST_F(FeatureSpaceTest, TurnsInACellGoToTheDeepOrderAndTheWideOneInTurn) {
  std::vector<uint8_t> board(PuzzleCells, 0);
  // Pushes made and still needed: the deep order takes the fewest in all
  // first (far, middle, near), the wide one those made fewest (near,
  // middle, far).
  uint32_t far = Add(), near = Add(), middle = Add();
  ASSERT_TRUE(space->Push(far, board.data(), 0, 10));
  ASSERT_TRUE(space->Push(near, board.data(), 15, 0));
  ASSERT_TRUE(space->Push(middle, board.data(), 8, 5));
  EXPECT_EQ(Pop(), far);
  EXPECT_EQ(Pop(), near);
  EXPECT_EQ(Pop(), middle);
  EXPECT_EQ(Pop(), StateNone);
}

// A cell all of whose positions were taken gets its turns again once a
// position is filed in it, while another cell still has positions.
TEST_F(FeatureSpaceTest, ACellEmptiedAndFiledAgainTakesTurnsAgain) {
  std::vector<uint8_t> empty(PuzzleCells, 0), filled(PuzzleCells, 0);
  filled[Cell(puzzle, 6, 1)] = 1;
  uint32_t first = Add();
  ASSERT_TRUE(space->Push(first, empty.data(), 3, 0));
  EXPECT_EQ(Pop(), first);
  EXPECT_EQ(Pop(), StateNone);  // the copy in the cell's other order, expanded
  std::vector<uint32_t> waiting;
  for (int i = 0; i < 3; i++) {
    waiting.push_back(Add());
    ASSERT_TRUE(space->Push(waiting.back(), filled.data(), 3, 0));
  }
  uint32_t again = Add();
  ASSERT_TRUE(space->Push(again, empty.data(), 3, 0));
  waiting.push_back(again);
  std::vector<uint32_t> popped;
  for (size_t i = 0; i < waiting.size(); i++) popped.push_back(Pop());
  std::sort(popped.begin(), popped.end());
  std::sort(waiting.begin(), waiting.end());
  EXPECT_EQ(popped, waiting);
  EXPECT_EQ(Pop(), StateNone);
}

}  // namespace
