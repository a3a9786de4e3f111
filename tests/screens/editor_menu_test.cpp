// The level-editor menu: creating, opening, choosing and deleting packs.
#include <sys/stat.h>
#include <unistd.h>

#include "app/globals.h"
#include "app/theme.h"
#include "screens/screens.h"
#include "tests/screens/editor_steps.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

// These tests drive EditorMenuScreen with button scripts and then check the pack folders on disk
// together with the globals that describe the chosen pack. A test makes its packs, calls UsePacks
// so the program knows them, and runs a Steps script. Run serves tests that only look at the
// outcome. Those that must look in the middle build their own FrameRunner and take frame numbers
// from Steps::frame, which holds the frame of the next tap.
class EditorMenuTest : public ScreenTest {
 protected:
  // Sets the mode and state afresh on each call, so one test can enter the menu several times in a
  // row.
  void Run(const Steps& steps, int maxFrames = 6000) {
    EditorMode = true;
    AppState = StateEditorMenu;
    FrameRunner runner(steps.script, maxFrames);
    runner.Run(EditorMenuScreen);
  }
};

TEST_F(EditorMenuTest, CreatesATypedPackWithItsThemeAndCredits) {
  MakePack("Old", {{"####", "#@$.#", "####"}});
  UsePacks("Old");
  // A new directory's mode depends on the process's mask, so the permission check below needs a
  // known one. The mask is process-wide and is put back after the run.
  mode_t previous = umask(022);  // the usual mask of a user's session
  Steps steps;
  // The first A opens the pack name, the A that ends each Type accepts it and moves on, and SELECT
  // leaves for the title.
  steps.Tap(ButtonA).Type("new pack").Type("ada 2").Tap(ButtonSelect);
  Run(steps);
  umask(previous);
  EXPECT_EQ(AppState, StateTitle);
  struct stat info;
  ASSERT_EQ(stat("levelpacks/new_pack", &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0002, 0u) << "others may not write into a new pack";
  EXPECT_EQ(dir.ReadFile("levelpacks/new_pack/colors.txt"), DefaultThemeText);
  // The comparison above would still pass if DefaultThemeText itself changed; the fixed size
  // catches a change in length.
  EXPECT_EQ(dir.ReadFile("levelpacks/new_pack/colors.txt").size(), 111u);
  EXPECT_EQ(dir.ReadFile("levelpacks/new_pack/credits.dat"), "[Credits]\nCreator='ada 2'\n");
  // The typed space stays in the displayed name and in the list, while the folder name has an
  // underscore.
  EXPECT_STREQ(PackDisplayName, "new pack");
  EXPECT_STREQ(PackName, "new_pack");
  EXPECT_STREQ(PackList[PackIndex], "new pack");
}

TEST_F(EditorMenuTest, CancellingEitherNameCreatesNothing) {
  Steps first;
  // Up turns the initial a into b before X cancels, which is why both folders are checked below.
  first.Tap(ButtonA).Tap(ButtonUp).Tap(ButtonX).Tap(ButtonSelect);
  Run(first);
  Steps second;
  // Here the pack name is accepted and X cancels the second entry, so nothing may be written
  // before both names are in.
  second.Tap(ButtonA).Type("abc").Tap(ButtonX).Tap(ButtonSelect);
  Run(second);
  Steps spaces;
  // A name of spaces alone is refused even though it is accepted with A. Each space is 11 Downs,
  // as it is 26th of the 37 characters counting from 0.
  spaces.Tap(ButtonA).Type("   ").Tap(ButtonSelect);
  Run(spaces);
  EXPECT_FALSE(dir.Exists("levelpacks/a")) << "the first entry starts as the letter a";
  EXPECT_FALSE(dir.Exists("levelpacks/b"));
  EXPECT_FALSE(dir.Exists("levelpacks/abc"));
  EXPECT_EQ(PackCount, 0);
}

TEST_F(EditorMenuTest, AnExistingPackKeepsItsFilesWhenCreatedAgain) {
  MakePack("mine", {{"####", "#@$.#", "####"}});
  dir.WriteFile("levelpacks/mine/colors.txt", "[TextColor]\nR=1\nG=2\nB=3\n");
  dir.WriteFile("levelpacks/mine/credits.dat", "[Credits]\nCreator='first'\n");
  UsePacks("mine");
  Steps steps;
  // Creating a pack under an existing name only selects it: the newly typed creator is dropped,
  // and the theme and level stay.
  steps.Tap(ButtonA).Type("mine").Type("second").Tap(ButtonSelect);
  Run(steps);
  EXPECT_EQ(dir.ReadFile("levelpacks/mine/credits.dat"), "[Credits]\nCreator='first'\n");
  EXPECT_EQ(dir.ReadFile("levelpacks/mine/colors.txt"), "[TextColor]\nR=1\nG=2\nB=3\n");
  EXPECT_TRUE(dir.Exists("levelpacks/mine/level1.lev"));
  EXPECT_STREQ(PackName, "mine");
}

TEST_F(EditorMenuTest, OpensThePackInTheStageSelectOnItsNewLevel) {
  MakePack("Seven", std::vector<Level>(7, {"####", "#@$.#", "####"}));
  UsePacks("Seven");
  // A leftover selection, which opening the pack must reset to 0, the place of the new level.
  SelectedLevel = 4;
  Run(Steps().Tap(ButtonDown).Tap(ButtonA));
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(SelectedLevel, 0);
  EXPECT_EQ(LevelCount, 7);
  EXPECT_TRUE(EditorMode);
}

TEST_F(EditorMenuTest, LinesAndPacksDoNotWrap) {
  MakePack("p1", {});
  MakePack("p2", {});
  MakePack("p3", {});
  UsePacks("p1");
  int first = PackIndex;
  ASSERT_EQ(PackCount, 3);
  // Up on line 1 stays; left/right off line 4 do nothing; on line 4 they choose.
  Steps steps;
  steps.Tap(ButtonUp).Tap(ButtonRight).Tap(ButtonDown, 3);
  // Five taps of 15 frames from frame 3 make this 78, the frame of the first Right on the pack
  // line; the callback looks at frame 77, before it.
  int onPackLine = steps.frame;
  // Four Rights are more than three packs need, so the choice has to stop at the last one.
  steps.Tap(ButtonRight, 4).Tap(ButtonDown, 3).Tap(ButtonA);  // past line 5: main menu
  int seenIndexOnLine4 = -1;
  EditorMode = true;
  AppState = StateEditorMenu;
  FrameRunner runner(steps.script, 3000);
  runner.OnFrame([&](int frame) {
    if (frame == onPackLine - 1) seenIndexOnLine4 = PackIndex;
  });
  runner.Run(EditorMenuScreen);
  EXPECT_EQ(seenIndexOnLine4, first);
  EXPECT_EQ(PackIndex, PackCount - 1);
  EXPECT_EQ(AppState, StateTitle);
}

TEST_F(EditorMenuTest, DeletesThePackButNotItsProgressNorWhatLinksPointAt) {
  MakePack("Doomed", {{"####", "#@$.#", "####"}});
  dir.MakeDir("outside");
  dir.WriteFile("outside/precious.txt", "keep me");
  // The link targets are absolute, because a relative one would be resolved from the link's own
  // folder. Deleting has to remove the links themselves without following them.
  ASSERT_EQ(symlink((dir.Path() + "/outside").c_str(), "levelpacks/Doomed/link_dir"), 0);
  ASSERT_EQ(symlink((dir.Path() + "/outside/precious.txt").c_str(), "levelpacks/Doomed/link_file"), 0);
  dir.WriteFile("Doomed.dat", std::string(68, 'p'));
  UsePacks("Doomed");
  Steps steps;
  steps.Tap(ButtonDown, 2).Tap(ButtonA).Tap(ButtonX);  // asked, cancelled
  // This is frame 63, when the next A only opens the question again; the yes comes at 78, so a
  // level still present here proves that X kept the pack.
  int cancelled = steps.frame;
  steps.Tap(ButtonA).Tap(ButtonA).Tap(ButtonSelect);  // asked, yes
  bool keptAfterNo = false;
  EditorMode = true;
  AppState = StateEditorMenu;
  FrameRunner runner(steps.script, 3000);
  runner.OnFrame([&](int frame) {
    if (frame == cancelled) keptAfterNo = dir.Exists("levelpacks/Doomed/level1.lev");
  });
  runner.Run(EditorMenuScreen);
  EXPECT_TRUE(keptAfterNo);
  EXPECT_FALSE(dir.Exists("levelpacks/Doomed"));
  EXPECT_EQ(dir.ReadFile("outside/precious.txt"), "keep me");
  EXPECT_TRUE(dir.Exists("Doomed.dat"));
  EXPECT_EQ(PackCount, 0);
  EXPECT_STREQ(PackDisplayName, "");
}

TEST_F(EditorMenuTest, QuitRequestEndsTheMenuAndTheQuestion) {
  MakePack("Stay", {{"####", "#@$.#", "####"}});
  UsePacks("Stay");
  Run(Steps().Quit());
  EXPECT_EQ(AppState, StateQuit);
  // The quit arrives while the delete question is open: it must end both the question and the
  // menu, and must not count as a yes.
  Run(Steps().Tap(ButtonDown, 2).Tap(ButtonA).Quit());
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_TRUE(dir.Exists("levelpacks/Stay/level1.lev"));
}

}  // namespace
