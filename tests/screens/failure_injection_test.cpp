// A memory card that is read-only, full, or holds odd entries: saving fails
// without destroying the old file, and the game goes on.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/globals.h"
#include "app/level_packs.h"
#include "screens/screens.h"
#include "tests/screens/editor_steps.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

const Level Small = {"#####", "#@$.#", "#####"};

class FailureInjection : public ScreenTest {
 protected:
  void TearDown() override {
    for (const std::string& mount : mounts) umount2(mount.c_str(), MNT_DETACH);
    ScreenTest::TearDown();
  }
  // A small file system of its own at the path (relative to the scratch
  // directory); false where this machine does not let the test mount one.
  bool MountSmallDisk(const std::string& path, const char* options) {
    std::string full = dir.Path() + "/" + path;
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, options) != 0) return false;
    mounts.push_back(full);
    return true;
  }
  bool MakeReadOnly(const std::string& path) {
    std::string full = dir.Path() + "/" + path;
    return mount(nullptr, full.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Edits level 1 of the pack in the editor: a wall at the cursor, then
  // Select and yes to saving. Returns the state after the save attempt.
  int EditAndSave(const std::string& pack) {
    UsePacks(pack);
    CountLevels();
    EditorMode = true;
    SelectedLevel = 1;
    WorldMap.Load(("./levelpacks/" + pack + "/level1.lev").c_str());
    LevelModified = false;
    AppState = StateEditor;
    Steps steps;
    steps.gap = 20;
    steps.Tap(ButtonR, 4).Tap(ButtonA).Tap(ButtonSelect).Tap(ButtonA);
    int afterSave = steps.frame + 5;
    steps.Tap(ButtonA).Wait(10).Tap(ButtonSelect).Tap(ButtonX);  // close the message; leave unsaved
    int state = -1;
    FrameRunner runner(steps.script, 2000);
    runner.OnFrame([&](int frame) {
      if (frame == afterSave) state = AppState;
    });
    runner.Run(EditorScreen);
    EXPECT_EQ(AppState, StateStageSelect) << "the editor goes on and can be left";
    return state;
  }
  std::vector<std::string> mounts;
};

TEST_F(FailureInjection, ReadOnlyPacksKeepTheirLevelsAndTheEditorGoesOn) {
  dir.MakeDir("levelpacks");
  if (!MountSmallDisk("levelpacks", "size=256k")) GTEST_SKIP() << "cannot mount a file system here";
  MakePack("Locked", {Small});
  const std::string before = dir.ReadFile("levelpacks/Locked/level1.lev");
  ASSERT_TRUE(MakeReadOnly("levelpacks"));
  EXPECT_EQ(EditAndSave("Locked"), StateEditor) << "a failed save must not leave as if saved";
  EXPECT_EQ(dir.ReadFile("levelpacks/Locked/level1.lev"), before);
  EXPECT_TRUE(LevelModified);
}

TEST_F(FailureInjection, AFullCardKeepsTheOldLevel) {
  dir.MakeDir("levelpacks");
  if (!MountSmallDisk("levelpacks", "size=8k")) GTEST_SKIP() << "cannot mount a file system here";
  MakePack("Full", {Small});
  const std::string before = dir.ReadFile("levelpacks/Full/level1.lev");
  dir.WriteFile("levelpacks/Full/filler", std::string(16384, 'f'));  // cut short at the limit
  EXPECT_EQ(EditAndSave("Full"), StateEditor);
  EXPECT_EQ(dir.ReadFile("levelpacks/Full/level1.lev"), before);
  EXPECT_TRUE(UnfinishedWrites("levelpacks/Full").empty());
}

TEST_F(FailureInjection, ALevelFileThatIsADirectoryIsNeitherLostNorFatal) {
  MakePack("Odd", {});
  dir.MakeDir("levelpacks/Odd/level1.lev");
  dir.WriteFile("levelpacks/Odd/level1.lev/inside", "x");
  EXPECT_EQ(EditAndSave("Odd"), StateEditor);
  EXPECT_EQ(dir.ReadFile("levelpacks/Odd/level1.lev/inside"), "x");
}

TEST_F(FailureInjection, APackThatIsALinkIsPlayedAndDeletedAsALink) {
  dir.MakeDir("elsewhere");
  MakePack("Real", {Small});
  ASSERT_EQ(rename("levelpacks/Real", "elsewhere/Real"), 0);
  ASSERT_EQ(symlink((dir.Path() + "/elsewhere/Real").c_str(), "levelpacks/Linked"), 0);
  UsePacks("Linked");
  ASSERT_STREQ(PackName, "Linked");
  CountLevels();
  EXPECT_EQ(LevelCount, 1);
  // Delete it from the editor menu: the link goes, the levels it points at stay.
  EditorMode = true;
  AppState = StateEditorMenu;
  Steps steps;
  steps.Tap(ButtonDown, 2).Tap(ButtonA).Tap(ButtonA).Tap(ButtonSelect);
  FrameRunner runner(steps.script, 2000);
  runner.Run(EditorMenuScreen);
  EXPECT_FALSE(dir.Exists("levelpacks/Linked"));
  EXPECT_TRUE(dir.Exists("elsewhere/Real/level1.lev"));
  EXPECT_EQ(AppState, StateTitle);
}

TEST_F(FailureInjection, ProgressThatCannotBeSavedLeavesTheOldFile) {
  MakePack("Two", {Small, Small});
  dir.WriteFile("Two.dat", "old progress");
  UsePacks("Two");
  StartPlaying(1);
  WorldMap.Load("./levelpacks/Two/level1.lev");
  AppState = StateGame;
  Steps steps;
  steps.gap = 30;
  steps.Tap(ButtonRight).Wait(20).Tap(ButtonA).Tap(ButtonA);  // solve; close both messages
  FrameRunner runner(steps.script, 1000);
  {
    FileSizeLimit full(4);  // the card fills up while the progress is written
    runner.Run(GameScreen);
  }
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(UnlockedLevel, 2) << "the level is still unlocked for this session";
  EXPECT_EQ(dir.ReadFile("Two.dat"), "old progress");
}

}  // namespace
