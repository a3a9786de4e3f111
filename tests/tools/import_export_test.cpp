#include <sys/stat.h>
#include <unistd.h>

#include "app/level_packs.h"
#include "tests/tools/tool_test_support.h"
#include "tools/levels/export.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/import.h"

namespace {

const char* const ThreeLevels =
    "; a\n#####\n#@$.#\n#####\n\n"
    "; b\n######\n#    #\n# $$ #\n#@..##\n#####\nTitle: Second\n\n"
    "; c\n  ####\n###  #\n#@$. #\n#  ###\n####\n";

class ImportTest : public testing::Test {
 protected:
  int Import(const std::string& file, const std::string& pack) {
    return ImportLevels(file.c_str(), pack.c_str(), out.Stream(), err.Stream());
  }
  int Export(const std::string& pack, int level, CCapture& to) {
    return ExportLevels(pack.c_str(), level, to.Stream(), err.Stream());
  }
  CScratchDir dir;
  CCapture out, err;
};

TEST_F(ImportTest, WritesNumberedFilesIntoANewPackDirectory) {
  WriteText(dir / "three.txt", ThreeLevels);
  std::string pack = dir / "packs/new";
  EXPECT_EQ(Import(dir / "three.txt", pack), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 3);
  EXPECT_NE(out.Text().find("level 2 \"Second\" (line 7) -> " + pack + "/level2.lev"), std::string::npos);
  EXPECT_EQ(ReadBytes(pack + "/level1.lev").size() % 3, 0u);
  EXPECT_FALSE(PathExists(pack + "/level1.lev.new"));
}

TEST_F(ImportTest, NumbersOnAfterTheLevelsThereAndOverwritesNothing) {
  WriteText(dir / "three.txt", ThreeLevels);
  std::string pack = dir / "pack";
  ASSERT_EQ(Import(dir / "three.txt", pack), ExitDone);
  std::string first = ReadBytes(pack + "/level1.lev");
  ASSERT_EQ(Import(dir / "three.txt", pack), ExitDone);
  EXPECT_EQ(CountPackLevels(pack), 6);
  EXPECT_EQ(ReadBytes(pack + "/level1.lev"), first);
  EXPECT_EQ(ReadBytes(pack + "/level4.lev"), first);
}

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
  std::string blocker;    // a directory made inside the scratch directory first
  std::string message;
};

class ImportFailureTest : public ImportTest, public testing::WithParamInterface<CFailureCase> {};

// Nothing half-written is left behind, and the message says what went wrong.
TEST_P(ImportFailureTest, FailsCleanly) {
  const CFailureCase& c = GetParam();
  if (!c.notation.empty()) WriteText(dir / "input", c.notation);
  WriteText(dir / "plainfile", "x");
  if (!c.blocker.empty()) std::filesystem::create_directories(dir / c.blocker);
  EXPECT_EQ(Import(dir / "input", dir / c.pack), ExitFailed);
  EXPECT_NE(err.Text().find(c.message), std::string::npos) << err.Text();
  EXPECT_FALSE(PathExists(dir / (c.pack + "/level1.lev")));
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportFailureTest,
    testing::Values(
        CFailureCase{"MissingFile", "", "pack", "", "cannot read"},
        CFailureCase{"NoLevelInFile", "just words\n; and a comment\n", "pack", "", "holds no level"},
        CFailureCase{"PackUnderAFile", ThreeLevels, "plainfile/pack", "", "cannot create"},
        CFailureCase{"LevelFileCannotBeWritten", ThreeLevels, "pack", "pack/level1.lev.new",
                     "cannot write"}),
    [](const testing::TestParamInfo<CFailureCase>& info) { return std::string(info.param.name); });

TEST_F(ImportTest, ReadOnlyPackIsReportedNotCrashedOn) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  WriteText(dir / "three.txt", ThreeLevels);
  std::filesystem::create_directories(dir / "locked");
  chmod((dir / "locked").c_str(), 0555);
  EXPECT_EQ(Import(dir / "three.txt", dir / "locked"), ExitFailed);
  EXPECT_EQ(CountPackLevels(dir / "locked"), 0);
}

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
  EXPECT_EQ(exported.Text(), "  ####\n###  #\n#@$. #\n#  ###\n####\nTitle: my pack 3\n\n");
}

TEST_F(ImportTest, ExportTellsWhatTheNotationCannotShow) {
  std::filesystem::create_directories(dir / "odd");
  // A wall and a box in one cell, and a part far off the grid.
  WriteText(dir / "odd/level1.lev", std::string("\x03\x01\x01\x02\x01\x01\x01\x02\x01\x04\x03\x01\x03\x50\x50", 15));
  CCapture exported;
  EXPECT_EQ(Export(dir / "odd", 0, exported), ExitRefused);
  EXPECT_NE(err.Text().find("parts outside the grid"), std::string::npos) << err.Text();
}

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
  EXPECT_EQ(Import(MicrobanPath(), dir / "microban"), ExitRefused);
  EXPECT_EQ(CountPackLevels(dir / "microban"), 152);
  std::string refusals = err.Text();
  EXPECT_NE(refusals.find("level 99 (line 993) skipped: it is 22x10 cells"), std::string::npos);
  EXPECT_NE(refusals.find("level 154 (line 1635) skipped: it is 29x17 cells"), std::string::npos);
  EXPECT_NE(refusals.find("level 155 (line 1654) skipped: it is 30x17 cells"), std::string::npos);
  EXPECT_NE(out.Text().find("152 levels written"), std::string::npos);

  CCapture exported;
  ASSERT_EQ(Export(dir / "microban", 0, exported), ExitDone);
  WriteText(dir / "exported.xsb", exported.Text());
  ASSERT_EQ(Import(dir / "exported.xsb", dir / "again"), ExitDone);
  ASSERT_EQ(CountPackLevels(dir / "again"), 152);
  for (int n = 1; n <= 152; n++)
    ASSERT_EQ(ReadBytes(PackLevelPath(dir / "again", n)), ReadBytes(PackLevelPath(dir / "microban", n)))
        << "level " << n;
}

}  // namespace
