// The level editor driven by scripted buttons: building, checks, centring,
// test play and saving.
#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "app/level_packs.h"
#include "screens/screens.h"
#include "tests/screens/editor_steps.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

class EditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MakePack("Work", {{"#####", "#@$.#", "#####"}, {"####", "#@*#", "#.$#", "####"}});
    UsePacks("Work");
    CountLevels();
    EditorMode = true;
  }
  // Runs the editor from its entry as the stage select leaves it.
  void RunEditor(const Steps& steps, int level, int maxFrames = 3000) {
    SelectedLevel = level;
    WorldMap.RemoveAll();
    if (level > 0) {
      char path[64];
      LevelPath(path, sizeof path, level);
      WorldMap.Load(path);
    }
    LevelModified = false;
    AppState = StateEditor;
    FrameRunner runner(steps.script, maxFrames);
    runner.Run(EditorScreen);
  }
  std::string Level(int n) { return dir.ReadFile("levelpacks/Work/level" + std::to_string(n) + ".lev"); }
};

// Player at (9, 7), box at (10, 7), spot at (11, 7), all from the eraser.
Steps BuildSmallLevel() {
  Steps steps;
  steps.gap = 8;
  steps.Tap(ButtonR, 2).Tap(ButtonA);                       // floor, player: place it
  steps.Tap(ButtonRight).Tap(ButtonR).Tap(ButtonA);         // box
  steps.Tap(ButtonRight).Tap(ButtonR, 2).Tap(ButtonA);      // wall, spot
  return steps;
}

TEST_F(EditorTest, BuildsAndSavesANewLevelAtTheEndOfThePack) {
  Steps steps = BuildSmallLevel();
  steps.gap = 20;
  steps.Tap(ButtonSelect).Tap(ButtonA);  // save it
  RunEditor(steps, 0);
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(Level(3), std::string("\x04\x0b\x07\x02\x0a\x07\x01\x09\x07", 9));
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(SelectedLevel, 3);
  EXPECT_FALSE(LevelModified);
}

// A stray level file past a gap: the recount after the save reaches it, but
// the stage select opens on the level just written.
TEST_F(EditorTest, ANewLevelSavedIsTheOneTheStageSelectOpensOn) {
  MakePack("Gaps", std::vector<screentest::Level>(25, {"#####", "#@$.#", "#####"}));
  dir.WriteFile("levelpacks/Gaps/level51.lev", LevelBytes({"####", "#@*#", "#.$#", "####"}));
  UsePacks("Gaps");
  CountLevels();
  ASSERT_EQ(LevelCount, 25);
  Steps steps = BuildSmallLevel();
  steps.gap = 20;
  steps.Tap(ButtonSelect).Tap(ButtonA).Quit();
  SelectedLevel = 0;
  WorldMap.RemoveAll();
  AppState = StateEditor;
  FrameRunner runner(steps.script, 3000);
  runner.Run([] {
    EditorScreen();
    StageSelectScreen();
  });
  const std::string written = dir.ReadFile("levelpacks/Gaps/level26.lev");
  EXPECT_EQ(written, std::string("\x04\x0b\x07\x02\x0a\x07\x01\x09\x07", 9));
  EXPECT_EQ(SelectedLevel, 26);
  WorldMap.Save("./previewed.lev");
  EXPECT_EQ(dir.ReadFile("previewed.lev"), written);
}

// The game left its player gliding (START pressed mid-step) and the test copy
// could not be read back: centring puts the player in its new cell, at rest.
TEST_F(EditorTest, CentringEndsAGlideLeftByTheGame) {
  WorldMap.RemoveAll();
  WorldMap.Load("./levelpacks/Work/level1.lev");
  WorldMap.StepAll();
  CWorldPart* player = nullptr;
  for (int i = 0; i < WorldMap.count; i++)
    if (WorldMap.parts[i]->type == PartPlayer) player = WorldMap.parts[i];
  ASSERT_NE(player, nullptr);
  player->MoveTo(player->gridX + 1, player->gridY, false);  // the push of the box onto its spot
  ASSERT_TRUE(player->moving);
  WorldMap.StepAll();
  TestPlayActive = true;  // ./temp.lev is not there
  SelectedLevel = 1;
  LevelModified = false;
  AppState = StateEditor;
  std::vector<int> offsets;
  FrameRunner runner(Script().Tap(2, ButtonX).Quit(40), 100);
  runner.OnFrame([&](int frame) {
    if (frame >= 3) offsets.push_back(player->pixelX - 16 * player->gridX);
  });
  runner.Run(EditorScreen);
  EXPECT_EQ(offsets, std::vector<int>(offsets.size(), 0));
  EXPECT_FALSE(player->moving);
  EXPECT_EQ(player->dx, 0);
  EXPECT_TRUE(LevelModified);
}

TEST_F(EditorTest, SavingAnEditedLevelOverwritesIt) {
  std::string before = Level(1);
  Steps steps;
  steps.gap = 20;
  steps.Tap(ButtonR).Tap(ButtonUp, 6).Tap(ButtonLeft, 9).Tap(ButtonA);  // a floor over the wall at (0, 1)
  steps.Tap(ButtonSelect).Tap(ButtonA);
  RunEditor(steps, 1);
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(SelectedLevel, 1);
  EXPECT_EQ(LevelCount, 2);
  std::string saved = Level(1);
  const std::string wall("\x03\x00\x01", 3), floor("\x06\x00\x01", 3);
  EXPECT_NE(before.find(wall), std::string::npos);
  EXPECT_EQ(saved.size(), before.size());  // the wall gave way to the floor
  EXPECT_EQ(saved.find(wall), std::string::npos);
  EXPECT_NE(saved.find(floor), std::string::npos);
}

TEST_F(EditorTest, LeavingUnchangedAsksNothingAndNoDropsTheChanges) {
  RunEditor(Steps().Tap(ButtonSelect), 1);
  EXPECT_EQ(AppState, StateStageSelect);
  std::string before = Level(1);
  Steps steps;
  steps.gap = 20;
  steps.Tap(ButtonY).Tap(ButtonA);        // erase all, yes
  steps.Tap(ButtonSelect).Tap(ButtonX);   // do not save
  RunEditor(steps, 1);
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(WorldMap.count, 0);
  EXPECT_EQ(Level(1), before);
}

TEST_F(EditorTest, RefusalsKeepTheEditorAndTheClosingButtonPlacesNothing) {
  // From the eraser: R R is the player, R R R the box; from the player R R R is the spot.
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, int>> build;
  };
  const Case cases[] = {
      {"no player", {{ButtonR, 3}, {ButtonA, 1}}},
      {"more spots than boxes", {{ButtonR, 2}, {ButtonA, 1}, {ButtonRight, 1}, {ButtonR, 3}, {ButtonA, 1}}},
      {"no open spot", {{ButtonR, 2}, {ButtonA, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps steps;
    steps.gap = 20;
    for (auto tap : c.build) steps.Tap(tap.first, tap.second);
    int startPressed = steps.frame;
    steps.Tap(ButtonStart).Tap(ButtonA).Quit();  // A closes the message
    SelectedLevel = 0;
    WorldMap.RemoveAll();
    LevelModified = false;
    AppState = StateEditor;
    int partsBefore = -1;
    bool sawGame = false;
    FrameRunner runner(steps.script, 3000);
    runner.OnFrame([&](int frame) {
      sawGame = sawGame || AppState == StateGame;
      if (frame == startPressed - 1) partsBefore = WorldMap.count;
    });
    runner.Run(EditorScreen);
    EXPECT_FALSE(sawGame);
    EXPECT_EQ(AppState, StateQuit);
    EXPECT_GT(partsBefore, 0);
    EXPECT_EQ(WorldMap.count, partsBefore) << "the A that closed the message placed something";
    EXPECT_FALSE(dir.Exists("temp.lev"));
  }
}

TEST_F(EditorTest, CentresTheLevel) {
  // Columns 2..5 and rows 0..3 move by (6, 6) to columns 8..11 and rows 6..9.
  MakePack("Work", {{"--####", "--#@$#", "--#.##", "--####"}});
  auto run = [&] {
    LevelModified = false;
    AppState = StateEditor;
    FrameRunner runner(Steps().Tap(ButtonX).Quit().script, 500);
    runner.Run(EditorScreen);
  };
  SelectedLevel = 1;
  WorldMap.Load("./levelpacks/Work/level1.lev");
  run();
  EXPECT_TRUE(LevelModified);
  auto bounds = [] {
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int i = 0; i < WorldMap.count; i++) {
      const CWorldPart* part = WorldMap.parts[i];
      minX = std::min(minX, part->gridX);
      maxX = std::max(maxX, part->gridX);
      minY = std::min(minY, part->gridY);
      maxY = std::max(maxY, part->gridY);
      EXPECT_EQ(part->pixelX, 16 * part->gridX);
    }
    return std::vector<int>{minX, maxX, minY, maxY};
  };
  EXPECT_EQ(bounds(), (std::vector<int>{8, 11, 6, 9}));
  run();
  EXPECT_FALSE(LevelModified) << "centring a centred level changes nothing";
  EXPECT_EQ(bounds(), (std::vector<int>{8, 11, 6, 9}));
}

TEST_F(EditorTest, TestPlayGivesTheLevelBackAsItWas) {
  WorldMap.Load("./levelpacks/Work/level1.lev");
  WorldMap.Save("./before.lev");  // the level in depth order, as the editor holds it
  std::string before = dir.ReadFile("before.lev");
  // Test play level 1, push the box onto its spot (solved: back to the editor).
  Steps steps;
  steps.gap = 20;
  steps.Tap(ButtonStart).Wait(10).Tap(ButtonRight).Wait(20).Tap(ButtonA).Wait(20).Tap(ButtonSelect);
  SelectedLevel = 1;
  WorldMap.RemoveAll();
  WorldMap.Load("./levelpacks/Work/level1.lev");
  LevelModified = false;
  AppState = StateEditor;
  bool sawTempFile = false, sawGame = false;
  FrameRunner runner(steps.script, 3000);
  runner.OnFrame([&](int) {
    if (AppState == StateGame) sawGame = true;
    if (dir.Exists("temp.lev")) sawTempFile = true;
  });
  runner.Run([] {
    while (AppState == StateEditor || AppState == StateGame) {
      if (AppState == StateEditor) EditorScreen();
      if (AppState == StateGame) GameScreen();
    }
  });
  EXPECT_TRUE(sawGame);
  EXPECT_TRUE(sawTempFile);
  EXPECT_FALSE(dir.Exists("temp.lev"));
  EXPECT_FALSE(TestPlayActive);
  EXPECT_EQ(AppState, StateStageSelect);
  // The map holds the level as it was before the push: saving it gives the file back.
  WorldMap.Save("./check.lev");
  EXPECT_EQ(dir.ReadFile("check.lev"), before);
}

TEST_F(EditorTest, PositionReadoutShowsAndHides) {
  SDL_Color strip = {MenuBoxColor[0], MenuBoxColor[1], MenuBoxColor[2], 0};
  bool shownAtStart = false, hiddenAfterB = false;
  FrameRunner runner(Steps().Tap(ButtonB).Quit().script, 500);
  runner.OnFrame([&](int frame) {
    if (frame == 1) shownAtStart = SameColor(PixelAt(FrameSurface, 316, 8), strip);
    if (frame == 10) hiddenAfterB = !SameColor(PixelAt(FrameSurface, 316, 8), strip);
  });
  AppState = StateEditor;
  runner.Run(EditorScreen);
  EXPECT_TRUE(shownAtStart);
  EXPECT_TRUE(hiddenAfterB);
}

}  // namespace
