// A pack copied from elsewhere may hold pipes, devices and links where its
// level files should be: export, solve and check never wait on one, and a
// level that is no plain file is missing, as in the game. Level 2 is the odd
// one, between two plain levels.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/harness/harness.h"
#include "tests/tools/tool_test_support.h"
#include "tools/levels/check.h"
#include "tools/levels/export.h"
#include "tools/levels/import.h"
#include "tools/levels/solve_command.h"
#include "tools/levels/tool_exit.h"

namespace {

const char* const OneLevel = "#####\n#@$.#\n#####\n";

struct SpecialCase {
  const char* name;
  const char* link;  // where level2.lev points; null for a pipe
};

class SpecialFileTest : public testing::TestWithParam<SpecialCase> {
 protected:
  void SetUp() override {
    WriteText(dir / "one.txt", OneLevel);
    CCapture out, err;
    CImportOptions options;
    options.solve = false;
    ASSERT_EQ(ImportLevels((dir / "one.txt").c_str(), Pack().c_str(), out.Stream(), err.Stream(), options), ExitDone);
    std::string second = Pack() + "/level2.lev";
    if (GetParam().link)
      ASSERT_EQ(symlink(GetParam().link, second.c_str()), 0);
    else
      ASSERT_EQ(mkfifo(second.c_str(), 0644), 0);
    ASSERT_EQ(rename((Pack() + "/level1.lev").c_str(), (Pack() + "/level3.lev").c_str()), 0);
    WriteText(Pack() + "/level1.lev", ReadBytes(Pack() + "/level3.lev"));
  }
  std::string Pack() { return dir / "pack"; }
  CScratchDir dir;
  CCapture out, err;
};

TEST_P(SpecialFileTest, NoCommandWaitsAndTheLevelIsMissing) {
  harness::Watchdog watchdog(30);
  CSolverLimits limits;
  limits.seconds = 1;
  // Levels 1 and 3 are there; the game counts 3 and cannot load level 2.
  EXPECT_EQ(ExportLevels(Pack().c_str(), 0, out.Stream(), err.Stream()), ExitRefused) << err.Text();
  EXPECT_EQ(SolveLevels(Pack().c_str(), 0, limits, out.Stream(), err.Stream()), ExitRefused) << err.Text();
  EXPECT_EQ(CheckPack(Pack().c_str(), limits, out.Stream(), err.Stream()), ExitRefused) << out.Text();
  EXPECT_NE(out.Text().find("level2.lev is missing"), std::string::npos) << out.Text();
}

INSTANTIATE_TEST_SUITE_P(Tools, SpecialFileTest,
                         testing::Values(SpecialCase{"Pipe", nullptr}, SpecialCase{"LinkToZero", "/dev/zero"},
                                         SpecialCase{"LinkToItself", "level2.lev"}),
                         [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

}  // namespace
