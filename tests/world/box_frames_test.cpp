// Gliding from cell to cell, and the box's on-spot frame while it is pushed.
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"

using namespace worldtest;

namespace {

class GlideTest : public testing::TestWithParam<char> {};

// Keeper and box move 2 pixels a frame and arrive together after 8 frames.
TEST_P(GlideTest, PushedBoxAndKeeperArriveInTheSameFrame) {
  char direction = GetParam();
  int boxX = 5, boxY = 5, stepX = 0, stepY = 0;
  Neighbour(direction, boxX, boxY);
  Neighbour(direction, stepX, stepY);
  CLevelMap map;
  Fill(map, {{PartBox, boxX, boxY}, {PartPlayer, 5, 5}});
  map.StepAll();
  CPlayer* player = PlayerOf(map);
  CWorldPart* box = Find(map, PartBox);

  player->MoveTo(boxX, boxY, false);
  EXPECT_EQ(box->gridX, boxX + stepX);  // the cells change at once
  EXPECT_EQ(box->gridY, boxY + stepY);
  for (int frame = 1; frame <= 8; frame++) {
    map.StepAll();
    EXPECT_EQ(player->pixelX, 80 + 2 * frame * stepX) << "frame " << frame;
    EXPECT_EQ(player->pixelY, 80 + 2 * frame * stepY) << "frame " << frame;
    EXPECT_EQ(box->pixelX, 16 * boxX + 2 * frame * stepX) << "frame " << frame;
    EXPECT_EQ(box->pixelY, 16 * boxY + 2 * frame * stepY) << "frame " << frame;
    EXPECT_EQ(player->moving, frame < 8) << "frame " << frame;
    EXPECT_EQ(box->moving, frame < 8) << "frame " << frame;
  }
  EXPECT_EQ(player->dx, 0);
  EXPECT_EQ(player->dy, 0);
  EXPECT_EQ(box->dx, 0);
  EXPECT_EQ(box->dy, 0);
  map.StepAll();
  EXPECT_EQ(player->pixelX, 16 * boxX);
  EXPECT_EQ(box->pixelX, 16 * (boxX + stepX));
}

INSTANTIATE_TEST_SUITE_P(Directions, GlideTest, testing::Values('L', 'R', 'U', 'D'));

struct PushFrameCase {
  const char* name;
  bool spotUnder, spotAhead;
  int whileMoving, afterArriving;
  bool solved;
};

// A box pushed onto a spot shows its on-spot frame from the first frame of the
// push; one pushed off a spot keeps it until it arrives (on purpose).
const PushFrameCase PushFrameCases[] = {
    {"floor_to_floor", false, false, 0, 0, false},  // no spot: nothing to solve
    {"floor_to_spot", false, true, 1, 1, true},
    {"spot_to_floor", true, false, 1, 0, false},
    {"spot_to_spot", true, true, 1, 1, false},
};

class PushFrameTest : public testing::TestWithParam<PushFrameCase> {};

TEST_P(PushFrameTest, FrameFromTheFirstFrameToArrival) {
  const PushFrameCase& c = GetParam();
  CLevelMap map;
  Fill(map, {{PartBox, 6, 5}, {PartPlayer, 5, 5}});
  if (c.spotUnder) Fill(map, {{PartSpot, 6, 5}});
  if (c.spotAhead) Fill(map, {{PartSpot, 7, 5}});
  map.StepAll();
  CWorldPart* box = Find(map, PartBox);
  ASSERT_EQ(box->frame, c.spotUnder ? 1 : 0);

  PlayerOf(map)->MoveTo(6, 5, false);
  EXPECT_EQ(box->frame, c.whileMoving) << "as the push starts";
  for (int frame = 1; frame <= 8; frame++) {
    map.StepAll();
    EXPECT_EQ(box->frame, frame < 8 ? c.whileMoving : c.afterArriving) << "frame " << frame;
  }
  EXPECT_EQ(map.IsSolved(), c.solved);
}

INSTANTIATE_TEST_SUITE_P(Spots, PushFrameTest, testing::ValuesIn(PushFrameCases), CaseName());

TEST(SettledBox, ShowsItsSpotFrameFromTheFirstStep) {
  CLevelMap map;
  Fill(map, {{PartPlayer, 1, 1}, {PartBox, 3, 3}, {PartSpot, 3, 3}, {PartFloor, 3, 3}, {PartBox, 4, 4}});
  EXPECT_EQ(Find(map, PartBox, 0)->frame, 0);
  map.StepAll();
  EXPECT_EQ(Find(map, PartBox, 0)->frame, 1);
  EXPECT_EQ(Find(map, PartBox, 1)->frame, 0);
  for (int i = 0; i < map.count; i++) EXPECT_TRUE(map.parts[i]->initialised);
}

// A spot laid under a box that has settled marks the box when the spot first steps.
TEST(NewSpot, MarksTheBoxAlreadyInItsCell) {
  CLevelMap map;
  Fill(map, {{PartBox, 3, 3}, {PartBox, 3, 3}});
  map.StepAll();
  Fill(map, {{PartSpot, 3, 3}});
  EXPECT_EQ(Find(map, PartBox, 0)->frame, 0);
  map.StepAll();
  EXPECT_EQ(Find(map, PartBox, 0)->frame, 1);
  EXPECT_EQ(Find(map, PartBox, 1)->frame, 0);  // only the first box of the cell
}

TEST(BoxWithoutMap, FindsNoSpotAndEveryCellOfTheGridFree) {
  CBox box(3, 3);
  box.frame = 1;
  box.OnArrived();
  EXPECT_EQ(box.frame, 0);
  EXPECT_TRUE(box.CanMoveTo(0, 0));
  EXPECT_TRUE(box.CanMoveTo(19, 14));
  EXPECT_FALSE(box.CanMoveTo(20, 3));
  EXPECT_FALSE(box.CanMoveTo(3, -1));
}

TEST(StillParts, NeverMoveUnlessForced) {
  CLevelMap map;
  Fill(map, {{PartFloor, 1, 1}, {PartSpot, 2, 2}, {PartWall, 3, 3}, {PartEmpty, 4, 4}});
  for (int i = 0; i < map.count; i++) {
    CWorldPart* part = map.parts[i];
    EXPECT_FALSE(part->CanMoveTo(part->gridX + 1, part->gridY));
    part->MoveTo(part->gridX + 1, part->gridY, false);
    EXPECT_FALSE(part->moving);
  }
}

}  // namespace
