/*
 * Runs SolveLevels on files written to a scratch folder and checks its exit status and its output.
 * The fixture holds the folder and the two captured streams, and Solve and Lines are the way in
 * and out for the tests. Solutions are not only read but replayed by ReplaySolution on a map built
 * from the same level, so a solver and a game that disagree on the rules would show. A table at
 * the end covers the runs that give no solution.
 */
#include "tests/tools/tool_test_support.h"
#include "tools/levels/import.h"
#include "tools/levels/solve_command.h"
#include "world/moves.h"

namespace {

class SolveCommandTest : public testing::Test {
 protected:
  // Level 0 stands for all levels of the path; any other number picks one.
  int Solve(const std::string& path, int level, const CSolverLimits& limits = CSolverLimits()) {
    return SolveLevels(path.c_str(), level, limits, out.Stream(), err.Stream());
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::stringstream text(out.Text());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  CScratchDir dir;
  CCapture out, err;
};

const char* const TwoLevels = "#####\n#@$.#\n#####\n\n#######\n#.   @#\n# $ # #\n#     #\n#######\n";

TEST_F(SolveCommandTest, PrintsEachSolutionAloneOnItsLine) {
  WriteText(dir / "two.txt", TwoLevels);
  EXPECT_EQ(Solve(dir / "two.txt", 0), ExitDone);
  std::vector<std::string> lines = Lines();
  // Two lines for each level: the report, then the moves with nothing else on the line.
  ASSERT_EQ(lines.size(), 4u) << out.Text();
  // A find that gives 0 means the line begins with this text; what comes after it is left open.
  EXPECT_EQ(lines[0].find(dir / "two.txt: level 1 (line 1): solved, 1 pushes, 1 moves, "), 0u) << lines[0];
  EXPECT_EQ(lines[1], "R");
  EXPECT_EQ(lines[2].find(dir / "two.txt: level 2 (line 5): solved, 2 pushes, "), 0u) << lines[2];
  // The stored solution plays through the game's rules.
  CLevelMap map;
  BuildFromText("#######\n#.   @#\n# $ # #\n#     #\n#######\n", map);
  std::string problem;
  EXPECT_TRUE(ReplaySolution(map, lines[3], problem)) << problem;
}

TEST_F(SolveCommandTest, SolvesOneLevelOfAPack) {
  WriteText(dir / "two.txt", TwoLevels);
  CCapture importOut, importErr;
  ASSERT_EQ(ImportLevels((dir / "two.txt").c_str(), (dir / "pack").c_str(), importOut.Stream(), importErr.Stream()),
            ExitDone);
  EXPECT_EQ(Solve(dir / "pack", 2), ExitDone);
  // Looked at before the second run, which writes to the same stream.
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0].find(dir / "pack/level2.lev: solved, 2 pushes"), 0u) << out.Text();
  EXPECT_EQ(Solve(dir / "pack/level1.lev", 0), ExitDone);
}

// A solution found without the proof says so, and still plays.
TEST_F(SolveCommandTest, MarksAnySolutionAsNotProvenOptimal) {
  WriteText(dir / "two.txt", TwoLevels);
  CSolverLimits limits;
  limits.anySolution = true;
  EXPECT_EQ(Solve(dir / "two.txt", 2, limits), ExitDone);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out.Text();
  EXPECT_EQ(lines[0].find(dir / "two.txt: level 2 (line 5): solved (not proven optimal), 2 pushes, "), 0u)
      << lines[0];
  CLevelMap map;
  BuildFromText("#######\n#.   @#\n# $ # #\n#     #\n#######\n", map);
  std::string problem;
  EXPECT_TRUE(ReplaySolution(map, lines[1], problem)) << problem;
}

// The table does not say which stream carries the message, and the test searches both joined
// together.
struct CExitCase {
  const char* name;
  std::string notation;  // written to "input" unless empty
  int level;
  double seconds;
  int status;
  std::string message;  // in the output or the error stream
};

// Takes the parameter from WithParamInterface, because TestWithParam would bring in testing::Test
// a second time beside the fixture's.
class SolveExitTest : public SolveCommandTest, public testing::WithParamInterface<CExitCase> {};

TEST_P(SolveExitTest, ExitStatusTellsTheOutcome) {
  const CExitCase& c = GetParam();
  // With no notation the file is not made, and that is how the MissingFile case gets a path that
  // cannot be read.
  if (!c.notation.empty()) WriteText(dir / "input", c.notation);
  CSolverLimits limits;
  limits.seconds = c.seconds;
  EXPECT_EQ(Solve(dir / "input", c.level, limits), c.status);
  std::string text = out.Text() + err.Text();
  EXPECT_NE(text.find(c.message), std::string::npos) << text;
}

// In Unsolvable the two boxes stand in a row in a corridor, and the keeper can neither push both
// nor get round them. The limit of 1e-9 seconds in GaveUp has passed before three boxes can be
// solved. A level that breaks the game's rules gives the same status as an unsolvable one, so
// there only the message tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Solve, SolveExitTest,
    testing::Values(
        CExitCase{"Unsolvable", "######\n#@$$.#\n######\n", 0, 10, ExitRefused, ": unsolvable, "},
        CExitCase{"GaveUp", "##########\n#@       #\n# $ $ $  #\n#        #\n# . . .  #\n##########\n", 0, 1e-9,
                  ExitGaveUp, ": gave up (time limit), "},
        CExitCase{"MissingFile", "", 0, 10, ExitFailed, "cannot read"},
        CExitCase{"NoSuchLevel", TwoLevels, 3, 10, ExitFailed, "has 2 levels, no level 3"},
        CExitCase{"NotALevelOfTheGame", "#####\n#@$ .\n#####\n", 0, 10, ExitRefused,
                  "not a level of the game: the keeper could walk off it"}),
    [](const testing::TestParamInfo<CExitCase>& info) { return std::string(info.param.name); });

}  // namespace
