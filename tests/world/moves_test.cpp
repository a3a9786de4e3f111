// The LURD letters and the keeper's one move: what it reports, what it
// records, and that a blocked press records nothing.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/world/world_test_support.h"
#include "world/move_history.h"
#include "world/moves.h"

using namespace worldtest;

namespace {

// The loop index doubles as the direction value, so the test pins the order left 0, up 1, right 2,
// down 3 as well as the letters.
TEST(MoveLetters, ReadBothCasesAndWriteThePushInUpperCase) {
  const char* letters = "lurd";
  for (int d = 0; d < MoveDirections; d++) {
    EXPECT_EQ(DirectionOfLetter(letters[d]), d);
    EXPECT_EQ(DirectionOfLetter((char)toupper(letters[d])), d);
    EXPECT_EQ(LetterOf((MoveDirection)d, false), letters[d]);
    EXPECT_EQ(LetterOf((MoveDirection)d, true), toupper(letters[d]));
    // A squared length of 1 in whole numbers leaves one of dx and dy at 1 or -1 and the other at
    // 0, so no step is diagonal or empty.
    EXPECT_EQ(MoveSteps[d].dx * MoveSteps[d].dx + MoveSteps[d].dy * MoveSteps[d].dy, 1);
  }
  for (char other : {'\0', 'x', ' ', '\n', 'M'})
    EXPECT_EQ(DirectionOfLetter(other), -1) << (int)other;
}

struct KeeperMoveCase {
  const char* name;
  std::vector<Piece> others;  // the keeper stands at (5, 5)
  MoveDirection direction;
  // A true pushed means that a box stood in front, not that it gave way: the box against a wall
  // expects pushed without moved.
  bool moved, pushed;
};

const KeeperMoveCase KeeperMoveCases[] = {
    {"walk", {}, MoveRight, true, false},
    {"push", {{PartBox, 5, 4}}, MoveUp, true, true},
    {"wall", {{PartWall, 4, 5}}, MoveLeft, false, false},
    {"box_against_a_wall", {{PartBox, 5, 6}, {PartWall, 5, 7}}, MoveDown, false, true},
};

class KeeperMoveTest : public testing::TestWithParam<KeeperMoveCase> {};

TEST_P(KeeperMoveTest, SaysWhatItDidAndRecordsOnlyAMove) {
  const KeeperMoveCase& c = GetParam();
  CLevelMap map;
  Fill(map, c.others);
  Fill(map, {{PartPlayer, 5, 5}});
  map.StepAll();
  CPlayer* keeper = PlayerOf(map);
  CKeeperMove move = MoveKeeper(map, *keeper, c.direction);
  EXPECT_EQ(move.moved, c.moved);
  EXPECT_EQ(move.pushed, c.pushed);
  EXPECT_EQ(keeper->moving, c.moved);
  EXPECT_EQ(keeper->history->count, c.moved ? 1 : 0);
  // Eight frames finish a move, so sixteen also show that nothing carries the keeper further, or
  // starts a refused move late.
  Steps(map, 16);
  EXPECT_EQ(keeper->gridX, 5 + (c.moved ? MoveSteps[c.direction].dx : 0));
  EXPECT_EQ(keeper->gridY, 5 + (c.moved ? MoveSteps[c.direction].dy : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeeperMoveTest, testing::ValuesIn(KeeperMoveCases), CaseName());

}  // namespace
