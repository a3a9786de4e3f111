// The stage select: preview, status line, stepping through the levels, the
// locked-level question and deleting levels in editor mode.
#include <unistd.h>

#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/level_packs.h"
#include "screens/screens.h"
#include "tests/screens/screen_test_support.h"
#include "ui/text.h"

using namespace harness;
using namespace screentest;

namespace {

// Level n has its player in cell (n, 1), so the preview tells which level it is.
Level Numbered(int n) { return {"###############", "#" + std::string(n - 1, ' ') + "@ $ .#", "###############"}; }

// Level n sits at index n - 1 and MakePack numbers files from 1, so file number, level number and
// player column agree.
std::vector<Level> NumberedLevels(int count) {
  std::vector<Level> levels;
  for (int n = 1; n <= count; n++) levels.push_back(Numbered(n));
  return levels;
}

// The level the preview shows: its player's column, or 0 for an empty map.
int PreviewedLevel() {
  if (WorldMap.count == 0) return 0;
  std::vector<Cell> players = CellsOf(PartPlayer);
  // Anything but a single player in row 1 gives -1, which matches neither a level number nor the 0
  // of an empty map.
  return players.size() == 1 && players[0].y == 1 ? players[0].x : -1;
}

// Painted from back to front, as the status bar and its text lie over the map. The map is the
// WorldMap the screen itself loaded, so this checks the drawing and not the choice of level;
// PreviewedLevel is there for that.
void DrawExpectedStageSelect(const std::string& status) {
  SDL_BlitSurface(BackgroundImage, nullptr, FrameSurface, nullptr);
  WorldMap.DrawAll(FrameSurface);
  DrawStatusBar(0);
  DrawFrameText(FontSmall, status.c_str(), 2, 0, 0);
}

// The centre panel of a box is on the frame.
bool PanelShown() {
  // The second comparison keeps a background that happens to have the border colour at this point
  // from passing as a box.
  return SameColor(PixelAt(FrameSurface, 61, 120), {MenuBoxBorderColor[0], MenuBoxBorderColor[1],
                                                     MenuBoxBorderColor[2], 0}) &&
         !SameColor(PixelAt(FrameSurface, 61, 120), PixelAt(BackgroundImage, 61, 120));
}

// A test first makes the pack with UsePack, then calls Play or Edit, which count the levels of the
// selected pack, and last RunScreen. The outcome is read from the globals the screen leaves
// behind.
class StageSelectTest : public ScreenTest {
 protected:
  void UsePack(int levels) {
    MakePack("Test_Pack", NumberedLevels(levels));
    UsePacks("Test_Pack");
    // The tests call StageSelectScreen directly, so the state it runs in is set by hand.
    AppState = StateStageSelect;
  }
  // StartPlaying selects the last unlocked level, so the wanted selection has to be set after it.
  // It may lie beyond unlocked, which is how the tests get a locked level.
  void Play(int unlocked, int selected) {
    StartPlaying(unlocked);
    SelectedLevel = selected;
  }
  // A selection of 0 stands for the new level that the editor offers ahead of level 1.
  // UnlockedLevel keeps whatever value it had.
  void Edit(int selected) {
    CountLevels();
    EditorMode = true;
    SelectedLevel = selected;
  }
  std::string LevelFile(int n) { return dir.ReadFile("levelpacks/Test_Pack/level" + std::to_string(n) + ".lev"); }
  bool LevelFileExists(int n) { return dir.Exists("levelpacks/Test_Pack/level" + std::to_string(n) + ".lev"); }
  // Runs the screen; a quit request ends it after the script if nothing else did.
  void RunScreen(Script script, const std::function<void(int)>& observer = nullptr) {
    // The script is a copy, so the added quit does not reach the caller's. It also means that a
    // final StateQuit shows the screen was not left by a button before.
    script.Quit(script.End() + 3);
    FrameRunner runner(script, 400);
    if (observer) runner.OnFrame(observer);
    runner.Run(StageSelectScreen);
  }
};

struct StepCase {
  const char* name;
  bool editor;
  int from;
  unsigned button;
  int to;
};

// Without this overload a failing case would be reported as a dump of its bytes.
void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

// The pack has 12 levels. Play mode keeps the selection within 1 to 12 and editor mode within 0 to
// 12, so L from level 3 would reach -2 and stops at 1 or at 0, and R from level 10 would reach 15
// and stops at 12.
const StepCase StepCases[] = {
    {"PlayLeftOnTheFirstLevelStays", false, 1, ButtonLeft, 1},
    {"PlayLeft", false, 4, ButtonLeft, 3},
    {"PlayRight", false, 4, ButtonRight, 5},
    {"PlayRightOnTheLastLevelStays", false, 12, ButtonRight, 12},
    {"PlayLFromLevelThreeGoesToOne", false, 3, ButtonL, 1},
    {"PlayLByFive", false, 8, ButtonL, 3},
    {"PlayRByFive", false, 5, ButtonR, 10},
    {"PlayRNearTheEndGoesToTheLast", false, 10, ButtonR, 12},
    {"EditorLeftOnLevelOneGoesToTheNewLevel", true, 1, ButtonLeft, 0},
    {"EditorRightFromTheNewLevel", true, 0, ButtonRight, 1},
    {"EditorLFromLevelThreeGoesToTheNewLevel", true, 3, ButtonL, 0},
    {"EditorLByFive", true, 8, ButtonL, 3},
    {"EditorRFromTheNewLevel", true, 0, ButtonR, 5},
    {"EditorRightOnTheLastLevelStays", true, 12, ButtonRight, 12},
};

class StageSelectStepTest : public StageSelectTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StageSelectStepTest, MovesTheSelectionAndThePreview) {
  const StepCase& step = GetParam();
  UsePack(12);
  if (step.editor)
    Edit(step.from);
  else
    Play(12, step.from);
  // Frame 1 comes before the tap in frame 2, so this records what the screen loaded on entry. It
  // stays -1 if that frame is not reached.
  int previewBefore = -1;
  RunScreen(Script().Tap(2, step.button), [&](int frame) {
    if (frame == 1) previewBefore = PreviewedLevel();
  });
  EXPECT_EQ(previewBefore, step.from);
  EXPECT_EQ(SelectedLevel, step.to);
  EXPECT_EQ(PreviewedLevel(), step.to);
  EXPECT_EQ(AppState, StateQuit);
}

// The lambda turns the name field into the test's name, so names have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectStepTest, testing::ValuesIn(StepCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(StageSelectTest, SteppingAtTheEndReloadsTheLevelFromItsFile) {
  UsePack(3);
  Play(3, 1);
  RunScreen(Script().Tap(4, ButtonLeft), [&](int frame) {
    // Level 1 is already loaded when its file is replaced. The Left tap in frame 4 cannot go below
    // 1, so a player in column 7 can only come from reading the file again.
    if (frame == 2) dir.WriteFile("levelpacks/Test_Pack/level1.lev", LevelBytes(Numbered(7)));
  });
  EXPECT_EQ(SelectedLevel, 1);
  EXPECT_EQ(PreviewedLevel(), 7);
}

TEST_F(StageSelectTest, EditorModeInAPackWithoutLevelsStaysOnTheNewLevel) {
  MakePack("Test_Pack", {});
  UsePacks("Test_Pack");
  AppState = StateStageSelect;
  Edit(0);
  // The second tap comes 15 frames after the first, beyond the repeat delay of 13, so both count.
  // With no levels, 0 is the only selection there is.
  RunScreen(Script().Tap(2, ButtonRight).Tap(17, ButtonR));
  EXPECT_EQ(LevelCount, 0);
  EXPECT_EQ(SelectedLevel, 0);
  EXPECT_EQ(WorldMap.count, 0);
}

TEST_F(StageSelectTest, HoldingRightStepsOnceEveryThirteenFrames) {
  UsePack(12);
  Play(12, 1);
  std::vector<int> levels;
  RunScreen(Script().Press(2, ButtonRight).Release(40, ButtonRight), [&](int frame) {
    if (frame >= 2 && frame < 40) levels.push_back(SelectedLevel);
  });
  std::vector<int> expected;
  // Steps fall in frames 2, 15 and 28, leading to levels 2, 3 and 4. The next would be due in
  // frame 41, after the release in frame 40.
  for (int frame = 2; frame < 40; frame++) expected.push_back(frame < 15 ? 2 : frame < 28 ? 3 : 4);
  EXPECT_EQ(levels, expected);
}

struct StatusCase {
  const char* name;
  bool editor;
  int unlocked, selected;
  const char* text;
};

void PrintTo(const StatusCase& status, std::ostream* out) { *out << status.name; }

// The last two rows mark the border of locking: with 3 unlocked, level 5 is locked while level 3
// itself can still be played.
const StatusCase StatusCases[] = {
    {"NewLevel", true, 1, 0, "Level Pack: Test Pack -> 12 Levels - (A) Create New Level"},
    {"EditLevel", true, 1, 5, "Level Pack: Test Pack Level:5/12 - (A) Edit Level (X) Delete Level"},
    {"LockedLevel", false, 3, 5, "Level Pack: Test Pack Level:5/12 - Level is locked!"},
    {"PlayLevel", false, 3, 3, "Level Pack: Test Pack Level:3/12 - (A) Play Level"},
};

class StageSelectStatusTest : public StageSelectTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StageSelectStatusTest, ShowsTheStatusLineOverThePreview) {
  const StatusCase& status = GetParam();
  UsePack(12);
  Play(status.unlocked, status.selected);
  // Set after Play, which switches editor mode off.
  EditorMode = status.editor;
  int difference = -1;
  RunScreen(Script(), [&](int frame) {
    // Compared in frame 1, ahead of the quit that RunScreen adds. A difference still at -1 would
    // mean that no frame was compared.
    if (frame == 1) difference = DifferenceFromReference([&] { DrawExpectedStageSelect(status.text); });
  });
  EXPECT_EQ(difference, 0);
}

INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectStatusTest, testing::ValuesIn(StatusCases),
                         [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

struct ButtonCase {
  const char* name;
  bool editor;
  int selected;
  unsigned button;
  int state;
  int selectedAfter;
  int previewAfter;  // 0: empty map
};

void PrintTo(const ButtonCase& button, std::ostream* out) { *out << button.name; }

// Leaving for the title or the editor menu empties the map, while going on to the game or the
// editor keeps the chosen level loaded. Y in the editor drops the selection to 0 and so begins
// with an empty map.
const ButtonCase ButtonCases[] = {
    {"PlayAPlaysTheLevel", false, 2, ButtonA, StateGame, 2, 2},
    {"PlaySelectGoesToTheTitle", false, 2, ButtonSelect, StateTitle, 2, 0},
    {"PlayYDoesNothing", false, 2, ButtonY, StateStageSelect, 2, 2},
    {"PlayXDoesNothing", false, 2, ButtonX, StateStageSelect, 2, 2},
    {"EditorAEditsTheLevel", true, 2, ButtonA, StateEditor, 2, 2},
    {"EditorAOnTheNewLevel", true, 0, ButtonA, StateEditor, 0, 0},
    {"EditorYStartsANewLevel", true, 2, ButtonY, StateEditor, 0, 0},
    {"EditorSelectGoesToTheEditorMenu", true, 2, ButtonSelect, StateEditorMenu, 2, 0},
    {"EditorXOnTheNewLevelDoesNothing", true, 0, ButtonX, StateStageSelect, 0, 0},
};

class StageSelectButtonTest : public StageSelectTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(StageSelectButtonTest, LeadsToItsState) {
  const ButtonCase& row = GetParam();
  UsePack(4);
  if (row.editor)
    Edit(row.selected);
  else
    Play(3, row.selected);
  // Starts as true so that the last check can see it cleared, which is expected only on the way to
  // the editor.
  LevelModified = true;
  int state = -1;
  RunScreen(Script().Tap(2, row.button), [&](int frame) {
    // Read in the frame of the press, because the closing quit later turns an unchanged
    // StateStageSelect into StateQuit.
    if (frame == 2) state = AppState;
  });
  EXPECT_EQ(state, row.state);
  EXPECT_EQ(AppState, row.state == StateStageSelect ? StateQuit : row.state);
  EXPECT_EQ(SelectedLevel, row.selectedAfter);
  EXPECT_EQ(PreviewedLevel(), row.previewAfter);
  EXPECT_EQ(LevelModified, row.state != StateEditor);
}

INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectButtonTest, testing::ValuesIn(ButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(StageSelectTest, ButtonsThatDoNothingStillStartTheRepeatDelay) {
  UsePack(4);
  Play(4, 2);
  // Y in frame 2 blocks input until frame 15, so Right in frame 5 is lost and only the one in
  // frame 20 counts, from 2 to 3. If Y started no delay, both would count and the selection would
  // end on 4.
  RunScreen(Script().Tap(2, ButtonY).Tap(5, ButtonRight).Tap(20, ButtonRight));
  EXPECT_EQ(SelectedLevel, 3);
}

TEST_F(StageSelectTest, ChoosingALevelPlaysTheSelectSound) {
  UsePack(4);
  // Level 4 is locked with 2 unlocked, so A opens the question and X in frame 6 closes it again.
  Play(2, 4);
  InstallWatchedSounds();
  int sounds = -1;
  RunScreen(Script().Tap(2, ButtonA).Tap(6, ButtonX), [&](int frame) {
    // One frame after the press the 20-second sound is still running, so the check does not depend
    // on timing.
    if (frame == 3) sounds = Playing(SoundSelect);
  });
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(Playing(SoundMenu), 0);
}

TEST_F(StageSelectTest, QuitRequestEndsTheScreen) {
  UsePack(4);
  Play(4, 2);
  // Quit and A arrive in the same frame, and the quit has to win: otherwise the state would be
  // StateGame. The runner is built here because its frame count is checked too.
  FrameRunner runner(Script().Quit(3).Tap(3, ButtonA), 50);
  runner.Run(StageSelectScreen);
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_EQ(runner.Frames(), 4);
}

TEST_F(StageSelectTest, EntrySelectsTheTitleMusic) {
  UsePack(4);
  Play(4, 2);
  // Any value other than the expected 0 would do; it shows that the entry itself changes the
  // selection.
  SelectedMusic = 2;
  RunScreen(Script());
  EXPECT_EQ(SelectedMusic, 0);
}

TEST_F(StageSelectTest, EntryOnAMissingLevelShowsNoOtherLevel) {
  UsePack(2);
  Play(1, 1);
  ASSERT_EQ(unlink("levelpacks/Test_Pack/level1.lev"), 0);
  // Puts a player in column 2 into the map. If the failed load of level 1 left the map alone, the
  // preview would read 2 instead of 0.
  WorldMap.Load("levelpacks/Test_Pack/level2.lev");  // left over from another screen
  int preview = -1;
  RunScreen(Script(), [&](int frame) {
    if (frame == 1) preview = PreviewedLevel();
  });
  EXPECT_EQ(preview, 0);
}

// A pack without levels offers nothing to play, whatever is pressed.
TEST_F(StageSelectTest, PlayModeInAPackWithoutLevelsSaysSoAndOffersNothing) {
  MakePack("Test_Pack", {});
  UsePacks("Test_Pack");
  AppState = StateStageSelect;
  // Level 1 is selected although the count is 0, and the checks below expect it to stay that way
  // through Right and R.
  Play(1, 1);
  InstallWatchedSounds();
  const std::string status = "Level Pack: Test Pack -> This pack has no levels";
  std::vector<int> differences;
  std::vector<int> selected;
  int statesAfterA = -1, soundsAfterA = -1;
  bool panelAfterA = true;
  RunScreen(Script().Tap(2, ButtonRight).Tap(17, ButtonR).Tap(32, ButtonA), [&](int frame) {
    // One look before any input and one after each of the three taps in frames 2, 17 and 32, which
    // are spaced wider than the repeat delay.
    if (frame == 1 || frame == 3 || frame == 18 || frame == 34) {
      differences.push_back(DifferenceFromReference([&] { DrawExpectedStageSelect(status); }));
      selected.push_back(SelectedLevel);
    }
    if (frame == 34) {
      statesAfterA = AppState;
      soundsAfterA = Playing(SoundSelect);
      panelAfterA = PanelShown();
    }
  });
  EXPECT_EQ(differences, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(selected, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(statesAfterA, StateStageSelect);
  EXPECT_EQ(soundsAfterA, 0);
  EXPECT_FALSE(panelAfterA);
  EXPECT_EQ(WorldMap.count, 0);
}

// Level 2 of 3 cannot be loaded: A says so in a box and starts nothing.
struct UnloadableCase {
  const char* name;
  // Called after UsePack has written the files, with paths relative to the scratch directory.
  std::function<void(const ScratchDir&)> spoil;
};

void PrintTo(const UnloadableCase& row, std::ostream* out) { *out << row.name; }

// Three ways to fail: no file, a file without a single part, and a path that exists but is a
// directory.
const UnloadableCase UnloadableCases[] = {
    {"Missing", [](const ScratchDir&) { ASSERT_EQ(unlink("levelpacks/Test_Pack/level2.lev"), 0); }},
    {"Empty", [](const ScratchDir& dir) { dir.WriteFile("levelpacks/Test_Pack/level2.lev", ""); }},
    {"Unreadable",
     [](const ScratchDir& dir) {
       // The file has to go first, since a directory cannot be made under a name already taken.
       ASSERT_EQ(unlink("levelpacks/Test_Pack/level2.lev"), 0);
       dir.MakeDir("levelpacks/Test_Pack/level2.lev");
     }},
};

class StageSelectUnloadableTest : public StageSelectTest, public testing::WithParamInterface<UnloadableCase> {};

TEST_P(StageSelectUnloadableTest, IsNotStarted) {
  UsePack(3);
  GetParam().spoil(dir);
  Play(2, 2);
  // The count stays 3 even with file 2 gone, because level 3 is still there. Without that the
  // status line and the message would not read 2/3.
  ASSERT_EQ(LevelCount, 3);
  int messageDifference = -1;
  // The first A brings up the message and the second, in frame 8, closes it. Frame 5 lies between
  // them and so shows the box.
  RunScreen(Script().Tap(2, ButtonA).Tap(8, ButtonA), [&](int frame) {
    if (frame == 5)
      messageDifference = DifferenceFromReference([&] {
        DrawExpectedStageSelect("Level Pack: Test Pack Level:2/3 - (A) Play Level");
        // The panel and its text go over the finished stage select, which stays visible around
        // them.
        DrawDialogPanel();
        DrawFrameText(FontSmall, "Level 2/3 can not be loaded!\n\nPress (A) to continue", 62, 85, 2);
      });
  });
  EXPECT_EQ(messageDifference, 0);
  EXPECT_EQ(AppState, StateQuit);  // the script's quit: the game never started
  EXPECT_EQ(SelectedLevel, 2);
  EXPECT_EQ(UnlockedLevel, 2);
}

// The same level offered by the locked-level question.
TEST_P(StageSelectUnloadableTest, IsNotStartedFromTheLockedLevelQuestion) {
  UsePack(3);
  GetParam().spoil(dir);
  // Level 3 is locked, so the question offers level 2, the spoiled one.
  Play(2, 3);
  bool messageShown = false;
  // The taps open the question, accept it and close the message that follows. Frame 11 lies after
  // the accepting tap and before the closing one.
  RunScreen(Script().Tap(2, ButtonA).Tap(8, ButtonA).Tap(14, ButtonA), [&](int frame) {
    if (frame == 11) messageShown = PanelShown();
  });
  EXPECT_TRUE(messageShown);
  EXPECT_EQ(AppState, StateQuit);
  // Accepting moves the selection from 3 to the last unlocked level even though that level could
  // not be started.
  EXPECT_EQ(SelectedLevel, 2);
  EXPECT_EQ(UnlockedLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectUnloadableTest, testing::ValuesIn(UnloadableCases),
                         [](const testing::TestParamInfo<UnloadableCase>& info) { return info.param.name; });

// The locked-level question.

class LockedLevelTest : public StageSelectTest {
 protected:
  // The base part has to run first, as it starts the game that UsePack then loads graphics into.
  void SetUp() override {
    StageSelectTest::SetUp();
    UsePack(5);
    Play(3, 5);
  }
};

TEST_F(LockedLevelTest, YesPlaysTheLastUnlockedLevel) {
  std::vector<int> panels;
  // No quit is scripted, so the screen has to end by itself once the second A accepts the
  // question.
  FrameRunner runner(Script().Tap(2, ButtonA).Tap(8, ButtonA), 100);
  runner.OnFrame([&](int frame) {
    if (frame == 5) panels.push_back(PanelShown());
  });
  runner.Run(StageSelectScreen);
  // Comparing the whole list also fails if the screen ended before frame 5 and nothing was
  // recorded.
  EXPECT_EQ(panels, std::vector<int>{1});
  EXPECT_EQ(AppState, StateGame);
  EXPECT_EQ(SelectedLevel, 3);
  EXPECT_EQ(PreviewedLevel(), 3);
}

TEST_F(LockedLevelTest, NoStaysAndTheClosingButtonDoesNotCountAgain) {
  bool panelAfter = true;
  // ButtonX closes the box; ButtonA is still held from the stage select when
  // the box opened, and a press of A held through the box's end is not taken.
  RunScreen(Script().Press(2, ButtonA).Press(8, ButtonX).Release(10, ButtonX).Release(40, ButtonA),
            [&](int frame) {
              // Frame 35 is well past the repeat delay with A still down. If the held button
              // counted as a new press, the question would be open again.
              if (frame == 35) panelAfter = PanelShown();
            });
  EXPECT_FALSE(panelAfter);
  EXPECT_EQ(SelectedLevel, 5);
  EXPECT_EQ(PreviewedLevel(), 5);
  EXPECT_EQ(AppState, StateQuit);
}

TEST_F(LockedLevelTest, QuitRequestInTheQuestionEndsTheProgram) {
  // The quit comes while the question is open and must not be taken for a yes, which would move
  // the selection to 3.
  FrameRunner runner(Script().Tap(2, ButtonA).Quit(8), 100);
  runner.Run(StageSelectScreen);
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_EQ(SelectedLevel, 5);
}

// Deleting levels in editor mode.

TEST_F(StageSelectTest, DeletingALevelMovesTheLevelsBehindItDown) {
  UsePack(4);
  Edit(2);
  // X asks and A confirms. Level 3 becomes level 2, level 4 becomes level 3, and file 4
  // disappears.
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonA));
  EXPECT_EQ(LevelFile(1), LevelBytes(Numbered(1)));
  EXPECT_EQ(LevelFile(2), LevelBytes(Numbered(3)));
  EXPECT_EQ(LevelFile(3), LevelBytes(Numbered(4)));
  EXPECT_FALSE(LevelFileExists(4));
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(SelectedLevel, 2);
  // The selection keeps its number, but the player in column 3 shows that the preview was loaded
  // again after the move.
  EXPECT_EQ(PreviewedLevel(), 3);
}

TEST_F(StageSelectTest, DeletingTheLastLevelSelectsTheNewLastLevel) {
  UsePack(4);
  Edit(4);
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonA));
  EXPECT_FALSE(LevelFileExists(4));
  EXPECT_EQ(LevelCount, 3);
  // Number 4 no longer exists with 3 levels left, so the selection drops to the new end.
  EXPECT_EQ(SelectedLevel, 3);
  EXPECT_EQ(PreviewedLevel(), 3);
}

TEST_F(StageSelectTest, DeletingTheOnlyLevelLeavesTheNewLevel) {
  UsePack(1);
  Edit(1);
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonA));
  EXPECT_FALSE(LevelFileExists(1));
  EXPECT_EQ(LevelCount, 0);
  // With nothing left to select, the editor falls back to 0 and an empty map.
  EXPECT_EQ(SelectedLevel, 0);
  EXPECT_EQ(WorldMap.count, 0);
}

TEST_F(StageSelectTest, CancelledDeletionChangesNothing) {
  UsePack(3);
  Edit(2);
  // The second X declines, where A would have confirmed.
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonX));
  for (int n = 1; n <= 3; n++) EXPECT_EQ(LevelFile(n), LevelBytes(Numbered(n)));
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(SelectedLevel, 2);
}

TEST_F(StageSelectTest, AQuitWithButtonAHeldInTheQuestionDeletesNothing) {
  UsePack(3);
  Edit(2);
  Script script;
  // A is held down and the quit arrives in the same frame, so the question sees both at once. The
  // quit has to win, or level 2 would be deleted on the way out.
  script.Tap(2, ButtonX).Press(6, ButtonA).Quit(6);
  RunScreen(script);
  EXPECT_EQ(AppState, StateQuit);
  for (int n = 1; n <= 3; n++) EXPECT_EQ(LevelFile(n), LevelBytes(Numbered(n)));
  EXPECT_EQ(LevelCount, 3);
}

TEST_F(StageSelectTest, FailedDeletionRenamesNothingAndSaysSo) {
  UsePack(3);
  ASSERT_EQ(unlink("levelpacks/Test_Pack/level2.lev"), 0);
  dir.MakeDir("levelpacks/Test_Pack/level2.lev");  // a directory with a file in it cannot be removed
  dir.WriteFile("levelpacks/Test_Pack/level2.lev/keep", "x");
  Edit(2);
  // The directory in place of level 2 still leaves a count of 3, so the deletion has a level
  // behind it that it could wrongly rename.
  ASSERT_EQ(LevelCount, 3);
  bool messageShown = false;
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonA).Tap(14, ButtonA), [&](int frame) {
    if (frame == 11) messageShown = PanelShown();
  });
  EXPECT_TRUE(messageShown);
  // Level 3 keeping its own number shows that no move is made before the removal has succeeded.
  EXPECT_EQ(LevelFile(1), LevelBytes(Numbered(1)));
  EXPECT_EQ(LevelFile(3), LevelBytes(Numbered(3)));
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(SelectedLevel, 2);
}

TEST_F(StageSelectTest, AFailedMoveStopsTheRenumberingWithoutLosingALevel) {
  MakePack("Test_Pack", {Numbered(1), Numbered(2), Numbered(3)});
  dir.WriteFile("levelpacks/Test_Pack/level5.lev", LevelBytes(Numbered(5)));
  UsePacks("Test_Pack");
  AppState = StateStageSelect;
  Edit(2);
  // The count follows the highest number present, not the number of files: four files, 1, 2, 3 and
  // 5, give 5.
  ASSERT_EQ(LevelCount, 5);  // level 4 is missing, so moving it down fails
  bool messageShown = false;
  RunScreen(Script().Tap(2, ButtonX).Tap(6, ButtonA).Tap(14, ButtonA), [&](int frame) {
    if (frame == 11) messageShown = PanelShown();
  });
  EXPECT_TRUE(messageShown);
  EXPECT_EQ(LevelFile(1), LevelBytes(Numbered(1)));
  // Level 3 has reached number 2 before the move from 4 to 3 fails. The files then hold levels 1,
  // 3, 3 and 5, with number 4 still absent.
  EXPECT_EQ(LevelFile(2), LevelBytes(Numbered(3)));
  EXPECT_EQ(LevelFile(3), LevelBytes(Numbered(3))) << "level 3 is there twice, never missing";
  EXPECT_EQ(LevelFile(5), LevelBytes(Numbered(5)));
  EXPECT_EQ(LevelCount, 5);  // counted again
  EXPECT_EQ(SelectedLevel, 2);
  // The preview follows the part of the renumbering that was done: number 2 now holds the former
  // level 3.
  EXPECT_EQ(PreviewedLevel(), 3);
}

}  // namespace
