// The verdict on a level before it is saved or played, and centring it.
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/level_rules.h"

using namespace worldtest;

namespace {

struct VerdictCase {
  const char* name;
  std::vector<Piece> level;
  bool stepped;  // boxes settle their spot frames when they first step
  LevelVerdict verdict;
};

// The missing player is reported first: the empty level has no open spot either, yet gives
// LevelNoPlayer. Spots count as covered through the boxes' on-spot frames, so the last case is
// accepted although the same level, once stepped, gives LevelNoOpenSpot.
const VerdictCase VerdictCases[] = {
    {"empty_level", {}, true, LevelNoPlayer},
    {"boxes_and_spots_but_no_player", {{PartBox, 1, 1}, {PartSpot, 2, 2}}, true, LevelNoPlayer},
    {"more_boxes_than_spots", {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartBox, 1, 2}, {PartSpot, 3, 3}}, true,
     LevelAccepted},
    {"more_spots_than_boxes_one_covered", {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartSpot, 1, 1}, {PartSpot, 3, 3}},
     true, LevelTooFewBoxes},
    {"the_only_spot_covered", {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartSpot, 1, 1}}, true, LevelNoOpenSpot},
    {"one_of_two_spots_covered",
     {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartSpot, 1, 1}, {PartBox, 2, 2}, {PartSpot, 3, 3}}, true, LevelAccepted},
    {"no_spots_no_boxes", {{PartPlayer, 0, 0}}, true, LevelNoOpenSpot},
    {"positions_are_not_looked_at",
     {{PartPlayer, 0, 0}, {PartPlayer, 30, -2}, {PartWall, 1, 1}, {PartBox, 1, 1}, {PartSpot, 5, 5}}, true,
     LevelAccepted},
    {"box_placed_on_a_spot_this_pass", {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartSpot, 1, 1}}, false,
     LevelAccepted},
};

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, FirstFailingCheck) {
  CLevelMap map;
  Fill(map, GetParam().level);
  if (GetParam().stepped) map.StepAll();
  EXPECT_EQ(JudgeLevel(map), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Levels, VerdictTest, testing::ValuesIn(VerdictCases), CaseName());

struct CentreCase {
  const char* name;
  std::vector<Piece> level, centred;
  bool shifted;
};

// The middle is (lowest + highest) / 2 in integer division, and the shift takes it to 9,7. Columns
// -3 and 0 give -1, so the shift is 10 and they land on 7 and 10. In the last case -30 and 19 give
// -5 and a shift of 14: column 2 moves to 16, while the walls would land on -16 and 33, outside
// the grid, and so stay.
const CentreCase CentreCases[] = {
    {"one_part_in_the_corner", {{PartWall, 0, 0}}, {{PartWall, 9, 7}}, true},
    {"already_centred", {{PartWall, 9, 7}}, {{PartWall, 9, 7}}, false},
    {"whole_grid", {{PartWall, 0, 0}, {PartWall, 19, 14}}, {{PartWall, 0, 0}, {PartWall, 19, 14}}, false},
    {"even_width_puts_the_extra_column_right", {{PartWall, 0, 0}, {PartWall, 3, 1}},
     {{PartWall, 8, 7}, {PartWall, 11, 8}}, true},
    {"negative_middle_truncates_toward_zero", {{PartWall, -3, 3}, {PartWall, 0, 3}},
     {{PartWall, 7, 7}, {PartWall, 10, 7}}, true},
    {"parts_that_would_leave_the_grid_stay", {{PartWall, -30, 3}, {PartWall, 19, 3}, {PartFloor, 2, 3}},
     {{PartFloor, 16, 7}, {PartWall, -30, 3}, {PartWall, 19, 3}}, true},
};

class CentreTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreTest, MovesTheMiddleOfTheLevelToColumn9Row7) {
  CLevelMap map;
  Fill(map, GetParam().level);
  EXPECT_EQ(CentreLevel(map), GetParam().shifted);
  EXPECT_EQ(Contents(map), GetParam().centred);
  for (int i = 0; i < map.count; i++) {
    // Centring places the parts outright, with no glide, so the pixels must already match the new
    // cells.
    EXPECT_EQ(map.parts[i]->pixelX, 16 * map.parts[i]->gridX);
    EXPECT_EQ(map.parts[i]->pixelY, 16 * map.parts[i]->gridY);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CentreTest, testing::ValuesIn(CentreCases), CaseName());

// With no parts there is no lowest or highest cell to take a middle from.
TEST(CentreLevel, EmptyLevelIsNotShifted) {
  CLevelMap map;
  EXPECT_FALSE(CentreLevel(map));
}

// Centring settles every box again: one whose spot was erased stops counting
// as covered, one that travels with its spot keeps its frame.
TEST(CentreLevel, BoxesSettleTheirSpotFramesAgain) {
  CLevelMap map;
  Fill(map, {{PartPlayer, 0, 0}, {PartBox, 2, 2}, {PartSpot, 2, 2}, {PartBox, 4, 4}, {PartSpot, 4, 4},
             {PartSpot, 6, 6}});
  map.StepAll();
  map.RemoveAt(4, 4, PartSpot);
  EXPECT_EQ(JudgeLevel(map), LevelNoOpenSpot);  // two spots, two boxes still on their frames
  // Columns and rows both run from 0 to 6, so the middle is 3,3 and the shift 6,4: the first box
  // lands on 8,6 together with its spot. No step follows, so the new frames come from the centring
  // itself.
  CentreLevel(map);
  EXPECT_EQ(Find(map, PartBox, 0)->frame, 1);
  EXPECT_EQ(Find(map, PartBox, 1)->frame, 0);
  // One of the two spots is now covered and two boxes remain, so a spot counts as open again.
  EXPECT_EQ(JudgeLevel(map), LevelAccepted);
}

}  // namespace
