/*
 * Checks BuildLevelMap from both sides: which drawn levels it refuses and in what words, and where
 * the parts of an accepted level land on the 20x15 grid. The refusals are one table run by a
 * parameterised test, which reads the text with ReadLevels first. The accepted levels go through
 * BuildFromText, and PartsOf mostly turns the map into type and cell, so that the order of the
 * parts does not matter there. One test looks at that order by itself, since the parts have to
 * come sorted by depth.
 */
#include <set>
#include <tuple>

#include "tests/tools/tool_test_support.h"
#include "world/level_rules.h"

namespace {

// In the text a bar ends a row as a line break does, and a number repeats the sign after it:
// "#@$.16 #" is 4 signs, 16 floors and a wall, 21 columns.
struct CRefusalCase {
  const char* name;
  std::string text;
  std::string reason;
};

class LevelRefusalTest : public testing::TestWithParam<CRefusalCase> {};

TEST_P(LevelRefusalTest, RefusesWithTheReason) {
  const CRefusalCase& c = GetParam();
  std::vector<CTextLevel> levels = ReadLevels(c.text);
  // The test ends here unless exactly one level was read, as levels[0] is used below.
  ASSERT_EQ(levels.size(), 1u);
  CLevelMap map;
  std::string reason;
  EXPECT_FALSE(BuildLevelMap(levels[0], map, reason));
  EXPECT_EQ(reason, c.reason);
  // A refusal leaves no parts behind in the map.
  EXPECT_EQ(map.count, 0);
}

// Rows and columns in the reasons count from 1. A strange character is placed by its line and
// column in the text instead, bars included: in "#####|#@$.#|##x##" the x comes after 5 + 1 + 5 +
// 1 + 2 signs, so at column 15. The cases with a goal outside the walls have a box more inside, so
// that boxes are not fewer than goals and the reason can only be the place.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRefusalTest,
    testing::Values(
        CRefusalCase{"TooWide", "21#|#@$.16 #|21#\n", "it is 21x3 cells, larger than the 20x15 grid"},
        CRefusalCase{"TooTall", "3#|#@#|#$#|#.#|#|#|#|#|#|#|#|#|#|#|#|3#\n",
                     "it is 3x16 cells, larger than the 20x15 grid"},
        CRefusalCase{"NoKeeper", "#####|#$. #|#####\n", "it has no keeper"},
        CRefusalCase{"TwoKeepers", "######|#@$.@#|######\n", "it has 2 keepers; a level has one"},
        CRefusalCase{"FewerBoxesThanGoals", "######|#@$..#|######\n",
                     "it has fewer boxes (1) than goals (2)"},
        CRefusalCase{"NoOpenGoal", "#####|#@* #|#####\n", "it has no open goal"},
        CRefusalCase{"NoGoalAtAll", "#####|#@$ #|#####\n", "it has no open goal"},
        CRefusalCase{"HoleInTheWall", "#####|#@$. |#####\n",
                     "the keeper could walk off it: its wall is open at row 2, column 5"},
        CRefusalCase{"ShortRowLeavesAGap", "#####\n#@$.#\n#\n#####\n",
                     "the keeper could walk off it: its wall is open at row 3, column 5"},
        CRefusalCase{"KeeperOutsideTheWalls", "#####\n#$. #\n#####  @\n",
                     "the keeper stands outside the walls at row 3, column 8"},
        CRefusalCase{"KeeperOnAGoalOutsideTheWalls", "  ######\n+ #$$. #\n  ######\n",
                     "the keeper stands outside the walls at row 2, column 1"},
        CRefusalCase{"BoxOutsideTheWalls", "#####   $\n#@$.#\n#####\n",
                     "a box lies outside the walls at row 1, column 9"},
        CRefusalCase{"GoalOutsideTheWalls", "######\n#@$$.# .\n######\n",
                     "a goal lies outside the walls at row 2, column 8"},
        CRefusalCase{"BoxOnAGoalBelowTheWalls", "######\n#@$$.#\n######\n  *   #\n",
                     "a box lies outside the walls at row 4, column 3"},
        CRefusalCase{"StrangeCharacter", "#####|#@$.#|##x##\n",
                     "character 'x' at line 1, column 15 is not in the notation"}),
    [](const testing::TestParamInfo<CRefusalCase>& info) { return std::string(info.param.name); });

// A multiset, not a set: a part put twice on the same cell makes the comparison fail.
std::multiset<std::tuple<int, int, int>> PartsOf(const CLevelMap& map) {
  std::multiset<std::tuple<int, int, int>> parts;
  for (int i = 0; i < map.count; i++)
    parts.insert(std::make_tuple(map.parts[i]->type, map.parts[i]->gridX, map.parts[i]->gridY));
  return parts;
}

// A level 5 wide and 3 high moves by (7, 6): its middle cell lands on (9, 7).
TEST(LevelBuilder, PlacesEveryPartCentred) {
  CLevelMap map;
  BuildFromText("#####\n#@$.#\n#####\n", map);
  std::multiset<std::tuple<int, int, int>> expected;
  // The keeper, the box and the goal each have a floor under them, so x 8 to 10 in the middle row.
  // With the goal's spot, 12 walls, the box and the keeper the map holds 18 parts.
  for (int x = 8; x <= 10; x++) expected.insert(std::make_tuple(PartFloor, x, 7));
  expected.insert(std::make_tuple(PartSpot, 10, 7));
  for (int x = 7; x <= 11; x++) {
    expected.insert(std::make_tuple(PartWall, x, 6));
    expected.insert(std::make_tuple(PartWall, x, 8));
  }
  expected.insert(std::make_tuple(PartWall, 7, 7));
  expected.insert(std::make_tuple(PartWall, 11, 7));
  expected.insert(std::make_tuple(PartBox, 9, 7));
  expected.insert(std::make_tuple(PartPlayer, 8, 7));
  EXPECT_EQ(PartsOf(map), expected);
}

// The level is 7 wide and 5 high, which leaves 13 columns over: the builder and CentreLevel have
// to round the odd one the same way, or the second centring would move the level.
TEST(LevelBuilder, CentresAsTheEditorDoes) {
  CLevelMap built, centredAgain;
  BuildFromText("######\n#    ##\n# $$@.#\n#  . ##\n######\n", built);
  for (int i = 0; i < built.count; i++)
    centredAgain.Add(CreatePart(built.parts[i]->type, built.parts[i]->gridX, built.parts[i]->gridY));
  EXPECT_FALSE(CentreLevel(centredAgain));  // already where the editor would put it
  EXPECT_EQ(PartsOf(centredAgain), PartsOf(built));
}

TEST(LevelBuilder, FloorsUnderReachableCellsGoalsAndBoxesOnly) {
  CLevelMap map;
  // The box and goal at the right sit in a closed pocket the keeper cannot reach.
  BuildFromText("#########\n#@ $.#$.#\n#########\n", map);
  std::set<std::pair<int, int>> floors;
  for (int i = 0; i < map.count; i++)
    if (map.parts[i]->type == PartFloor) floors.insert({map.parts[i]->gridX, map.parts[i]->gridY});
  // Columns 1..4 reachable, 6 and 7 under the pocket's box and goal; 5 is a wall.
  std::set<std::pair<int, int>> expected;
  // 9 columns in 20 move the level by 5 and 3 rows in 15 by 6, so column 1 lands on x 6, column 7
  // on x 12, and the middle row on y 7.
  for (int x : {1, 2, 3, 4, 6, 7}) expected.insert({x + 5, 7});
  EXPECT_EQ(floors, expected);
}

TEST(LevelBuilder, PartsComeInDepthOrderAndPassTheLevelCheck) {
  CLevelMap map;
  BuildFromText("#######\n#.@ $ #\n#*   .#\n# $   #\n#######\n", map);
  // Neighbours may have the same depth, as all the walls do if depth goes by type, so only a fall
  // in depth is an error.
  for (int i = 1; i < map.count; i++) EXPECT_LE(map.parts[i - 1]->depth, map.parts[i]->depth);
  EXPECT_FALSE(map.sortDisabled);  // parts the editor adds later still go in order
  // The parts take one step before the level is judged, so the check sees the map as it stands
  // after a step.
  map.StepAll();
  EXPECT_EQ(JudgeLevel(map), LevelAccepted);
}

// A sign for two things at once has to give two parts: '+' the keeper and a spot, '*' a box and a
// spot. The spots come from '+', '*' and '.', the boxes from '*' and the two '$'.
TEST(LevelBuilder, KeeperOnGoalAndBoxOnGoalKeepBothParts) {
  CLevelMap map;
  BuildFromText("#####\n#+*$#\n#$. #\n#####\n", map);
  std::multiset<std::tuple<int, int, int>> parts = PartsOf(map);
  int spots = 0, boxes = 0, players = 0;
  for (const auto& part : parts) {
    // Each comparison adds 1 when it holds and 0 otherwise.
    spots += std::get<0>(part) == PartSpot;
    boxes += std::get<0>(part) == PartBox;
    players += std::get<0>(part) == PartPlayer;
  }
  EXPECT_EQ(spots, 3);
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(players, 1);
}

}  // namespace
