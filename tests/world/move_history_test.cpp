// Taking moves back: every history records before a move and undoes together.
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/move_history.h"

using namespace worldtest;

namespace {

// Spots at (4,2) and (6,3); boxes at (3,2) and (6,2); the keeper at (2,2); a
// wall at (7,2).
const std::vector<Piece> YardLevel = {{PartFloor, 2, 2}, {PartSpot, 4, 2}, {PartSpot, 6, 3}, {PartWall, 7, 2},
                                      {PartBox, 3, 2},   {PartBox, 6, 2},  {PartPlayer, 2, 2}};

struct Cells {
  Piece player, box1, box2;
  bool operator==(const Cells& other) const {
    return player == other.player && box1 == other.box1 && box2 == other.box2;
  }
};
void PrintTo(const Cells& cells, std::ostream* out) {
  PrintTo(cells.player, out);
  PrintTo(cells.box1, out);
  PrintTo(cells.box2, out);
}

class MoveHistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    Fill(map, YardLevel);
    map.StepAll();
  }
  Cells Now() {
    const CWorldPart* parts[3] = {PlayerOf(map), Find(map, PartBox, 0), Find(map, PartBox, 1)};
    Piece pieces[3];
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(parts[i]->pixelX, 16 * parts[i]->gridX);
      EXPECT_EQ(parts[i]->pixelY, 16 * parts[i]->gridY);
      pieces[i] = {parts[i]->type, parts[i]->gridX, parts[i]->gridY};
    }
    return {pieces[0], pieces[1], pieces[2]};
  }
  void Undo() {
    map.UndoAll();
    Steps(map, 8);
  }
  CLevelMap map;
};

// Moves that push and moves that do not, taken back one at a time.
TEST_F(MoveHistoryTest, EveryUndoRestoresTheCellsBeforeThatMove) {
  const char moves[] = "RURRRD";  // box 1 onto its spot, round to box 2, box 2 onto its spot
  std::vector<Cells> seen = {Now()};
  for (const char* move = moves; *move; move++) {
    ASSERT_TRUE(PlayMove(map, *move)) << *move;
    seen.push_back(Now());
  }
  EXPECT_TRUE(map.IsSolved());
  EXPECT_FALSE(PlayMove(map, 'R'));  // into the wall: nothing recorded
  EXPECT_EQ(PlayerOf(map)->history->count, 6);
  for (int undo = (int)seen.size() - 2; undo >= 0; undo--) {
    Undo();
    EXPECT_EQ(Now(), seen[undo]) << "after undoing move " << undo + 1;
  }
  Undo();  // nothing left to take back
  EXPECT_EQ(Now(), seen[0]);
  EXPECT_FALSE(map.IsSolved());
  for (int i = 0; i < map.count; i++)
    if (map.parts[i]->hasHistory) {
      EXPECT_EQ(map.parts[i]->history->count, 0);
    }
}

// The keeper and the box glide back together; the box leaving its spot keeps
// the spot frame until it arrives, and the level is no longer solved.
TEST_F(MoveHistoryTest, UndoOfAPushOffTheSpot) {
  ASSERT_TRUE(PlayMove(map, 'R'));
  CPlayer* player = PlayerOf(map);
  CWorldPart* box = Find(map, PartBox, 0);
  ASSERT_EQ(box->frame, 1);
  map.UndoAll();
  EXPECT_EQ(player->directionFrame, 4);  // stepping back, still facing the box
  for (int frame = 1; frame <= 8; frame++) {
    map.StepAll();
    EXPECT_EQ(player->pixelX, 48 - 2 * frame);
    EXPECT_EQ(box->pixelX, 64 - 2 * frame);
    EXPECT_EQ(player->moving, frame < 8);
    EXPECT_EQ(box->moving, frame < 8);
    EXPECT_EQ(box->frame, frame < 8 ? 1 : 0) << "frame " << frame;
  }
  EXPECT_FALSE(map.IsSolved());
}

TEST_F(MoveHistoryTest, UndoOfAPlainMoveLeavesEveryBoxStill) {
  ASSERT_TRUE(PlayMove(map, 'D'));
  Cells before = Now();
  map.UndoAll();
  EXPECT_FALSE(Find(map, PartBox, 0)->moving);
  EXPECT_FALSE(Find(map, PartBox, 1)->moving);
  EXPECT_EQ(PlayerOf(map)->directionFrame, 12);  // walks back up facing down
  Steps(map, 8);
  Cells after = Now();
  EXPECT_EQ(after.box1, before.box1);
  EXPECT_EQ(after.box2, before.box2);
  EXPECT_EQ(after.player, (Piece{PartPlayer, 2, 2}));
}

TEST(MoveHistory, A1001stRecordDropsTheOldest) {
  CPlayer player(0, 0);
  CMoveHistory& history = *player.history;
  EXPECT_EQ(history.owner, &player);
  for (int move = 0; move < MaxHistory + 1; move++) history.Record(move % 20, move / 20);
  ASSERT_EQ(history.count, MaxHistory);
  EXPECT_EQ(history.entries[0].x, 1);  // the second move's cell
  EXPECT_EQ(history.entries[0].y, 0);
  EXPECT_EQ(history.entries[MaxHistory - 1].x, 1000 % 20);
  EXPECT_EQ(history.entries[MaxHistory - 1].y, 1000 / 20);
  for (int move = MaxHistory + 1; move <= 2 * MaxHistory; move++) history.Record(move, -move);
  for (int i = 0; i < MaxHistory; i++) {
    ASSERT_EQ(history.entries[i].x, MaxHistory + 1 + i) << "entry " << i;
    ASSERT_EQ(history.entries[i].y, -MaxHistory - 1 - i) << "entry " << i;
  }
}

TEST(MoveHistory, UndoSendsTheOwnerBackForcedAndEmptiesInOrder) {
  CPlayer player(5, 5);
  CMoveHistory& history = *player.history;
  history.Undo();
  EXPECT_FALSE(player.moving);
  history.Record(-1, 5);  // off the grid: a forced move takes it anyway
  history.Record(6, 5);
  history.Undo();
  EXPECT_EQ(history.count, 1);
  EXPECT_EQ(player.gridX, 6);
  EXPECT_EQ(player.directionFrame, 0);
  for (int i = 0; i < 8; i++) player.Step();
  history.Undo();
  EXPECT_EQ(history.count, 0);
  EXPECT_EQ(player.gridX, -1);
}

TEST(MoveHistory, OnlyKeeperAndBoxesOwnOne) {
  CLevelMap map;
  Fill(map, {{PartFloor, 0, 0}, {PartSpot, 0, 0}, {PartWall, 1, 1}, {PartEmpty, 2, 2}, {PartBox, 3, 3},
             {PartPlayer, 4, 4}});
  map.RecordHistory();
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    bool moves = part->type == PartBox || part->type == PartPlayer;
    EXPECT_EQ(part->hasHistory, moves) << "type " << part->type;
    EXPECT_EQ(part->history != nullptr, moves) << "type " << part->type;
    if (moves) {
      EXPECT_EQ(part->history->count, 1);
    }
  }
}

}  // namespace
