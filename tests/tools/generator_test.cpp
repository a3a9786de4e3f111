// The level generator on small sizes: the same seed gives the same levels,
// every level is won by its solution through the game's rules and passes the
// game's level check, and none breaks a rule a level is rejected for (solved
// by pushing each box to its nearest goal, useless floor, a repeated board).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/generator/board_key.h"
#include "tools/generator/generator.h"
#include "tools/generator/greedy.h"
#include "tools/generator/useless_cells.h"
#include "tools/levels/generate_command.h"
#include "tools/levels/tool_exit.h"
#include "tools/solver/puzzle.h"
#include "world/level_rules.h"
#include "world/moves.h"

namespace {

CGeneratorOptions SmallOptions(int boxes) {
  CGeneratorOptions options;
  options.width = 8;
  options.height = 7;
  options.boxes = boxes;
  options.minPushes = 8;
  options.solverSeconds = 2;
  return options;
}

std::vector<CGeneratedLevel> Generate(const CGeneratorOptions& options, uint32_t seed, int count) {
  CRandom random(seed);
  std::set<std::string> seen;
  std::vector<CGeneratedLevel> levels;
  for (int i = 0; i < count; i++) {
    CGeneratedLevel level;
    EXPECT_TRUE(GenerateLevel(options, random, seen, level)) << "level " << i + 1;
    levels.push_back(level);
  }
  return levels;
}

TEST(GeneratorTest, TheSameSeedGivesTheSameLevels) {
  std::vector<CGeneratedLevel> first = Generate(SmallOptions(2), 7, 3);
  std::vector<CGeneratedLevel> again = Generate(SmallOptions(2), 7, 3);
  std::vector<CGeneratedLevel> other = Generate(SmallOptions(2), 8, 3);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); i++) {
    EXPECT_EQ(first[i].rows, again[i].rows);
    EXPECT_EQ(first[i].solution, again[i].solution);
  }
  EXPECT_NE(first[0].rows + first[1].rows, other[0].rows + other[1].rows);
}

class GeneratedLevelTest : public testing::TestWithParam<int> {};

TEST_P(GeneratedLevelTest, EveryLevelKeepsEveryRule) {
  CGeneratorOptions options = SmallOptions(GetParam());
  std::vector<CGeneratedLevel> levels = Generate(options, 100 + GetParam(), 4);
  std::set<std::string> keys;
  for (const CGeneratedLevel& level : levels) {
    SCOPED_TRACE(level.rows);
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    ASSERT_TRUE(BuildGeneratedMap(level, *map));
    EXPECT_EQ(JudgeLevel(*map), LevelAccepted);
    CPuzzle puzzle;
    std::string reason;
    ASSERT_TRUE(BuildPuzzle(*map, puzzle, reason)) << reason;
    EXPECT_EQ((int)puzzle.boxes.size(), options.boxes);
    EXPECT_FALSE(GreedySolves(puzzle));
    EXPECT_EQ(CountUselessCells(puzzle), 0);
    EXPECT_TRUE(keys.insert(BoardKey(puzzle)).second) << "a board came twice";
    EXPECT_EQ(BoardKey(puzzle), level.key);

    EXPECT_GE(level.pushes, options.minPushes);
    int pushes = 0;
    for (char c : level.solution) pushes += isupper((unsigned char)c) != 0;
    EXPECT_EQ(pushes, level.pushes);
    EXPECT_EQ((int)level.solution.size(), level.moves);
    std::string problem;
    EXPECT_TRUE(ReplaySolution(*map, level.solution, problem)) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, GeneratedLevelTest, testing::Values(2, 3));

TEST(GeneratorTest, BoardsSeenBeforeAreNotMadeAgain) {
  CGeneratorOptions options = SmallOptions(2);
  CRandom random(5);
  std::set<std::string> seen;
  CGeneratedLevel level;
  ASSERT_TRUE(GenerateLevel(options, random, seen, level));
  EXPECT_EQ(seen.count(level.key), 1u);
  CRandom again(5);
  CGeneratedLevel next;
  ASSERT_TRUE(GenerateLevel(options, again, seen, next));
  EXPECT_NE(next.key, level.key);
  EXPECT_NE(next.rows, level.rows);
}

// The command's output reads back as levels of the notation, each with its
// solution on the line after its title.
TEST(GenerateCommandTest, WritesLevelsWithTheirSolutions) {
  CToolOptions options;
  options.width = 8;
  options.height = 7;
  options.boxes = 2;
  options.count = 2;
  options.minPushes = 6;
  options.limits.seconds = 1;
  CCapture out, err;
  ASSERT_EQ(GenerateLevels(options, out.Stream(), err.Stream()), ExitDone) << err.Text();
  std::string text = out.Text();
  std::vector<CTextLevel> levels = ReadLevels(text);
  ASSERT_EQ(levels.size(), 2u) << text;
  size_t at = 0;
  for (const CTextLevel& level : levels) {
    EXPECT_EQ(level.title.compare(0, 10, "Generated "), 0) << level.title;
    at = text.find("Solution: ", at);
    ASSERT_NE(at, std::string::npos);
    size_t end = text.find('\n', at);
    std::string solution = text.substr(at + 10, end - at - 10);
    at = end;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    std::string reason, problem;
    ASSERT_TRUE(BuildLevelMap(level, *map, reason)) << reason;
    EXPECT_TRUE(ReplaySolution(*map, solution, problem)) << problem;
  }
}

const char OneBoxInLine[] =
    "#######\n"
    "#@ $ .#\n"
    "#######\n";

// Found by the generator: pushing the nearer box down to the lower goal
// first shuts the other box out.
const char OrderMatters[] =
    "#######\n"
    "#  @ .#\n"
    "#  $$ #\n"
    "#   ###\n"
    "##. #\n"
    " ####\n";

TEST(GreedyTest, TellsPlainLevelsFromLevelsThatAskForAPlan) {
  CPuzzle puzzle;
  PuzzleFromText(OneBoxInLine, puzzle);
  EXPECT_TRUE(GreedySolves(puzzle));
  PuzzleFromText(OrderMatters, puzzle);
  EXPECT_FALSE(GreedySolves(puzzle));
}

TEST(UselessCellsTest, APocketNobodyCanUseIsFound) {
  const struct {
    const char* rows;
    int useless;
  } cases[] = {
      {"#######\n#@ $ .#\n#######\n", 0},
      {"#######\n#@ $ .#\n### ###\n  ###\n", 1},     // under the box's way
      {"########\n#@ $ . #\n###### #\n     ###\n", 1},  // a nook off the end of the hall
  };
  for (const auto& test : cases) {
    CPuzzle puzzle;
    PuzzleFromText(test.rows, puzzle);
    EXPECT_EQ(CountUselessCells(puzzle), test.useless) << test.rows;
  }
}

TEST(BoardKeyTest, TurnsMirrorsAndOtherBoxesAreTheSameBoard) {
  const char* const same[] = {
      "#####\n#@$.#\n# ###\n###\n",         // the board
      "#####\n#.$@#\n### #\n  ###\n",       // mirrored left to right
      "###\n# ###\n#@$.#\n#####\n",         // mirrored top to bottom
      "####\n#@ #\n#$##\n#.#\n###\n",       // turned
      "#####\n#$@.#\n# ###\n###\n",         // other boxes and keeper
  };
  CPuzzle puzzle;
  PuzzleFromText(same[0], puzzle);
  std::string key = BoardKey(puzzle);
  for (const char* rows : same) {
    PuzzleFromText(rows, puzzle);
    EXPECT_EQ(BoardKey(puzzle), key) << rows;
  }
  PuzzleFromText("#####\n#.$@#\n# ###\n###\n", puzzle);  // the goal moved
  EXPECT_NE(BoardKey(puzzle), key);
}

}  // namespace
