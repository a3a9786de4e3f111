// The game screen: moves, undo, restart, statistics, music, and what follows
// a solved level in play mode and in a test play.
#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "screens/screens.h"
#include "tests/screens/screen_test_support.h"
#include "ui/text.h"
#include "world/world_part.h"

using namespace harness;
using namespace screentest;

namespace {

// The levels leave room for what a test does in them. In Corridor the box at (7, 2) is off the
// player's row, so walking along row 1 cannot solve it. OnePush is solved by one push to the
// right. In ThreePushes the box starts at x 2 and the spot is at x 6, so three pushes stop at x 5,
// one cell short, and the level stays open for undo. WallOnTheRight has a wall beside the player
// and a free cell above.
const Level Corridor = {"##########", "#@       #", "#      $.#", "##########"};
const Level OnePush = {"#####", "#@$.#", "#####"};
const Level ThreePushes = {"########", "#@$   .#", "########"};
const Level WallOnTheRight = {"######", "#    #", "#@#$.#", "######"};

// The cast is unchecked and relies on FirstOf returning the part of the type asked for. Callers
// dereference the result at once, so the map must hold a player. The part is looked up on each
// call, so no pointer is kept across a reload.
CPlayer* ThePlayer() {
  return static_cast<CPlayer*>(WorldMap.FirstOf(PartPlayer));
}

// Must match the game's text to the letter, because the box is compared as pixels. The pack
// directory is Test_Pack but the screen shows a space for the underscore. Level number and count
// are read from the globals at the moment of the check.
std::string Statistics(int moves) {
  return "Level Pack: Test Pack\nLevel: " + std::to_string(SelectedLevel) + "/" + std::to_string(LevelCount) +
         " - Moves: " + std::to_string(moves) + "\n\nPress (A) To continue playing";
}

// The level as it stands with a box of the given text over it.
void DrawExpectedBox(const std::string& text, int x) {
  // Drawn back to front: background, map, panel, text. The map is drawn as it stands now, so the
  // expected picture is right only if this runs in the frame being compared, not after the run.
  SDL_BlitSurface(BackgroundImage, nullptr, FrameSurface, nullptr);
  WorldMap.DrawAll(FrameSurface);
  DrawDialogPanel();
  DrawFrameText(FontSmall, text.c_str(), x, 85, 2);
}

// A test sets the stage with PlayLevel or TestPlay, builds a script, notes the statistics checks
// in it and then calls RunGame, whose observer makes the comparisons while the game runs. Tests
// that depend on exactly how the run ends drive FrameRunner themselves, without the quit that
// RunGame adds.
class GameTest : public ScreenTest {
 protected:
  // A pack of these levels, playing level n with the given unlocked level.
  void PlayLevel(const std::vector<Level>& levels, int n, int unlocked) {
    MakePack("Test_Pack", levels);
    UsePacks("Test_Pack");
    StartPlaying(unlocked);
    // Set after StartPlaying so that n holds whatever that call leaves in SelectedLevel. The level
    // played may then lie below the unlocked one, as with level 2 of 5 when 4 are unlocked.
    SelectedLevel = n;
    char path[64];
    LevelPath(path, sizeof path, n);
    WorldMap.Load(path);
    AppState = StateGame;
  }
  // A test play of the level in "./temp.lev", as the editor starts one.
  void TestPlay(const Level& level, int selected) {
    // The pack's level 1 is OnePush whatever level is under test, so a reload from the pack
    // instead of from temp.lev shows up as wrong cells. A selected value of 0 stands for a level
    // that has no place in the pack yet.
    MakePack("Test_Pack", {OnePush});
    UsePacks("Test_Pack");
    CountLevels();
    dir.WriteFile("temp.lev", LevelBytes(level));
    WorldMap.Load("./temp.lev");
    EditorMode = true;
    TestPlayActive = true;
    SelectedLevel = selected;
    AppState = StateGame;
  }
  // Runs the game; a quit request ends it after the script if nothing else did.
  void RunGame(Script script, const std::function<void(int)>& observer = nullptr) {
    // The quit comes three frames after the last scripted event. A test whose game goes on
    // therefore ends in StateQuit, while one that left the screen earlier keeps the state it left
    // with.
    script.Quit(script.End() + 3);
    FrameRunner runner(script, 600);
    if (observer) runner.OnFrame(observer);
    runner.Run(GameScreen);
    pauses = runner.Pauses();
  }
  // Adds a press of B at the frame and checks the move count it shows.
  void CheckStatisticsAt(Script& script, int frame, int moves) {
    // B opens the box at the frame, the picture is compared two frames later, and A closes it two
    // frames after that. With frame 40 that means 40, 42 and 44. Call it before RunGame, which
    // takes the script by value, and pass an observer that calls CheckStatistics, or nothing is
    // compared.
    script.Tap(frame, ButtonB).Tap(frame + 4, ButtonA);
    statisticsFrames.push_back({frame + 2, moves});
  }
  // Compares the statistics box with the expected move count in the frames noted.
  void CheckStatistics(int frame) {
    // Adds one entry per matching note, 0 meaning no difference. Tests expect exactly {0}, which
    // fails both when the picture differs and when the check did not run at all, since the list
    // would then be empty.
    for (const auto& check : statisticsFrames)
      if (check.first == frame)
        differences.push_back(DifferenceFromReference([&] { DrawExpectedBox(Statistics(check.second), 62); }));
  }
  std::function<void(int)> StatisticsObserver() {
    return [this](int frame) { CheckStatistics(frame); };
  }

  std::vector<std::pair<int, int>> statisticsFrames;
  std::vector<int> differences;
  int pauses = 0;
};

// A cell is 16 pixels and a move covers 2 pixels a frame, so it takes 8 frames. Right is held from
// frame 2 through 24, long enough to start a third move but not a fourth.
TEST_F(GameTest, HoldingADirectionWalksOneCellEveryEightFramesAndCountsEachMove) {
  PlayLevel({Corridor}, 1, 1);
  std::vector<int> pixelX;
  Script script;
  script.Press(2, ButtonRight).Release(25, ButtonRight);
  CheckStatisticsAt(script, 40, 3);
  RunGame(script, [&](int frame) {
    if (frame >= 2 && frame <= 26) pixelX.push_back(ThePlayer()->pixelX);
    CheckStatistics(frame);
  });
  std::vector<int> expected;
  // Frame 2 gives 18, already one step past the start at 16; frame 9 gives 32, the first full
  // cell; frame 25 gives 64. Frame 26 would give 66 and is capped, because the button is up and
  // the player rests in cell 4.
  for (int frame = 2; frame <= 26; frame++) expected.push_back(std::min(16 + 2 * (frame - 1), 64));
  EXPECT_EQ(pixelX, expected);
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{4, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

TEST_F(GameTest, WalkingIntoAWallShowsThePushPoseAndCountsNothing) {
  PlayLevel({WallOnTheRight}, 1, 1);
  Script script;
  script.Press(2, ButtonRight).Release(20, ButtonRight);
  CheckStatisticsAt(script, 30, 0);
  int directionFrame = -1;
  RunGame(script, [&](int frame) {
    // Frame 19 is the last one with the button held, so the pose is read while the player is still
    // pressing against the wall.
    if (frame == 19) directionFrame = ThePlayer()->directionFrame;
    CheckStatistics(frame);
  });
  EXPECT_EQ(directionFrame, 6);
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 2}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

// Right and Up go down in the same frame. Right is blocked by the wall at (2, 2), so the move goes
// up from (1, 2) to (1, 1) and counts once.
TEST_F(GameTest, ADiagonalPressMovesOnceTowardTheFirstFreeDirection) {
  PlayLevel({WallOnTheRight}, 1, 1);
  Script script;
  script.Tap(2, ButtonRight).Tap(2, ButtonUp);
  CheckStatisticsAt(script, 30, 1);
  RunGame(script, StatisticsObserver());
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

// The taps are 12 frames apart, so each 8-frame move has ended before the next tap. Three pushes
// take the box from x 2 to x 5. The fourth A finds nothing left to undo and must leave the count
// at 0 rather than take it below.
TEST_F(GameTest, UndoTakesBackPushesToTheStartAndTheCountToZero) {
  PlayLevel({ThreePushes}, 1, 1);
  Script script;
  script.Tap(2, ButtonRight).Tap(14, ButtonRight).Tap(26, ButtonRight);
  script.Tap(40, ButtonA).Tap(52, ButtonA).Tap(64, ButtonA).Tap(76, ButtonA);
  CheckStatisticsAt(script, 90, 0);
  std::vector<Cell> boxAfterMoves;
  RunGame(script, [&](int frame) {
    // Frame 38 lies between the end of the third push, in frame 33, and the first undo in frame
    // 40.
    if (frame == 38) boxAfterMoves = CellsOf(PartBox);
    CheckStatistics(frame);
  });
  EXPECT_EQ(boxAfterMoves, (std::vector<Cell>{{5, 1}}));
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(CellsOf(PartBox), (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

TEST_F(GameTest, UndoWithoutAMoveChangesNothing) {
  PlayLevel({Corridor}, 1, 1);
  Script script;
  script.Tap(2, ButtonA);
  CheckStatisticsAt(script, 20, 0);
  RunGame(script, StatisticsObserver());
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

TEST_F(GameTest, StatisticsPauseAndTheClosingButtonDoesNotUndo) {
  PlayLevel({Corridor}, 1, 1);
  Script script;
  script.Tap(2, ButtonRight);
  // A closes the box and stays held: it must not take the move back.
  script.Tap(20, ButtonB).Press(24, ButtonA).Release(60, ButtonA);
  // Noted by hand because CheckStatisticsAt would close the box with a short tap of A, and this
  // test needs A held down from frame 24 to 60. If the held button reached the game as an undo,
  // the player would end at (1, 1) instead of (2, 1).
  statisticsFrames.push_back({22, 1});
  RunGame(script, StatisticsObserver());
  EXPECT_EQ(differences, std::vector<int>{0});
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{2, 1}}));
}

// The restart must also clear the move count. Two moves come before it and one after, so the box
// has to show 1; a count carried over would show 3.
TEST_F(GameTest, RestartReloadsTheLevelAndBlocksButtonsForTheRepeatDelay) {
  PlayLevel({Corridor}, 1, 1);
  const std::string question =
      "You are about to restart this level\nAre you sure you want to restart?\n\nPress (A) to Restart (X) to Cancel";
  Script script;
  script.Tap(2, ButtonRight).Tap(14, ButtonRight);
  script.Tap(30, ButtonY).Tap(34, ButtonA);
  // The box closes in frame 34; a Right within the next 13 frames is not taken.
  script.Tap(40, ButtonRight).Tap(60, ButtonRight);
  CheckStatisticsAt(script, 80, 1);
  int questionDifference = -1;
  std::vector<Cell> playerAfterRestart;
  RunGame(script, [&](int frame) {
    if (frame == 32) questionDifference = DifferenceFromReference([&] { DrawExpectedBox(question, 65); });
    // Frame 50 is after the ignored Right at 40 and before the accepted one at 60, so the player
    // must still stand on the start cell.
    if (frame == 50) playerAfterRestart = CellsOf(PartPlayer);
    CheckStatistics(frame);
  });
  EXPECT_EQ(questionDifference, 0);
  EXPECT_EQ(playerAfterRestart, (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

TEST_F(GameTest, RestartAnsweredNoKeepsTheLevelAndTheCount) {
  PlayLevel({Corridor}, 1, 1);
  Script script;
  script.Tap(2, ButtonRight).Tap(20, ButtonY).Tap(24, ButtonX);
  CheckStatisticsAt(script, 50, 1);
  RunGame(script, StatisticsObserver());
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
}

// The player is there by the first observed frame, before a button is pressed. The level has no @,
// so the one found at (0, 0) was added by the game.
TEST_F(GameTest, ALevelWithoutAPlayerGetsOneInTheCorner) {
  PlayLevel({{"-#####", "-#$. #", "-#####"}}, 1, 1);
  std::vector<Cell> players;
  RunGame(Script().Tap(2, ButtonRight), [&](int frame) {
    if (frame == 0) players = CellsOf(PartPlayer);
  });
  EXPECT_EQ(players, (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{0, 0}}));  // a wall at (1, 0) blocks the way
}

struct LeaveCase {
  const char* name;
  // testPlay chooses the setup, and state is what AppState must be in the frame of the press.
  // StateGame in that column means the button has no effect in that mode.
  bool testPlay;
  unsigned button;
  int state;
};

// GoogleTest finds this by argument-dependent lookup, so it must share the row type's namespace.
// Without it a failure would print the row as raw bytes.
void PrintTo(const LeaveCase& row, std::ostream* out) { *out << row.name; }

const LeaveCase LeaveCases[] = {
    {"SelectInPlayGoesToTheStageSelect", false, ButtonSelect, StateStageSelect},
    {"StartInPlayDoesNothing", false, ButtonStart, StateGame},
    {"StartInATestPlayGoesToTheEditor", true, ButtonStart, StateEditor},
    {"SelectInATestPlayDoesNothing", true, ButtonSelect, StateGame},
};

class GameLeaveTest : public GameTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(GameLeaveTest, LeavesOnlyInItsMode) {
  if (GetParam().testPlay)
    TestPlay(Corridor, 1);
  else
    PlayLevel({Corridor}, 1, 1);
  int state = -1;
  RunGame(Script().Tap(2, GetParam().button), [&](int frame) {
    if (frame == 2) state = AppState;
  });
  EXPECT_EQ(state, GetParam().state);
  // Where the button did nothing, the quit added by RunGame ends the screen, so StateGame during
  // the press becomes StateQuit at the end.
  EXPECT_EQ(AppState, GetParam().state == StateGame ? StateQuit : GetParam().state);
  EXPECT_FALSE(Mix_PlayingMusic());  // the game's track stops with the screen
}

// The lambda turns the row's name into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Game, GameLeaveTest, testing::ValuesIn(LeaveCases),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// The program closes at once, without a box, but the unlock is kept.
TEST_F(GameTest, QuitRequestInThePassThatSolvesStillSavesTheUnlock) {
  // A second level is needed so that there is something to unlock. The push runs from frame 2 to
  // frame 9, and the quit arrives in that last frame; frames 0 to 9 make the 10 counted below.
  PlayLevel({OnePush, OnePush}, 1, 1);
  FrameRunner runner(Script().Tap(2, ButtonRight).Quit(9), 50);
  runner.Run(GameScreen);
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_EQ(runner.Frames(), 10);  // no box waited for a button
  EXPECT_EQ(runner.Pauses(), 0);
  EXPECT_EQ(UnlockedLevel, 2);
  // The unlocked level is put back first, so that the 2 checked afterwards can come only from the
  // progress file and not from memory.
  UnlockedLevel = 1;
  LoadProgress();
  EXPECT_EQ(UnlockedLevel, 2);
}

// Levels that a hand-made or damaged file can hold: played, but never solved.
struct NeverSolvedCase {
  const char* name;
  // The raw content of a level file, written as it is, so that it can hold what a drawn Level
  // cannot.
  std::string bytes;
};

void PrintTo(const NeverSolvedCase& row, std::ostream* out) { *out << row.name; }

// A part in a level file is three bytes: type, x, y. The casts are needed because braces do not
// allow narrowing an int to a char.
std::string Record(int type, int x, int y) { return std::string{(char)type, (char)x, (char)y}; }

// In the first row both boxes share the spot at (3, 1) while (5, 1) stays bare, so merely counting
// boxes on spots would reach 2 of 2. In the second, zero of zero spots are covered. The third
// gives its length because it begins with a zero byte, at which a plain C string would end.
const NeverSolvedCase NeverSolvedCases[] = {
    {"TwoBoxesStackedOnOneOfTwoSpots",
     Record(PartSpot, 3, 1) + Record(PartSpot, 5, 1) + Record(PartBox, 3, 1) + Record(PartBox, 3, 1) +
         Record(PartPlayer, 1, 1)},
    {"NoSpotAtAll", Record(PartBox, 3, 1) + Record(PartPlayer, 1, 1)},
    {"RandomBytes", std::string("\x00\x07\xff\x09\x80\x81", 6)},
};

class GameNeverSolvedTest : public GameTest, public testing::WithParamInterface<NeverSolvedCase> {};

TEST_P(GameNeverSolvedTest, UnlocksNothing) {
  PlayLevel({OnePush, OnePush}, 1, 1);
  // PlayLevel has already written and loaded a good level 1, so the odd bytes must be written
  // after it and the map loaded again.
  dir.WriteFile("levelpacks/Test_Pack/level1.lev", GetParam().bytes);
  WorldMap.Load("./levelpacks/Test_Pack/level1.lev");
  FrameRunner runner(Script().Tap(2, ButtonDown).Quit(30), 100);
  runner.Run(GameScreen);
  EXPECT_EQ(runner.Frames(), 31);  // no message box
  EXPECT_EQ(UnlockedLevel, 1);
  EXPECT_EQ(SelectedLevel, 1);
  EXPECT_FALSE(dir.Exists("Test_Pack.dat"));
}

INSTANTIATE_TEST_SUITE_P(Game, GameNeverSolvedTest, testing::ValuesIn(NeverSolvedCases),
                         [](const testing::TestParamInfo<NeverSolvedCase>& info) { return info.param.name; });

// Solving a level in play mode.

struct SolvedCase {
  const char* name;
  // The pack's size, the level played and the highest unlocked level before the solve. The last
  // line of fields holds the values expected after it, and saved tells whether a progress file
  // must exist.
  int levels, selected, unlocked;
  const char* message;
  int state, unlockedAfter, selectedAfter;
  bool saved;
};

void PrintTo(const SolvedCase& row, std::ostream* out) { *out << row.name; }

// Progress is written only in the first row, where level 3 is also the highest unlocked and 4
// opens. The last level has no successor, and level 2 lies below the unlocked 4, so neither
// changes UnlockedLevel or leaves a file.
const SolvedCase SolvedCases[] = {
    {"HighestLevelUnlocksTheNext", 5, 3, 3,
     "Congratulations !\nYou Succesfully Solved Level 3/5\nThe next level has now been unlocked!\n\nPress (A) to "
     "continue",
     StateStageSelect, 4, 4, true},
    {"LastLevelFinishesThePack", 5, 5, 5,
     "Congratulations !\nYou Succesfully Solved Level 5/5\nlevelpack Test Pack\nis now finished, try out another "
     "one!\n\nPress (A) to continue",
     StateTitle, 5, 5, false},
    {"EarlierLevel", 5, 2, 4, "Congratulations !\nYou Succesfully Solved Level 2/5\n\nPress (A) to continue",
     StateStageSelect, 4, 2, false},
};

class GameSolvedTest : public GameTest, public testing::WithParamInterface<SolvedCase> {};

TEST_P(GameSolvedTest, ShowsItsMessageAndMovesOn) {
  const SolvedCase& row = GetParam();
  // The pack is filled with copies of OnePush, so one push to the right solves whichever level the
  // row selects.
  PlayLevel(std::vector<Level>(row.levels, OnePush), row.selected, row.unlocked);
  InstallWatchedSounds();
  int messageDifference = -1, stageEndSounds = -1;
  // The push ends in frame 9, the message opens in that frame.
  FrameRunner runner(Script().Tap(2, ButtonRight).Tap(14, ButtonA), 100);
  runner.OnFrame([&](int frame) {
    // Two frames after the message opens and three before A closes it, so both the picture and the
    // sound are caught while the box is up.
    if (frame == 11) {
      messageDifference = DifferenceFromReference([&] { DrawExpectedBox(row.message, 62); });
      stageEndSounds = Playing(SoundStageEnd);
    }
  });
  runner.Run(GameScreen);
  EXPECT_EQ(messageDifference, 0);
  EXPECT_EQ(stageEndSounds, 1);
  EXPECT_EQ(runner.Pauses(), 1);
  EXPECT_EQ(AppState, row.state);
  EXPECT_EQ(UnlockedLevel, row.unlockedAfter);
  EXPECT_EQ(SelectedLevel, row.selectedAfter);
  EXPECT_EQ(dir.Exists("Test_Pack.dat"), row.saved);
  if (row.saved) {
    EXPECT_EQ(dir.ReadFile("Test_Pack.dat").size(), 68u);
    UnlockedLevel = 1;
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, row.unlockedAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Game, GameSolvedTest, testing::ValuesIn(SolvedCases),
                         [](const testing::TestParamInfo<SolvedCase>& info) { return info.param.name; });

// The box already stands on its spot, so the level counts as solved without a move. OnePush
// follows as the level to unlock.
TEST_F(GameTest, ALevelSolvedFromTheStartEndsInTheFirstFrame) {
  PlayLevel({{"#####", "#@* #", "#####"}, OnePush}, 1, 1);
  FrameRunner runner(Script().Tap(3, ButtonA), 50);
  runner.Run(GameScreen);
  // Frame 0 opened the message, A closed it in frame 3, and frame 4 ended the pass.
  EXPECT_EQ(runner.Frames(), 5);
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(UnlockedLevel, 2);
}

// Leaving in the very pass whose push solves the level still counts the solve.
struct LeaveOnSolveCase {
  const char* name;
  bool testPlay;
  // The leave button is tapped in the frame in which the push ends, and answer closes the box that
  // must still appear.
  unsigned leave, answer;
  int state, unlockedAfter;
};

void PrintTo(const LeaveOnSolveCase& row, std::ostream* out) { *out << row.name; }

const LeaveOnSolveCase LeaveOnSolveCases[] = {
    {"SelectInPlayStillUnlocksTheNext", false, ButtonSelect, ButtonA, StateStageSelect, 2},
    {"StartInATestPlayStillAsks", true, ButtonStart, ButtonA, StateEditor, 1},
};

class GameLeaveOnSolveTest : public GameTest, public testing::WithParamInterface<LeaveOnSolveCase> {};

TEST_P(GameLeaveOnSolveTest, TheSolvedLevelIsHandled) {
  const LeaveOnSolveCase& row = GetParam();
  if (row.testPlay)
    TestPlay(OnePush, 1);
  else
    PlayLevel({OnePush, OnePush}, 1, 1);
  int boxFrames = 0;
  // The push ends in frame 9; the leaving button is pressed in that same pass.
  FrameRunner runner(Script().Tap(2, ButtonRight).Tap(9, row.leave).Tap(14, row.answer), 100);
  runner.OnFrame([&](int frame) {
    // The pixel at (61, 120) has the border colour while a box is on screen, which is enough to
    // tell that one was shown without comparing its text.
    if (frame >= 9 && SameColor(PixelAt(FrameSurface, 61, 120),
                                {MenuBoxBorderColor[0], MenuBoxBorderColor[1], MenuBoxBorderColor[2], 0}))
      boxFrames++;
  });
  runner.Run(GameScreen);
  EXPECT_GE(boxFrames, 1);  // the message or question was shown
  EXPECT_EQ(AppState, row.state);
  EXPECT_EQ(UnlockedLevel, row.unlockedAfter);
  // A play-mode solve writes progress; a test play must not touch the pack's file, even when it is
  // left and solved in the same pass.
  EXPECT_EQ(dir.Exists("Test_Pack.dat"), !row.testPlay);
}

INSTANTIATE_TEST_SUITE_P(Game, GameLeaveOnSolveTest, testing::ValuesIn(LeaveOnSolveCases),
                         [](const testing::TestParamInfo<LeaveOnSolveCase>& info) { return info.param.name; });

TEST_F(GameTest, AProgressFileThatCannotBeWrittenIsReported) {
  PlayLevel({OnePush, OnePush}, 1, 1);
  // A directory at that path cannot be opened for writing as a file, and the file inside keeps it
  // from being removed as an empty directory.
  dir.MakeDir("Test_Pack.dat");  // a directory where the progress file belongs
  dir.WriteFile("Test_Pack.dat/keep", "x");
  int panelFrames = 0;
  FrameRunner runner(Script().Tap(2, ButtonRight).Tap(14, ButtonA).Tap(24, ButtonA), 100);
  runner.OnFrame([&](int frame) {
    // Counting starts after frame 14, where the first A closes the solved message, so what is
    // counted belongs to the second box. It can stand from frame 15 to 23, nine frames, and the
    // check below allows one to be lost while it opens.
    if (frame > 14 && SameColor(PixelAt(FrameSurface, 61, 120),
                                {MenuBoxBorderColor[0], MenuBoxBorderColor[1], MenuBoxBorderColor[2], 0}))
      panelFrames++;
  });
  runner.Run(GameScreen);
  EXPECT_GE(panelFrames, 8);  // the second message waited for the second A
  EXPECT_EQ(AppState, StateStageSelect);
  EXPECT_EQ(runner.Frames(), 26);
}

// Solving a test play from the editor.

TEST_F(GameTest, SolvedTestPlayAnsweredAGoesBackToTheEditor) {
  TestPlay(OnePush, 1);
  int questionDifference = -1;
  const std::string question =
      "Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\nlevel editor ?\n"
      "(A) Leveleditor (X) Play Again";
  FrameRunner runner(Script().Tap(2, ButtonRight).Tap(14, ButtonA), 100);
  runner.OnFrame([&](int frame) {
    if (frame == 11) questionDifference = DifferenceFromReference([&] { DrawExpectedBox(question, 65); });
  });
  runner.Run(GameScreen);
  EXPECT_EQ(questionDifference, 0);
  EXPECT_EQ(AppState, StateEditor);
  EXPECT_EQ(UnlockedLevel, 1);
  EXPECT_FALSE(dir.Exists("Test_Pack.dat"));
}

// The solving push leaves the player at (2, 1) and the box at (3, 1). X must bring both back to
// their start cells and the count back to 0, which the statistics box shows.
TEST_F(GameTest, SolvedTestPlayAnsweredXPlaysTheLevelAgain) {
  TestPlay(Corridor, 0);
  // Three bytes per part: the number of parts loaded must equal the file's length divided by
  // three.
  ASSERT_EQ(WorldMap.count, (int)LevelBytes(Corridor).size() / 3);
  dir.WriteFile("temp.lev", LevelBytes(OnePush));  // what the game reloads
  WorldMap.Load("./temp.lev");
  Script script;
  script.Tap(2, ButtonRight).Tap(14, ButtonX);
  CheckStatisticsAt(script, 30, 0);
  RunGame(script, StatisticsObserver());
  EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(CellsOf(PartBox), (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(differences, std::vector<int>{0});
  EXPECT_EQ(AppState, StateQuit);
}

// A test play restarts the level under test, never the pack's saved copy of
// it (level 1 here is another level), nor nothing for a level not saved yet.
TEST_F(GameTest, RestartInATestPlayReloadsTheLevelUnderTest) {
  for (int selected : {1, 0}) {
    SCOPED_TRACE(selected);
    TestPlay(Corridor, selected);
    Script script;
    script.Tap(2, ButtonRight).Tap(20, ButtonY).Tap(24, ButtonA);
    CheckStatisticsAt(script, 50, 0);
    RunGame(script, StatisticsObserver());
    EXPECT_EQ(CellsOf(PartPlayer), (std::vector<Cell>{{1, 1}}));
    // (7, 2) is where Corridor has its box. Had the pack's level 1 been loaded instead, the box
    // would stand at (2, 1).
    EXPECT_EQ(CellsOf(PartBox), (std::vector<Cell>{{7, 2}}));
    EXPECT_EQ(differences, std::vector<int>{0});
    EXPECT_TRUE(dir.Exists("temp.lev"));  // the editor takes it back
    // Both rounds share one fixture. A note left over from the first would be compared again in
    // the second, and differences would hold more than the single 0 expected.
    differences.clear();
    statisticsFrames.clear();
  }
}

// Music.

TEST_F(GameTest, ShoulderButtonsStepThroughTheGameTracksNeverTheTitleMusic) {
  PlayLevel({Corridor}, 1, 1);
  // At least three game tracks, 1 to 3, are needed to tell stepping forward from stepping back;
  // with two, both lead to the same track.
  if (MusicCount < 4) MusicCount = 4;  // empty slots play nothing but still count
  std::vector<int> tracks;
  Script script;
  // R steps when pressed and again after every 13 frames held: frames 2, 15 and 28. It is released
  // at 30, before the next step would fall due at 41. L then takes one step back.
  script.Press(2, ButtonR).Release(30, ButtonR).Tap(50, ButtonL);
  RunGame(script, [&](int frame) {
    if (frame == 0 || frame == 2 || frame == 15 || frame == 28 || frame == 50) tracks.push_back(SelectedMusic);
  });
  ASSERT_EQ(tracks.size(), 5u);
  int last = MusicCount - 1;
  // Wraps from the last track to 1, passing over 0, the title music. With tracks 1 to 3 and a
  // start at 2, the five readings are 2, 3, 1, 2, 1. The start itself may be any game track, so
  // the later readings are checked relative to it.
  auto next = [&](int track) { return track == last ? 1 : track + 1; };
  EXPECT_GE(tracks[0], 1);
  EXPECT_LE(tracks[0], last);
  EXPECT_EQ(tracks[1], next(tracks[0]));
  EXPECT_EQ(tracks[2], next(tracks[1]));
  EXPECT_EQ(tracks[3], next(tracks[2]));
  EXPECT_EQ(tracks[4], tracks[2]);
}

}  // namespace
