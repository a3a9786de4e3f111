// What follows a solved level: in play mode the next level is unlocked and
// saved; a test play from the editor may go back or play again.
#include <cstdio>

#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/progress.h"
#include "app/sound.h"
#include "screens/game_play.h"
#include "screens/screen_support.h"
#include "ui/message_box.h"

namespace {

const int SolvedTextSize = 250;
const Uint32 SolvedPauseMs = 250;

void EndTestPlay(CGameRound& round) {
  if (Confirmed("Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\n"
                "level editor ?\n(A) Leveleditor (X) Play Again")) {
    AppState = StateEditor;  // the editor reloads the level from "./temp.lev"
    return;
  }
  WorldMap.RemoveAll();
  WorldMap.Load("./temp.lev");
  round.player = FindPlayer();
  round.moves = 0;
}

// The message names the level just solved, before the numbers change.
void UnlockNextLevel() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text,
           "Congratulations !\nYou Succesfully Solved Level %d/%d\n"
           "The next level has now been unlocked!\n\nPress (A) to continue",
           SelectedLevel, LevelCount);
  ShowMessageBox(text);
  UnlockedLevel++;
  SelectedLevel++;
  if (!SaveProgress()) ShowMessageBox("Your progress could not be saved!\n\nPress (A) to continue");
  AppState = StateStageSelect;
}

void FinishPack() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text,
           "Congratulations !\nYou Succesfully Solved Level %d/%d\nlevelpack %s\n"
           "is now finished, try out another one!\n\nPress (A) to continue",
           SelectedLevel, LevelCount, PackDisplayName);
  ShowMessageBox(text);
  AppState = StateTitle;
}

void SolveEarlierLevel() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text, "Congratulations !\nYou Succesfully Solved Level %d/%d\n\nPress (A) to continue",
           SelectedLevel, LevelCount);
  ShowMessageBox(text);
  AppState = StateStageSelect;
}

}  // namespace

void OnLevelSolved(CGameRound& round) {
  PauseMs(SolvedPauseMs);
  PlaySound(SoundStageEnd);
  if (EditorMode)
    EndTestPlay(round);
  else if (SelectedLevel == UnlockedLevel && SelectedLevel < LevelCount)
    UnlockNextLevel();
  else if (SelectedLevel == UnlockedLevel)
    FinishPack();
  else
    SolveEarlierLevel();
  round.input->Reset();
}
