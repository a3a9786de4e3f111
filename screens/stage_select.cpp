// The stage select: a live preview of the chosen level under a status line,
// for play (locked levels) or for the level editor (new, edit, delete).
#include <algorithm>
#include <cstdio>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/sound.h"
#include "screens/level_delete.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

const int WorkTextSize = 200;
const int BigStep = 5;

void DrawStatus() {
  char text[WorkTextSize];
  if (!EditorMode && LevelCount == 0)
    snprintf(text, sizeof text, "Level Pack: %s -> This pack has no levels", PackDisplayName);
  else if (SelectedLevel == 0)
    snprintf(text, sizeof text, "Level Pack: %s -> %d Levels - (A) Create New Level", PackDisplayName,
             LevelCount);
  else if (EditorMode)
    snprintf(text, sizeof text, "Level Pack: %s Level:%d/%d - (A) Edit Level (X) Delete Level",
             PackDisplayName, SelectedLevel, LevelCount);
  else if (SelectedLevel > UnlockedLevel)
    snprintf(text, sizeof text, "Level Pack: %s Level:%d/%d - Level is locked!", PackDisplayName,
             SelectedLevel, LevelCount);
  else
    snprintf(text, sizeof text, "Level Pack: %s Level:%d/%d - (A) Play Level", PackDisplayName,
             SelectedLevel, LevelCount);
  DrawStatusBar(0);
  DrawFrameText(FontSmall, text, 2, 0, 0);
}

void StartNewLevel() {
  SelectedLevel = 0;
  WorldMap.RemoveAll();
  LevelModified = false;
  AppState = StateEditor;
}

// A missing, unreadable or empty level file leaves the preview empty: such a
// level is not started, and so can unlock nothing. False when a box said so.
bool PlayPreviewedLevel() {
  if (WorldMap.count > 0) {
    AppState = StateGame;
    return true;
  }
  char message[WorkTextSize];
  snprintf(message, sizeof message, "Level %d/%d can not be loaded!\n\nPress (A) to continue", SelectedLevel,
           LevelCount);
  ShowMessageBox(message);
  return false;
}

void AskToPlayUnlockedLevel(CInputState& input) {
  char question[WorkTextSize];
  snprintf(question, sizeof question,
           "This Level Hasn't been unlocked yet!\nDo you want to play the last unlocked\n"
           "level %d/%d\n\nPress (A) to Play (X) to Cancel",
           UnlockedLevel, LevelCount);
  if (Confirmed(question)) {
    SelectedLevel = UnlockedLevel;
    PreviewPackLevel(SelectedLevel);
    PlayPreviewedLevel();
  }
  // The box saw the release of its button; this screen would still see it held.
  input.Reset();
}

void ChooseLevel(CInputState& input) {
  if (!EditorMode && LevelCount == 0) return;  // nothing to play, none offered
  PlaySound(SoundSelect);
  if (EditorMode) {
    LevelModified = false;
    AppState = StateEditor;
  } else if (SelectedLevel > UnlockedLevel) {
    AskToPlayUnlockedLevel(input);
  } else if (!PlayPreviewedLevel()) {
    input.Reset();  // the box took the button's release
  }
}

// Play mode stops at level 1, also in a pack without levels; editor mode
// goes on to level 0, a new level.
int FirstChoice() { return EditorMode ? 0 : 1; }

void StepBack(int step) {
  SelectedLevel = std::max(SelectedLevel - step, FirstChoice());
  PreviewPackLevel(SelectedLevel);
}

// Taking a step at either end reloads the level, which restarts its preview.
void StepOn(int step) {
  SelectedLevel = std::max(std::min(SelectedLevel + step, LevelCount), FirstChoice());
  PreviewPackLevel(SelectedLevel);
}

// The first held button acts, also where its action does nothing in this
// mode; true when one did.
bool TakeButton(CInputState& input) {
  if (IsKeyHeld(input, ButtonY)) {
    if (EditorMode) StartNewLevel();
  } else if (IsKeyHeld(input, ButtonSelect)) {
    WorldMap.RemoveAll();
    AppState = EditorMode ? StateEditorMenu : StateTitle;
  } else if (IsKeyHeld(input, ButtonX)) {
    if (EditorMode && SelectedLevel >= 1) AskToDeleteLevel(input);
  } else if (IsKeyHeld(input, ButtonA)) {
    ChooseLevel(input);
  } else if (IsKeyHeld(input, ButtonL)) {
    StepBack(BigStep);
  } else if (IsKeyHeld(input, ButtonR)) {
    StepOn(BigStep);
  } else if (IsKeyHeld(input, ButtonLeft)) {
    StepBack(1);
  } else if (IsKeyHeld(input, ButtonRight)) {
    StepOn(1);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void StageSelectScreen() {
  CInputState* input = NewScreenInput(MenuRepeatDelay);
  SelectedMusic = 0;  // whatever still plays, the title music follows it
  StartMenuMusic();
  PreviewPackLevel(SelectedLevel);
  while (AppState == StateStageSelect) {
    ContinueMusic();
    WorldMap.StepAll();
    WorldMap.DrawOverBackdrop(BackgroundImage, FrameSurface);
    DrawStatus();
    input->Update();
    // A quit request wins over every button of the same pass.
    if (input->quitRequested)
      AppState = StateQuit;
    else if (input->countdown == 0 && TakeButton(*input))
      input->StartRepeatDelay();
    PresentFrame();
  }
  delete input;
}
