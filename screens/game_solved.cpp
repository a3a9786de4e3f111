// What follows a solved level: in play mode the next level is unlocked and
// saved; a test play from the editor may go back or play again.
#include <cstdio>

#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/progress.h"
#include "app/sound.h"
#include "screens/game_play.h"
#include "ui/message_box.h"

namespace {

const int SolvedTextSize = 250;
const Uint32 SolvedPauseMs = 250;

// The highest unlocked level of the pack was solved and another follows it.
bool UnlocksNextLevel() { return !EditorMode && SelectedLevel == UnlockedLevel && SelectedLevel < LevelCount; }

bool RecordUnlock() {
  UnlockedLevel++;
  SelectedLevel++;
  return SaveProgress();
}

// Each returns the state that follows.

int EndTestPlay(CGameRound& round) {
  if (AskQuestion("Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\n"
                  "level editor ?\n(A) Leveleditor (X) Play Again")) {
    return StateEditor;  // the editor reloads the level under test
  }
  RestartRound(round);
  return StateGame;
}

// The message names the level just solved, before the numbers change.
int UnlockNextLevel() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text,
           "Congratulations !\nYou Succesfully Solved Level %d/%d\n"
           "The next level has now been unlocked!\n\nPress (A) to continue",
           SelectedLevel, LevelCount);
  ShowMessageBox(text);
  if (!RecordUnlock() && AppState != StateQuit)
    ShowMessageBox("Your progress could not be saved!\n\nPress (A) to continue");
  return StateStageSelect;
}

int FinishPack() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text,
           "Congratulations !\nYou Succesfully Solved Level %d/%d\nlevelpack %s\n"
           "is now finished, try out another one!\n\nPress (A) to continue",
           SelectedLevel, LevelCount, PackDisplayName);
  ShowMessageBox(text);
  return StateTitle;
}

int SolveEarlierLevel() {
  char text[SolvedTextSize];
  snprintf(text, sizeof text, "Congratulations !\nYou Succesfully Solved Level %d/%d\n\nPress (A) to continue",
           SelectedLevel, LevelCount);
  ShowMessageBox(text);
  return StateStageSelect;
}

}  // namespace

void OnLevelSolved(CGameRound& round) {
  // The program is closing: no box, no sound, but the unlock is kept.
  if (AppState == StateQuit) {
    if (UnlocksNextLevel()) RecordUnlock();
    return;
  }
  PauseMs(SolvedPauseMs);
  PlaySound(SoundStageEnd);
  int next;
  if (EditorMode)
    next = EndTestPlay(round);
  else if (UnlocksNextLevel())
    next = UnlockNextLevel();
  else if (SelectedLevel == UnlockedLevel)
    next = FinishPack();
  else
    next = SolveEarlierLevel();
  // A quit request in a box wins; playing again keeps what the pass chose.
  if (AppState != StateQuit && next != StateGame) AppState = next;
  round.input->Reset();
}
