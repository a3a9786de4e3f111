/*
 * Runs the import, export and solve commands of the level tools on real files in a scratch
 * directory and checks their exit status, their messages and the pack left on disk. A typical test
 * writes levels as text, imports them into a pack directory and reads the result back; the round
 * trips export that pack and import the text again to compare bytes. One fixture holds the scratch
 * directory and the two captured streams, and the suites with tables of cases build on it. The
 * level and line numbers in the expected messages follow from the shared texts at the top, so
 * changing a row there changes what several tests expect.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "app/level_packs.h"
#include "tests/harness/harness.h"
#include "tests/tools/tool_test_support.h"
#include "tools/levels/export.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/import.h"
#include "tools/levels/solve_command.h"

namespace {

const char* const ThreeLevels =
    "; a\n#####\n#@$.#\n#####\n\n"
    "; b\n######\n#    #\n# $$ #\n#@..##\n#####\nTitle: Second\n\n"
    "; c\n  ####\n###  #\n#@$. #\n#  ###\n####\n";

const char* const TwoOtherLevels = "#######\n#@ $ .#\n#######\n\n#####\n#.  #\n#$  #\n#@  #\n#####\n";
// Two boxes stand side by side in a corridor, and the keeper cannot push two at once, so no move
// is possible. The level still passes the checks made without the solver, which makes it fit to
// tell the two kinds of check apart.
const char* const Unsolvable = "######\n#@$$.#\n######\n";

class ImportTest : public testing::Test {
 protected:
  // Options left out are the defaults, and these run the solver: the replace test sets no more
  // than its own flag and still has the unsolvable level refused.
  int Import(const std::string& file, const std::string& pack, const CImportOptions& options = CImportOptions()) {
    return ImportLevels(file.c_str(), pack.c_str(), out.Stream(), err.Stream(), options);
  }
  // Level 0 means the whole pack. The levels go to a capture of the caller's, apart from the
  // import's report, so that the text can be imported again as it stands; the errors join those of
  // the imports.
  int Export(const std::string& pack, int level, CCapture& to) {
    return ExportLevels(pack.c_str(), level, to.Stream(), err.Stream());
  }
  CScratchDir dir;
  // Shared by all the runs of one test, so a message may come from an earlier run than the last.
  // GoogleTest makes a new fixture for each test, which starts it with a directory and captures of
  // its own.
  CCapture out, err;
};

// The parent directory "packs" is not there either, so the import has to make both. The line
// reported for a level is that of its first row, 7 for the second one, and not that of the comment
// before it or the title after it.
TEST_F(ImportTest, WritesNumberedFilesIntoANewPackDirectory) {
  WriteText(dir / "three.txt", ThreeLevels);
  std::string pack = dir / "packs/new";
  EXPECT_EQ(Import(dir / "three.txt", pack), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 3);
  EXPECT_NE(out.Text().find("level 2 \"Second\" (line 7) -> " + pack + "/level2.lev"), std::string::npos);
  // A level file is a row of three-byte records, so a remainder would mean a record cut short.
  EXPECT_EQ(ReadBytes(pack + "/level1.lev").size() % 3, 0u);
  EXPECT_TRUE(harness::UnfinishedWrites(pack).empty());
}

TEST_F(ImportTest, NumbersOnAfterTheLevelsThereAndOverwritesNothing) {
  WriteText(dir / "three.txt", ThreeLevels);
  std::string pack = dir / "pack";
  WriteText(dir / "two.txt", TwoOtherLevels);
  ASSERT_EQ(Import(dir / "three.txt", pack), ExitDone);
  std::string first = ReadBytes(pack + "/level1.lev");
  // The pack ends at level 3, so the two new levels become 4 and 5: level 2 of this file is
  // reported as level5.lev.
  ASSERT_EQ(Import(dir / "two.txt", pack), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 5);
  EXPECT_EQ(ReadBytes(pack + "/level1.lev"), first);
  EXPECT_NE(out.Text().find("level 2 (line 5) -> " + pack + "/level5.lev"), std::string::npos) << out.Text();
}

TEST_F(ImportTest, ALevelAlreadyInThePackIsNotWrittenAgain) {
  WriteText(dir / "three.txt", ThreeLevels);
  // The second level twice in one file, then the first of the pack again.
  WriteText(dir / "repeats.txt", std::string(TwoOtherLevels) + "\n#####\n#.  #\n#$  #\n#@  #\n#####\n\n" + ThreeLevels);
  std::string pack = dir / "pack";
  ASSERT_EQ(Import(dir / "three.txt", pack), ExitDone);
  // Six levels are read. The first two are new and become levels 4 and 5; the third repeats the
  // second, so it is found as level5.lev, written in this same run; the last three are levels 1 to
  // 3 of the pack. That gives 2 written and 4 already there, and the repeats do not change the
  // exit status.
  EXPECT_EQ(Import(dir / "repeats.txt", pack), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 5);
  std::string said = out.Text();
  EXPECT_NE(said.find("level 3 (line 11): already in the pack as " + pack + "/level5.lev, not written again"),
            std::string::npos) << said;
  EXPECT_NE(said.find("level 5 \"Second\" (line 23): already in the pack as " + pack + "/level2.lev"),
            std::string::npos) << said;
  EXPECT_NE(said.find("already in the pack as " + pack + "/level1.lev"), std::string::npos) << said;
  EXPECT_NE(said.find("2 levels written to " + pack + ", 0 refused, 4 already there"), std::string::npos) << said;
}

TEST_F(ImportTest, ReplaceStartsThePackAfresh) {
  WriteText(dir / "three.txt", ThreeLevels);
  WriteText(dir / "two.txt", TwoOtherLevels);
  std::string pack = dir / "pack";
  ASSERT_EQ(Import(dir / "three.txt", pack), ExitDone);
  WriteText(pack + "/credits.dat", "[Credits]\nCreator='Kim'\n");
  WriteText(pack + "/level9.lev", "");  // a stray file past a gap goes too
  CImportOptions replace;
  replace.replace = true;
  EXPECT_EQ(Import(dir / "two.txt", pack, replace), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 2);
  for (const char* gone : {"level3.lev", "level9.lev"}) EXPECT_FALSE(PathExists(pack + "/" + gone)) << gone;
  EXPECT_EQ(ReadBytes(pack + "/credits.dat"), "[Credits]\nCreator='Kim'\n");
  WriteText(dir / "check.txt", TwoOtherLevels);
  CScratchDir other;
  ASSERT_EQ(Import(dir / "check.txt", other / "fresh"), ExitDone);
  // A count of two would also hold if the old level 2 had stayed. The same bytes as in a pack
  // imported afresh show that the new level took its place.
  EXPECT_EQ(ReadBytes(pack + "/level2.lev"), ReadBytes(other / "fresh/level2.lev"));
  // Nothing to put in: the pack stays as it is.
  WriteText(dir / "refused.txt", Unsolvable);
  EXPECT_EQ(Import(dir / "refused.txt", pack, replace), ExitRefused);
  EXPECT_EQ(CountPackLevels(pack), 2);
}

// The status and the number of files are separate expectations, since an import may write some
// levels and still not end with ExitDone.
struct CSolveCheckCase {
  const char* name;
  std::string notation;
  bool solve;
  double seconds;
  int status;
  int written;
  std::string message;  // in the error stream
};

// ImportTest is already a testing::Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class ImportSolveCheckTest : public ImportTest, public testing::WithParamInterface<CSolveCheckCase> {};

TEST_P(ImportSolveCheckTest, RefusesWhatIsProvenUnsolvable) {
  const CSolveCheckCase& c = GetParam();
  WriteText(dir / "input", c.notation);
  CImportOptions options;
  options.solve = c.solve;
  options.limits.seconds = c.seconds;
  EXPECT_EQ(Import(dir / "input", dir / "pack", options), c.status) << err.Text();
  EXPECT_EQ(CountPackLevels(dir / "pack"), c.written);
  EXPECT_NE(err.Text().find(c.message), std::string::npos) << err.Text();
}

// In the first case level 1 is refused and the two after it are still written. The second gives
// the same unsolvable level without the solver, and it goes into the pack. In the third the time
// limit of a billionth of a second runs out before an answer: no proof against the level means it
// is written, but the status is ExitGaveUp so that a caller can tell.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportSolveCheckTest,
    testing::Values(
        CSolveCheckCase{"Unsolvable", std::string(Unsolvable) + "\n" + TwoOtherLevels, true, 2, ExitRefused, 2,
                        "level 1 (line 1) skipped: the solver proves it unsolvable (every one of its "},
        CSolveCheckCase{"NotSkippedWithoutTheSolver", Unsolvable, false, 2, ExitDone, 1, ""},
        CSolveCheckCase{"UndecidedIsWrittenWithANote",
                        "##########\n#@       #\n# $ $ $  #\n#        #\n# . . .  #\n##########\n", true, 1e-9,
                        ExitGaveUp, 1, "level 1 (line 1): not proven solvable nor unsolvable in 1e-09 s; "
                        "written all the same"}),
    [](const testing::TestParamInfo<CSolveCheckCase>& info) { return std::string(info.param.name); });

// The first file has levels but all are refused, one by the solver and one for its missing right
// wall, which gives ExitRefused; a file without any level gives ExitFailed. The check is on the
// parent "new", so the directories may not be made before there is a level to write.
TEST_F(ImportTest, AnImportThatWritesNothingLeavesNoDirectory) {
  WriteText(dir / "refused.txt", std::string(Unsolvable) + "\n#####\n#@$ .\n#####\n");
  WriteText(dir / "words.txt", "no level here\n");
  EXPECT_EQ(Import(dir / "refused.txt", dir / "new/pack"), ExitRefused);
  EXPECT_EQ(Import(dir / "words.txt", dir / "new/pack"), ExitFailed);
  EXPECT_FALSE(PathExists(dir / "new"));
  EXPECT_NE(out.Text().find("0 levels written to " + (dir / "new/pack") + ", 2 refused"), std::string::npos);
}

// The quote has to go before the cut. Without it the first 20 characters end in the second hyphen,
// as expected here; cutting first would count the quote and leave 19 characters without that
// hyphen. The second import names another author, and the credits already there stay.
TEST_F(ImportTest, TheFilesAuthorBecomesThePacksCredits) {
  WriteText(dir / "a.txt", std::string("Title: Boxes\nAuthor: Ann O'Hara-Lindqvist-Berg\n\n") + ThreeLevels);
  ASSERT_EQ(Import(dir / "a.txt", dir / "pack"), ExitDone);
  // Cut to the 20 characters the game shows, without the quote it cannot hold.
  EXPECT_EQ(ReadBytes(dir / "pack/credits.dat"), "[Credits]\nCreator='Ann OHara-Lindqvist-'\n");
  WriteText(dir / "b.txt", std::string("Author: Someone Else\n") + TwoOtherLevels);
  ASSERT_EQ(Import(dir / "b.txt", dir / "pack"), ExitDone);
  EXPECT_EQ(ReadBytes(dir / "pack/credits.dat"), "[Credits]\nCreator='Ann OHara-Lindqvist-'\n");
}

struct CLimitCase {
  const char* name;
  std::string pack;
  int levelsThere;  // empty level files made first
  std::string warning;
};

class ImportLimitTest : public ImportTest, public testing::WithParamInterface<CLimitCase> {};

TEST_P(ImportLimitTest, WarnsOfTheGamesLimits) {
  const CLimitCase& c = GetParam();
  std::filesystem::create_directories(dir / c.pack);
  // These empty files count as levels: 1000 of them and the two imported make the 1002 of the
  // warning, one over the 1001 the game keeps. The other cases start with an empty directory.
  for (int n = 1; n <= c.levelsThere; n++) WriteText(PackLevelPath(dir / c.pack, n), "");
  WriteText(dir / "two.txt", TwoOtherLevels);
  // A limit of the game brings a warning, not a refusal, so the levels are written and the status
  // stays ExitDone.
  EXPECT_EQ(Import(dir / "two.txt", dir / c.pack), ExitDone);
  EXPECT_NE(err.Text().find(c.warning), std::string::npos) << err.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportLimitTest,
    testing::Values(
        CLimitCase{"LongName", "A_Name_Of_21_Letters_", 0,
                   "warning: the game lists no pack named \"A_Name_Of_21_Letters_\": it is over 20 characters long"},
        CLimitCase{"ControlCharacter", "Tab\tPack", 0,
                   "warning: the game lists no pack named \"Tab\tPack\": it has control characters"},
        CLimitCase{"Spaces", "My Pack", 0,
                   "warning: the game finds no level of a pack named \"My Pack\": it looks for underscores"},
        CLimitCase{"ManyLevels", "Big", 1000, "warning: the pack has 1002 levels; the game keeps the progress of 1001 at most"}),
    [](const testing::TestParamInfo<CLimitCase>& info) { return std::string(info.param.name); });

// One refused level sets the status to ExitRefused even though the other three are written, so
// that status does not mean an empty pack.
TEST_F(ImportTest, SkipsRefusedLevelsWithTheirReasonAndWritesTheRest) {
  WriteText(dir / "mixed.txt", std::string(ThreeLevels) + "\n#####\n#$. #\n#####\n");
  std::string pack = dir / "pack";
  EXPECT_EQ(Import(dir / "mixed.txt", pack), ExitRefused);
  EXPECT_EQ(CountPackLevels(pack), 3);
  EXPECT_NE(err.Text().find("level 4 (line 21) skipped: it has no keeper"), std::string::npos);
}

struct CFailureCase {
  const char* name;
  std::string notation;   // written to "input" unless empty
  std::string pack;       // inside the scratch directory
  long cardBytes;         // a memory card full after this many bytes; 0: room enough
  std::string message;
};

class ImportFailureTest : public ImportTest, public testing::WithParamInterface<CFailureCase> {};

// Nothing half-written is left behind, and the message says what went wrong.
TEST_P(ImportFailureTest, FailsCleanly) {
  const CFailureCase& c = GetParam();
  if (!c.notation.empty()) WriteText(dir / "input", c.notation);
  WriteText(dir / "plainfile", "x");
  std::unique_ptr<harness::FileSizeLimit> card;
  // Made after the input files are written and destroyed right after the import, so that the limit
  // falls on the files of the import and not on those of the test.
  if (c.cardBytes > 0) card.reset(new harness::FileSizeLimit(c.cardBytes));
  EXPECT_EQ(Import(dir / "input", dir / c.pack), ExitFailed);
  card.reset();
  EXPECT_NE(err.Text().find(c.message), std::string::npos) << err.Text();
  EXPECT_FALSE(PathExists(dir / (c.pack + "/level1.lev")));
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportFailureTest,
    testing::Values(
        CFailureCase{"MissingFile", "", "pack", 0, "cannot read"},
        CFailureCase{"NoLevelInFile", "just words\n; and a comment\n", "pack", 0, "holds no level"},
        CFailureCase{"PackUnderAFile", ThreeLevels, "plainfile/pack", 0, "cannot create"},
        CFailureCase{"LevelFileCannotBeWritten", ThreeLevels, "pack", 1, "cannot write"}),
    [](const testing::TestParamInfo<CFailureCase>& info) { return std::string(info.param.name); });

TEST_F(ImportTest, ReadOnlyPackIsReportedNotCrashedOn) {
  // Mode 0555 takes away the write permission, but root may write regardless, so the import would
  // succeed and the test would fail for no fault of the tool.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  WriteText(dir / "three.txt", ThreeLevels);
  std::filesystem::create_directories(dir / "locked");
  chmod((dir / "locked").c_str(), 0555);
  EXPECT_EQ(Import(dir / "three.txt", dir / "locked"), ExitFailed);
  EXPECT_EQ(CountPackLevels(dir / "locked"), 0);
}

// Titles are not kept in the level files: level 2 came in as "Second" and goes out named after its
// pack and number. The files of both packs still have to match byte for byte.
TEST_F(ImportTest, ExportThenImportGivesTheSameFiles) {
  WriteText(dir / "three.txt", ThreeLevels);
  ASSERT_EQ(Import(dir / "three.txt", dir / "first"), ExitDone);
  CCapture exported;
  ASSERT_EQ(Export(dir / "first", 0, exported), ExitDone);
  EXPECT_NE(exported.Text().find("Title: first 2\n"), std::string::npos);
  WriteText(dir / "exported.txt", exported.Text());
  ASSERT_EQ(Import(dir / "exported.txt", dir / "second"), ExitDone);
  ASSERT_EQ(CountPackLevels(dir / "second"), 3);
  for (int n = 1; n <= 3; n++)
    EXPECT_EQ(ReadBytes(PackLevelPath(dir / "second", n)), ReadBytes(PackLevelPath(dir / "first", n)));
}

TEST_F(ImportTest, ExportsOneLevelInTheNotation) {
  WriteText(dir / "three.txt", ThreeLevels);
  ASSERT_EQ(Import(dir / "three.txt", dir / "my_pack"), ExitDone);
  CCapture exported;
  ASSERT_EQ(Export(dir / "my_pack", 3, exported), ExitDone);
  // The underscore of the pack's name becomes a space in the title, and the rows come out as they
  // stood in the imported text.
  EXPECT_EQ(exported.Text(), "  ####\n###  #\n#@$. #\n#  ###\n####\nTitle: my pack 3\n\n");
}

TEST_F(ImportTest, ExportTellsWhatTheNotationCannotShow) {
  std::filesystem::create_directories(dir / "odd");
  // A wall and a box in one cell, and a part far off the grid.
  WriteText(dir / "odd/level1.lev", std::string("\x03\x01\x01\x02\x01\x01\x01\x02\x01\x04\x03\x01\x03\x50\x50", 15));
  CCapture exported;
  // A cell holding both a wall and a box has no sign in the notation, nor has a part outside the
  // grid, so the loss is reported through the status and the error stream.
  EXPECT_EQ(Export(dir / "odd", 0, exported), ExitRefused);
  EXPECT_NE(err.Text().find("parts outside the grid"), std::string::npos) << err.Text();
}

// Whatever a pack is called, its export holds its levels and nothing more.
TEST_F(ImportTest, ExportedTitlesHoldNoControlCharacters) {
  // With its line breaks kept, this directory name would put a level of its own into the export.
  // Dropping the control characters joins the pieces into one line of title.
  std::string odd = "odd\n######\n#@$ .#\n######\r\x01\x7f";
  WriteText(dir / "three.txt", ThreeLevels);
  ASSERT_EQ(Import(dir / "three.txt", dir / odd), ExitDone);
  CCapture exported;
  ASSERT_EQ(Export(dir / odd, 0, exported), ExitDone);
  EXPECT_NE(exported.Text().find("\nTitle: odd#######@$ .####### 1\n"), std::string::npos) << exported.Text();
  // The line feed is left out of this search because the notation needs it between rows. The count
  // of three levels at the end covers that one.
  EXPECT_EQ(exported.Text().find_first_of("\r\x01\x7f"), std::string::npos);
  WriteText(dir / "exported.txt", exported.Text());
  ASSERT_EQ(Import(dir / "exported.txt", dir / "again"), ExitDone);
  EXPECT_EQ(CountPackLevels(dir / "again"), 3);
}

// The game counts level 2 of levels 1 and 3; the tools go on past it.
TEST_F(ImportTest, ExportAndSolveGoOnPastAMissingLevel) {
  WriteText(dir / "three.txt", ThreeLevels);
  ASSERT_EQ(Import(dir / "three.txt", dir / "pack"), ExitDone);
  std::filesystem::remove(dir / "pack/level2.lev");
  CCapture exported, solved;
  EXPECT_EQ(Export(dir / "pack", 0, exported), ExitRefused);
  EXPECT_NE(exported.Text().find("Title: pack 3\n"), std::string::npos) << exported.Text();
  // Level 0 asks for the whole pack here as well. Both commands handle level 3 after the gap, yet
  // return ExitRefused for the missing file.
  EXPECT_EQ(SolveLevels((dir / "pack").c_str(), 0, CSolverLimits(), solved.Stream(), err.Stream()), ExitRefused);
  EXPECT_NE(solved.Text().find(dir / "pack/level3.lev: solved"), std::string::npos) << solved.Text();
  EXPECT_NE(err.Text().find(dir / "pack/level2.lev: skipped: the file is missing"), std::string::npos) << err.Text();
  EXPECT_NE(err.Text().find(dir / "pack/level2.lev: not a level of the game: the file is missing"),
            std::string::npos) << err.Text();
}

// Three cases fail: no directory, a directory without levels, and a number past the last level.
// They share one capture, so its being empty at the end shows that none of them wrote anything.
TEST_F(ImportTest, ExportRefusesWhatIsNoPack) {
  CCapture exported;
  EXPECT_EQ(Export(dir / "absent", 0, exported), ExitFailed);
  std::filesystem::create_directories(dir / "empty");
  EXPECT_EQ(Export(dir / "empty", 0, exported), ExitFailed);
  WriteText(dir / "empty/level1.lev", "");
  EXPECT_EQ(Export(dir / "empty", 2, exported), ExitFailed);
  EXPECT_EQ(exported.Text(), "");
}

TEST_F(ImportTest, MicrobanGivesItsFittingLevelsAndTheSameFilesBack) {
  if (!PathExists(MicrobanPath())) GTEST_SKIP() << "no Microban collection beside the repository";
  CImportOptions noSolver;  // the round trip is the point here, not the solver
  noSolver.solve = false;
  EXPECT_EQ(Import(MicrobanPath(), dir / "microban", noSolver), ExitRefused);
  // The 152 levels written and the 3 refused for their size make up the 155 of the collection.
  // Refused levels leave no gap in the numbering, as a missing file would turn the export's
  // ExitDone below into ExitRefused.
  EXPECT_EQ(CountPackLevels(dir / "microban"), 152);
  std::string refusals = err.Text();
  EXPECT_NE(refusals.find("level 99 (line 993) skipped: it is 22x10 cells"), std::string::npos);
  EXPECT_NE(refusals.find("level 154 (line 1635) skipped: it is 29x17 cells"), std::string::npos);
  EXPECT_NE(refusals.find("level 155 (line 1654) skipped: it is 30x17 cells"), std::string::npos);
  EXPECT_NE(out.Text().find("152 levels written"), std::string::npos);

  CCapture exported;
  ASSERT_EQ(Export(dir / "microban", 0, exported), ExitDone);
  WriteText(dir / "exported.xsb", exported.Text());
  ASSERT_EQ(Import(dir / "exported.xsb", dir / "again", noSolver), ExitDone);
  ASSERT_EQ(CountPackLevels(dir / "again"), 152);
  for (int n = 1; n <= 152; n++)
    ASSERT_EQ(ReadBytes(PackLevelPath(dir / "again", n)), ReadBytes(PackLevelPath(dir / "microban", n)))
        << "level " << n;
}

}  // namespace
