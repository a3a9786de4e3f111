// The game and the level tools count a pack's levels by one rule: the stage
// select offers as many levels as export, check and solve go through, gaps
// or not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/level_packs.h"
#include "tests/harness/harness.h"
#include "tests/tools/tool_test_support.h"
#include "tools/levels/export.h"
#include "tools/levels/import.h"

namespace {

// One small level serves for every number, since only the numbers of the files matter here.
const char* const OneLevel = "#####\n#@$.#\n#####\n";

struct CCountCase {
  const char* name;
  std::vector<std::pair<int, int>> ranges;  // level files first..last
  int counted;
};

// A gap does not always end the count: with 1-30 and 51 it goes on to 51, with 1-20 and 30-40 it
// stays at 20. Without a level 1 nothing is counted.
const CCountCase CountCases[] = {
    {"levels 1-30 and 51", {{1, 30}, {51, 51}}, 51},
    {"levels 1-20 and 30-40", {{1, 20}, {30, 40}}, 20},
    {"levels 1-60", {{1, 60}}, 60},
    {"no level 1", {{2, 9}}, 0},
};

TEST(PackCount, TheGameAndTheToolsAgree) {
  for (const CCountCase& c : CountCases) {
    // The game keeps its count in globals, so each case starts from a reset state and an empty
    // folder.
    ResetGlobalState();
    harness::ScratchDir dir(harness::ScratchDir::Empty);
    CCapture out, err;
    WriteText(dir.Path() + "/one.txt", OneLevel);
    ASSERT_EQ(ImportLevels("one.txt", "model", out.Stream(), err.Stream()), ExitDone);
    std::string level = ReadBytes("model/level1.lev");
    dir.MakeDir("levelpacks");
    dir.MakeDir("levelpacks/Gap_Pack");
    for (auto range : c.ranges)
      for (int n = range.first; n <= range.second; n++)
        dir.WriteFile("levelpacks/Gap_Pack/level" + std::to_string(n) + ".lev", level);

    // The level files have to be in place before the scan and the count, which read the folder.
    ScanLevelPacks();
    CountLevels();
    EXPECT_EQ(LevelCount, c.counted) << c.name;
    const char* pack = "levelpacks/Gap_Pack";
    EXPECT_EQ(CountPackLevels(pack), c.counted) << c.name;
    // With a count of 0 there is no last level to export.
    if (c.counted > 0) {
      EXPECT_EQ(ExportLevels(pack, c.counted, out.Stream(), err.Stream()), ExitDone) << c.name;
    }
    // One past the count must fail: level 21 for a count of 20, level 1 for a count of 0. The
    // complaint is expected, so it gets a stream of its own.
    CCapture beyond;
    EXPECT_EQ(ExportLevels(pack, c.counted + 1, out.Stream(), beyond.Stream()), ExitFailed) << c.name;
  }
}

}  // namespace
