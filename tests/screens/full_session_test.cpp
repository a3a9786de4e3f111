// One scripted session through the whole program: play a level, make a pack
// in the editor, build, test-play and save a level, play the new pack from
// the title screen, delete the pack and quit.
#include <sys/stat.h>

#include "app/globals.h"
#include "app/startup.h"
#include "tests/screens/editor_steps.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

class FullSession : public ScreenTest {};

// Pushes the box at the keeper's right onto the spot beyond it, which solves
// the levels of this session, and closes the message that follows.
void SolveByPushingRight(Steps& steps) { steps.Tap(ButtonRight).Wait(30).Tap(ButtonA); }

TEST_F(FullSession, PlaysEditsAndCleansUp) {
  MakePack("Alpha", {{"#####", "#@$.#", "#####"}, {"######", "#@ $.#", "######"}});
  UsePacks("Alpha");
  Steps steps;
  steps.gap = 30;
  // Title: play Alpha, solve level 1 (level 2 unlocks), back to the title.
  steps.Tap(ButtonA).Tap(ButtonA);
  SolveByPushingRight(steps);
  int unlocked = steps.frame;
  steps.Tap(ButtonSelect);  // stage select -> title
  // Level editor menu: create "tp" by "me"; open it; a new level.
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonA).Type("tp").Type("me");
  int created = steps.frame;
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonA);
  // Editor: keeper, box, spot in a row; test-play it and solve it.
  steps.Tap(ButtonR, 2).Tap(ButtonA).Tap(ButtonRight).Tap(ButtonR).Tap(ButtonA);
  steps.Tap(ButtonRight).Tap(ButtonR, 2).Tap(ButtonA);
  steps.Tap(ButtonStart).Wait(10);
  SolveByPushingRight(steps);  // the question: A goes back to the editor
  int testPlayed = steps.frame;
  // Leave, saving it as level 1 of the pack; back to the title.
  steps.Tap(ButtonSelect).Tap(ButtonA).Tap(ButtonSelect).Tap(ButtonSelect);
  int saved = steps.frame;
  // Title: the new pack is selected; play its level and finish the pack.
  steps.Tap(ButtonA).Tap(ButtonA);
  SolveByPushingRight(steps);  // the last level: back to the title
  int played = steps.frame;
  // Delete the pack in the editor menu, then quit from the title.
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonDown, 2).Tap(ButtonA).Tap(ButtonA);
  steps.Tap(ButtonSelect).Tap(ButtonSelect);

  int alphaUnlocked = 0;
  bool packMade = false, tempGoneAfterTest = false, levelSaved = false, newPackFinished = false;
  FrameRunner runner(steps.script, steps.frame + 200);
  runner.OnFrame([&](int frame) {
    if (frame == unlocked) alphaUnlocked = UnlockedLevel;
    if (frame == created) packMade = dir.Exists("levelpacks/tp/credits.dat") && PackName == std::string("tp");
    if (frame == testPlayed) tempGoneAfterTest = !dir.Exists("temp.lev") && AppState == StateEditor;
    if (frame == saved) levelSaved = dir.ReadFile("levelpacks/tp/level1.lev").size() == 9;
    if (frame == played) newPackFinished = AppState == StateTitle && std::string(PackName) == "tp";
  });
  AppState = StateTitle;
  runner.Run(DispatchLoop);

  EXPECT_EQ(alphaUnlocked, 2);
  EXPECT_EQ(dir.ReadFile("Alpha.dat").size(), 68u);
  EXPECT_TRUE(packMade);
  EXPECT_TRUE(tempGoneAfterTest);
  EXPECT_TRUE(levelSaved);
  EXPECT_TRUE(newPackFinished);
  EXPECT_FALSE(dir.Exists("levelpacks/tp"));
  EXPECT_TRUE(dir.Exists("levelpacks/Alpha/level2.lev"));
  EXPECT_EQ(AppState, StateQuit);
}

}  // namespace
