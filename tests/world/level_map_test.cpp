// The level map: depth order, capacity, removal and the solved count.
#include <gtest/gtest.h>

#include <random>

#include "tests/world/world_test_support.h"

using namespace worldtest;

namespace {

TEST(LevelMapSort, EqualDepthsKeepTheOrderOfAdding) {
  CLevelMap map;
  CWorldPart* floor1 = new CFloor(0, 0);
  CWorldPart* wall = new CWall(1, 0);
  CWorldPart* floor2 = new CFloor(2, 0);
  CWorldPart* box = new CBox(3, 0);
  // The map takes ownership of each part and sorts it into place on adding, so the second floor
  // must land before the wall added earlier.
  for (CWorldPart* part : {floor1, wall, floor2, box}) map.Add(part);
  ASSERT_EQ(map.count, 4);
  EXPECT_EQ(map.parts[0], floor1);
  EXPECT_EQ(map.parts[1], floor2);
  EXPECT_EQ(map.parts[2], wall);
  EXPECT_EQ(map.parts[3], box);
  for (int i = 0; i < 4; i++) EXPECT_EQ(map.parts[i]->map, &map);
}

// Many parts of every kind in a shuffled order: sorted by depth, and within
// one depth still in the order they were added (told apart by their cells).
TEST(LevelMapSort, StableOverAFullMapInAnyOrder) {
  std::mt19937 random(7);
  const int kinds[] = {PartPlayer, PartBox, PartWall, PartSpot, PartEmpty, PartFloor};
  // With false, each Add sorts as it goes; with true, all the parts go in unsorted and one Sort
  // orders them. Both ways must meet the same checks.
  for (bool sortOnce : {false, true}) {
    CLevelMap map;
    map.sortDisabled = sortOnce;
    // The cell encodes the order of adding: part 65 stands at column 5, row 2, and 2 * 30 + 5
    // gives 65 back. The fixed seed repeats the same mix in every run.
    for (int i = 0; i < MaxParts; i++) map.Add(CreatePart(kinds[random() % 6], i % 30, i / 30));
    map.sortDisabled = false;
    map.Sort();
    ASSERT_EQ(map.count, MaxParts);
    for (int i = 1; i < map.count; i++) {
      const CWorldPart* before = map.parts[i - 1];
      const CWorldPart* after = map.parts[i];
      ASSERT_LE(before->depth, after->depth) << "slot " << i;
      if (before->depth == after->depth) {
        ASSERT_LT(before->gridY * 30 + before->gridX, after->gridY * 30 + after->gridX) << "slot " << i;
      }
    }
  }
}

TEST(LevelMapSort, DoesNothingWhileDisabled) {
  CLevelMap map;
  map.sortDisabled = true;
  // The keeper has a greater depth than the floor, so the pair would swap if either Add or Sort
  // ordered them.
  Fill(map, {{PartPlayer, 0, 0}, {PartFloor, 1, 0}});
  map.Sort();
  EXPECT_EQ(Contents(map), (std::vector<Piece>{{PartPlayer, 0, 0}, {PartFloor, 1, 0}}));
}

TEST(LevelMapAdd, RefusesThe901stPart) {
  CLevelMap map;
  Fill(map, std::vector<Piece>(MaxParts, {PartFloor, 0, 0}));
  ASSERT_EQ(map.count, MaxParts);
  CWorldPart* refused = new CPlayer(1, 1);
  map.Add(refused);
  EXPECT_EQ(map.count, MaxParts);
  // A refused part must not point at the map, since the map neither holds nor frees it.
  EXPECT_EQ(refused->map, nullptr);
  for (int i = 0; i < map.count; i++) EXPECT_NE(map.parts[i], refused);
  delete refused;  // still the caller's
  // Null is tried on a full map and then on an empty one, so its refusal cannot lean on the
  // capacity check.
  map.Add(nullptr);
  map.RemoveAll();
  map.Add(nullptr);
  EXPECT_EQ(map.count, 0);
}

struct RemoveCase {
  const char* name;
  int x, y;
  PartType type;
  std::vector<Piece> left;
};

// Three boxes share cell 2,2. Once sorted, two of them are neighbours and the third comes after
// the box at 3,2, so a removal that skipped a slot after closing a gap would leave one behind.
const std::vector<Piece> RemovalLevel = {
    {PartFloor, 2, 2}, {PartBox, 2, 2}, {PartSpot, 2, 2}, {PartBox, 2, 2},
    {PartBox, 3, 2},   {PartFloor, 3, 2}, {PartBox, 2, 2}, {PartPlayer, 4, 4}};

// The expected lists are in depth order, floors first and keeper last, as the map holds them after
// Fill.
const RemoveCase RemoveCases[] = {
    {"every_box_of_the_cell", 2, 2, PartBox,
     {{PartFloor, 2, 2}, {PartFloor, 3, 2}, {PartSpot, 2, 2}, {PartBox, 3, 2}, {PartPlayer, 4, 4}}},
    {"a_floor", 3, 2, PartFloor,
     {{PartFloor, 2, 2}, {PartSpot, 2, 2}, {PartBox, 2, 2}, {PartBox, 2, 2}, {PartBox, 3, 2}, {PartBox, 2, 2},
      {PartPlayer, 4, 4}}},
    {"the_last_part", 4, 4, PartPlayer,
     {{PartFloor, 2, 2}, {PartFloor, 3, 2}, {PartSpot, 2, 2}, {PartBox, 2, 2}, {PartBox, 2, 2}, {PartBox, 3, 2},
      {PartBox, 2, 2}}},
    {"no_match", 2, 2, PartWall,
     {{PartFloor, 2, 2}, {PartFloor, 3, 2}, {PartSpot, 2, 2}, {PartBox, 2, 2}, {PartBox, 2, 2}, {PartBox, 3, 2},
      {PartBox, 2, 2}, {PartPlayer, 4, 4}}},
};

class RemoveTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveTest, RemovesEveryMatchAndKeepsTheRestInOrder) {
  const RemoveCase& c = GetParam();
  CLevelMap map;
  Fill(map, RemovalLevel);
  map.RemoveAt(c.x, c.y, c.type);
  EXPECT_EQ(Contents(map), c.left);
  // Closing the gaps moves later parts down, and the slots this frees at the end must be null, not
  // stale pointers to parts that moved or were deleted.
  for (int i = map.count; i < MaxParts; i++) ASSERT_EQ(map.parts[i], nullptr) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Cells, RemoveTest, testing::ValuesIn(RemoveCases), CaseName());

TEST(LevelMapRemoveAll, EmptiesEverySlotAndKeepsTheSortSwitch) {
  CLevelMap map;
  Fill(map, RemovalLevel);
  map.sortDisabled = true;
  map.RemoveAll();
  EXPECT_EQ(map.count, 0);
  EXPECT_TRUE(map.sortDisabled);
  for (CWorldPart* slot : map.parts) ASSERT_EQ(slot, nullptr);
}

struct SolvedCase {
  const char* name;
  std::vector<Piece> level;
  bool solved;
};

// A solved level needs at least one spot and a box in every spot's cell. Comparing counts would
// not do: two boxes stacked on one of two spots equal the number of spots but leave one open,
// while a single box covers two spots that share its cell.
const SolvedCase SolvedCases[] = {
    {"empty_map", {}, false},
    {"no_spot_at_all", {{PartPlayer, 0, 0}, {PartBox, 1, 1}, {PartWall, 2, 2}}, false},
    {"three_of_three_covered",
     {{PartSpot, 1, 1}, {PartSpot, 2, 1}, {PartSpot, 3, 1}, {PartBox, 1, 1}, {PartBox, 2, 1}, {PartBox, 3, 1}}, true},
    {"three_covered_and_a_fourth_box_elsewhere",
     {{PartSpot, 1, 1}, {PartSpot, 2, 1}, {PartSpot, 3, 1}, {PartBox, 1, 1}, {PartBox, 2, 1}, {PartBox, 3, 1},
      {PartBox, 5, 5}},
     true},
    {"two_of_three_covered",
     {{PartSpot, 1, 1}, {PartSpot, 2, 1}, {PartSpot, 3, 1}, {PartBox, 1, 1}, {PartBox, 2, 1}, {PartBox, 4, 1}}, false},
    {"spots_without_boxes", {{PartSpot, 1, 1}}, false},
    {"two_boxes_stacked_on_the_only_spot", {{PartSpot, 1, 1}, {PartBox, 1, 1}, {PartBox, 1, 1}}, true},
    {"two_boxes_stacked_on_one_of_two_spots",
     {{PartSpot, 1, 1}, {PartSpot, 2, 1}, {PartBox, 1, 1}, {PartBox, 1, 1}}, false},
    {"two_spots_in_one_cell_under_one_box", {{PartSpot, 1, 1}, {PartSpot, 1, 1}, {PartBox, 1, 1}}, true},
};

class SolvedTest : public testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedTest, EverySpotCellHoldsABox) {
  CLevelMap map;
  Fill(map, GetParam().level);
  map.StepAll();
  EXPECT_EQ(map.IsSolved(), GetParam().solved);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolvedTest, testing::ValuesIn(SolvedCases), CaseName());

// The cells decide, not the frames: a box gliding off its spot still shows
// the on-spot frame, but the spot is open from the first frame of the push.
TEST(LevelMapSolved, LooksAtTheCellsNotTheBoxFrames) {
  CLevelMap map;
  Fill(map, {{PartSpot, 2, 1}, {PartBox, 2, 1}, {PartPlayer, 1, 1}});
  EXPECT_TRUE(map.IsSolved());  // before the first step has settled the box's frame
  map.StepAll();
  // The push changes the box's cell to 3,1 at once, while its picture still stands at 2,1 and
  // moves only with later steps.
  PlayerOf(map)->MoveTo(2, 1, false);
  CWorldPart* box = Find(map, PartBox);
  ASSERT_TRUE(box->moving);
  EXPECT_EQ(box->frame, 1);
  EXPECT_FALSE(map.IsSolved());
}

}  // namespace
