/*
 * Runs CheckPack over packs built in a scratch directory and compares its exit status and printed
 * lines with what each pack deserves. A test imports levels drawn as text with Import, spoils the
 * pack by renaming, rewriting or adding files, then calls Check and reads the report through
 * LineOf or the captured text. Import has to come first where files are changed, since it makes
 * the pack they are in. The layout cases share one parameterized test, and the last test takes
 * levels from a collection outside the repository when it is there.
 */
#include "app/level_packs.h"
#include "tests/tools/tool_test_support.h"
#include "tools/levels/check.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/import.h"

namespace {

class CheckTest : public testing::Test {
 protected:
  // Any status up to ExitRefused passes, so a test can import a level the importer objects to. A
  // failed ASSERT here leaves only this helper, and the calling test runs on.
  void Import(const std::string& text) {
    WriteText(dir / "levels.txt", text);
    // These hide the fixture's captures of the same names, so what the importer prints never mixes
    // with the report the tests search.
    CCapture out, err;
    CImportOptions options;  // the check is to find the unsolvable levels
    options.solve = false;
    ASSERT_LE(ImportLevels((dir / "levels.txt").c_str(), (dir / "pack").c_str(), out.Stream(), err.Stream(), options),
              ExitRefused);
  }
  int Check(const CSolverLimits& limits = CSolverLimits()) {
    return CheckPack((dir / "pack").c_str(), limits, out.Stream(), err.Stream());
  }
  // Returns what follows the level's path and ": " up to the end of the line, so "level2.lev:
  // FAILED: x" gives "FAILED: x". A level without a line gives an empty string; with several, the
  // first counts.
  std::string LineOf(int level) {
    std::string text = out.Text(), name = PackLevelPath(dir / "pack", level) + ": ";
    size_t start = text.find(name);
    if (start == std::string::npos) return std::string();
    return text.substr(start + name.size(), text.find('\n', start) - start - name.size());
  }
  CScratchDir dir;
  CCapture out, err;
};

TEST_F(CheckTest, PassesAGoodPack) {
  Import("#####\n#@$.#\n#####\n\n######\n#    #\n# $$ #\n#@..##\n#####\n");
  EXPECT_EQ(Check(), ExitDone);
  // The first 56 characters end just after "pushes", so the test does not depend on the rest of
  // the solver's figures.
  EXPECT_EQ(LineOf(1).substr(0, 56), "accepted by the level check, canonical, solved (1 pushes");
  EXPECT_NE(out.Text().find("2 levels: 2 accepted by the level check, 2 canonical, 2 solved, 0 unsolvable, "
                            "0 gave up; 0 failed\n"),
            std::string::npos)
      << out.Text();
}

TEST_F(CheckTest, NamesEveryKindOfFault) {
  Import("#####\n#@$.#\n#####\n\n######\n#@$$.#\n######\n");
  // The second level has two boxes and one spot, so it cannot be solved. Moving it to 4 frees 2
  // and 3 for the broken files made below.
  std::filesystem::rename(PackLevelPath(dir / "pack", 2), PackLevelPath(dir / "pack", 4));
  std::string good = ReadBytes(PackLevelPath(dir / "pack", 1));
  // 2: the box appears twice; 3: the keeper is missing and the file is out of order.
  size_t box = good.size() - 6, keeper = good.size() - 3;
  // Records are three bytes, the box's next to last and the keeper's last. The copy therefore ends
  // box, box, keeper, and the second box is the record 18 reported.
  WriteText(PackLevelPath(dir / "pack", 2), good.substr(0, keeper) + good.substr(box, 3) + good.substr(keeper));
  std::string noKeeper = good.substr(0, good.size() - 3);
  // Dropping the keeper leaves 17 records, and moving the first to the end makes record 17 the one
  // out of order.
  WriteText(PackLevelPath(dir / "pack", 3), noKeeper.substr(3) + noKeeper.substr(0, 3));
  EXPECT_EQ(Check(), ExitRefused);
  EXPECT_EQ(LineOf(1).find("FAILED"), std::string::npos);
  std::string line2 = LineOf(2), line3 = LineOf(3), line4 = LineOf(4);
  EXPECT_NE(line2.find("FAILED: "), std::string::npos);
  EXPECT_NE(line2.find("not canonical: record 18 repeats a part of its cell"), std::string::npos) << line2;
  EXPECT_NE(line3.find("refused by the level check: no player"), std::string::npos) << line3;
  EXPECT_NE(line3.find("not canonical: record 17 is out of drawing-depth order"), std::string::npos) << line3;
  EXPECT_NE(line3.find("not solvable as it stands: the level has no keeper"), std::string::npos) << line3;
  EXPECT_NE(line4.find("accepted by the level check, canonical, unsolvable"), std::string::npos) << line4;
  // Levels 2, 3 and 4 fail: an unsolvable level counts as a failure even when accepted and
  // canonical.
  EXPECT_NE(out.Text().find("; 3 failed\n"), std::string::npos);
}

// A level the solver could not decide is a warning with its own exit status,
// unless another level is broken.
TEST_F(CheckTest, GivingUpIsAWarningNotAFault) {
  Import("#####\n#@$.#\n#####\n\n##########\n#@       #\n# $ $ $  #\n#        #\n# . . .  #\n##########\n");
  CSolverLimits hurried;
  // So short a limit has run out before even the one-push level is solved, which is why both
  // levels give up.
  hurried.seconds = 1e-9;
  EXPECT_EQ(Check(hurried), ExitGaveUp);
  EXPECT_EQ(LineOf(2).find("WARNING: accepted by the level check, canonical, gave up (time limit)"), 0u)
      << out.Text();
  EXPECT_NE(out.Text().find(" 2 gave up; 0 failed\n"), std::string::npos) << out.Text();
  // An empty file is a broken level, and its ExitRefused must outrank the ExitGaveUp of the other
  // two.
  WriteText(PackLevelPath(dir / "pack", 3), "");
  EXPECT_EQ(Check(hurried), ExitRefused);
}

// Each text in faults must follow "pack: FAILED: " in the report, and their number must equal the
// total it prints, so a fault not listed here fails the case too.
struct CLayoutCase {
  const char* name;
  std::vector<int> levels;        // copies of one good level, each made different
  std::vector<std::string> more;  // other files, each a copy of level 1
  std::vector<std::string> faults;
};

// CheckTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class CheckLayoutTest : public CheckTest, public testing::WithParamInterface<CLayoutCase> {};

// A pack whose files the game would count or show otherwise than they say
// fails, and the check names the files.
TEST_P(CheckLayoutTest, NamesTheFilesTheGameSeesOtherwise) {
  const CLayoutCase& c = GetParam();
  Import("#####\n#@$.#\n#####\n");
  std::string good = ReadBytes(PackLevelPath(dir / "pack", 1));
  // The loop below writes level 1 again with its extra floor, if the case lists it.
  std::filesystem::remove(PackLevelPath(dir / "pack", 1));
  // A floor added off the level's cells makes each copy a level of its own.
  for (int n : c.levels) WriteText(PackLevelPath(dir / "pack", n), std::string("\x06") + (char)n + '\x00' + good);
  // This reads level 1 as rewritten above, so a case with more files must have 1 among its levels.
  for (const std::string& name : c.more) WriteText(dir / ("pack/" + name), ReadBytes(PackLevelPath(dir / "pack", 1)));
  EXPECT_EQ(Check(), ExitRefused) << out.Text();
  for (const std::string& fault : c.faults)
    EXPECT_NE(out.Text().find(dir / "pack: FAILED: " + fault), std::string::npos) << fault << "\n" << out.Text();
  EXPECT_NE(out.Text().find("; " + std::to_string(c.faults.size()) + " faults in the pack's files\n"),
            std::string::npos) << out.Text();
}

// The first two cases pin how far the count reaches: it passes over the two missing numbers 3 and
// 4 to reach 7, but stops at 3 when the next file is 30. The third shows that copies under names
// the game never opens are not also reported as the same level, since only three faults are
// expected.
INSTANTIATE_TEST_SUITE_P(
    Check, CheckLayoutTest,
    testing::Values(
        CLayoutCase{"Gap", {1, 2, 5, 6, 7}, {}, {"level3.lev, level4.lev are missing: the game counts 7 levels"}},
        CLayoutCase{"FilesPastAGap", {1, 2, 3, 30, 31, 32, 40}, {},
                    {"level30.lev to level32.lev, level40.lev the game never shows: the game counts 3 levels, "
                     "as level4.lev is missing"}},
        CLayoutCase{"NamesTheGameNeverOpens", {1, 2}, {"Level3.lev", "level04.lev", "LEVEL5.LEV"},
                    {"LEVEL5.LEV the game never opens", "Level3.lev the game never opens",
                     "level04.lev the game never opens: it reads only names such as level1.lev"}},
        CLayoutCase{"SameLevelTwice", {1, 2}, {"level3.lev"}, {"level3.lev is the same level as level1.lev"}}),
    [](const testing::TestParamInfo<CLayoutCase>& info) { return std::string(info.param.name); });

TEST_F(CheckTest, APackTheGameWouldNotListFails) {
  Import("#####\n#@$.#\n#####\n");
  // The level itself is good, so the refusal comes from the directory's name alone. CheckPack is
  // called directly because Check looks only in "pack".
  std::string named = dir / "My Pack";
  std::filesystem::rename(dir / "pack", named);
  EXPECT_EQ(CheckPack(named.c_str(), CSolverLimits(), out.Stream(), err.Stream()), ExitRefused);
  EXPECT_NE(out.Text().find(named + ": FAILED: the game finds no level of a pack named \"My Pack\""),
            std::string::npos) << out.Text();
}

TEST_F(CheckTest, AMissingLevelIsALineOfItsOwn) {
  Import("#####\n#@$.#\n#####\n\n######\n#@ $.#\n######\n");
  // With one number missing the game still counts up to 3, so level 2 gets a line of its own and
  // level 3 is checked as usual.
  std::filesystem::rename(PackLevelPath(dir / "pack", 2), PackLevelPath(dir / "pack", 3));
  EXPECT_EQ(Check(), ExitRefused);
  EXPECT_EQ(LineOf(2), "FAILED: the file is missing: the game counts the level but cannot load it");
  EXPECT_EQ(LineOf(3).find("accepted by the level check"), 0u) << out.Text();
}

TEST_F(CheckTest, RefusesWhatIsNoPack) {
  // Nothing was imported, so the directory does not exist yet; below it exists but is empty. Both
  // give ExitFailed, not the ExitRefused of a pack with faults.
  EXPECT_EQ(Check(), ExitFailed);
  EXPECT_NE(err.Text().find("is not a pack directory"), std::string::npos);
  std::filesystem::create_directories(dir / "pack");
  EXPECT_EQ(Check(), ExitFailed);
  EXPECT_NE(err.Text().find("holds no level1.lev"), std::string::npos);
}

TEST_F(CheckTest, MicrobanLevelsAreCanonicalAcceptedAndSolved) {
  if (!PathExists(MicrobanPath())) GTEST_SKIP() << "no Microban collection beside the repository";
  std::ifstream file(MicrobanPath());
  std::string text, line;
  // The first ten levels: the whole collection is the benchmark's.
  for (int levels = 0; std::getline(file, line) && levels <= 10;) {
    // A line such as "; 1" opens a level. The eleventh raises levels to 11, so it is not added to
    // the text and the loop ends. The size test guards line[2], and the cast keeps isdigit from a
    // negative value.
    if (line.size() > 2 && line.rfind("; ", 0) == 0 && isdigit((unsigned char)line[2])) levels++;
    if (levels <= 10) text += line + "\n";
  }
  Import(text);
  // Makes sure the ten levels cut out above all became files before the check's result is relied
  // on.
  ASSERT_EQ(CountPackLevels(dir / "pack"), 10);
  EXPECT_EQ(Check(), ExitDone) << out.Text();
}

}  // namespace
