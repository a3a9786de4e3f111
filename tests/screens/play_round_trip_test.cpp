// The whole program, started and ended as a player does: a pack played from
// the title screen with its progress kept across two starts, and a quit
// request in every screen and box of play ending the program.
#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/startup.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

const Level First = {"#####", "#@$.#", "#####"};
const Level Second = {"######", "# @$.#", "######"};

class PlayRoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureGraphics(dir);
    dir.MakeDir("levelpacks");
    dir.MakeDir("levelpacks/Two_Levels");
    dir.WriteFile("levelpacks/Two_Levels/level1.lev", LevelBytes(First));
    dir.WriteFile("levelpacks/Two_Levels/level2.lev", LevelBytes(Second));
  }
  // Runs the program; returns the number of frames it ran.
  int RunProgram(const Script& script, const std::function<void(int)>& observer = nullptr) {
    ResetGlobalState();
    FrameRunner runner(script, 1000);
    if (observer) runner.OnFrame(observer);
    testing::internal::CaptureStdout();
    runner.Run([] { GameMain(); });
    testing::internal::GetCapturedStdout();
    return runner.Frames();
  }

  ScratchDir dir{ScratchDir::GameFiles};
};

TEST_F(PlayRoundTripTest, SolvingTheFirstLevelUnlocksTheSecondAcrossTwoStarts) {
  Script script;
  script.Tap(3, ButtonA);        // title: play the pack
  script.Tap(8, ButtonA);        // stage select: level 1
  script.Tap(13, ButtonRight);   // the one push; solved as it ends in frame 20
  script.Tap(26, ButtonA);       // close the unlock message
  script.Tap(35, ButtonSelect);  // stage select back to the title
  script.Tap(40, ButtonSelect);  // quit
  std::vector<int> states;
  int selectedAfter = -1, unlockedAfter = -1;
  std::vector<Cell> previewAfter;
  RunProgram(script, [&](int frame) {
    if (states.empty() || states.back() != AppState) states.push_back(AppState);
    if (frame == 32) {
      selectedAfter = SelectedLevel;
      unlockedAfter = UnlockedLevel;
      previewAfter = CellsOf(PartPlayer);
    }
  });
  EXPECT_EQ(states, (std::vector<int>{StateTitle, StateStageSelect, StateGame, StateStageSelect, StateTitle,
                                      StateQuit}));
  EXPECT_EQ(selectedAfter, 2);
  EXPECT_EQ(unlockedAfter, 2);
  EXPECT_EQ(previewAfter, (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(dir.ReadFile("Two_Levels.dat").size(), 68u);
  EXPECT_EQ(ButtonMap, nullptr);  // shut down in order

  // A new start opens the stage select on the unlocked level.
  int selectedOnReturn = -1, stateOnReturn = -1;
  RunProgram(Script().Tap(3, ButtonA).Quit(8), [&](int frame) {
    if (frame == 6) {
      selectedOnReturn = SelectedLevel;
      stateOnReturn = AppState;
    }
  });
  EXPECT_EQ(stateOnReturn, StateStageSelect);
  EXPECT_EQ(selectedOnReturn, 2);
  EXPECT_EQ(UnlockedLevel, 2);
  EXPECT_EQ(AppState, StateQuit);
}

struct QuitCase {
  const char* name;
  Script script;  // reaches the place, then asks to quit at quitFrame
  int quitFrame;
};

void PrintTo(const QuitCase& row, std::ostream* out) { *out << row.name; }

QuitCase Quitting(const char* name, Script script, int quitFrame) {
  script.Quit(quitFrame);
  return {name, script, quitFrame};
}

std::vector<QuitCase> QuitCases() {
  Script game = Script().Tap(3, ButtonA).Tap(8, ButtonA);
  return {
      Quitting("Title", Script(), 3),
      Quitting("Credits", Script().Tap(3, ButtonDown).Tap(18, ButtonDown).Tap(33, ButtonDown).Tap(48, ButtonA), 53),
      Quitting("StageSelect", Script().Tap(3, ButtonA), 8),
      Quitting("LockedLevelQuestion", Script().Tap(3, ButtonA).Tap(8, ButtonRight).Tap(23, ButtonA), 28),
      Quitting("Game", game, 13),
      Quitting("RestartQuestion", Script(game).Tap(13, ButtonY), 18),
      Quitting("StatisticsMessage", Script(game).Tap(13, ButtonB), 18),
      Quitting("SolvedMessage", Script(game).Tap(13, ButtonRight), 24),
  };
}

class QuitEverywhereTest : public PlayRoundTripTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitEverywhereTest, EndsTheProgramThroughTheShutdown) {
  int frames = RunProgram(GetParam().script);
  EXPECT_LE(frames, GetParam().quitFrame + 2);
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_EQ(ButtonMap, nullptr);
  EXPECT_EQ(DisplaySurface, nullptr);
  EXPECT_EQ(TitleImage, nullptr);
  EXPECT_EQ(WorldMap.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Play, QuitEverywhereTest, testing::ValuesIn(QuitCases()),
                         [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

TEST_F(PlayRoundTripTest, QuitInTheUnlockMessageStillKeepsTheProgress) {
  RunProgram(Script().Tap(3, ButtonA).Tap(8, ButtonA).Tap(13, ButtonRight).Quit(24));
  EXPECT_EQ(dir.ReadFile("Two_Levels.dat").size(), 68u);
}

}  // namespace
