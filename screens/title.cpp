// The title screen and main menu: play, level editor, pack, credits, quit.
#include <cstdio>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "app/sound.h"
#include "app/surface_copy.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/menu.h"

namespace {

enum { EntryPlay = 1, EntryEditor, EntryPack, EntryCredits, EntryQuit };


void CarryOut(int entry) {
  switch (entry) {
    case EntryPlay:
      if (PackCount <= 0) return;  // nothing to play: no sound either
      CountLevels();
      LoadProgress();
      SelectedLevel = UnlockedLevel;
      EditorMode = false;
      AppState = StateStageSelect;
      break;
    case EntryEditor:
      EditorMode = true;
      AppState = StateEditorMenu;
      break;
    case EntryCredits: AppState = StateCredits; break;
    case EntryQuit: AppState = StateQuit; break;
    default: return;  // the pack line does nothing on ButtonA
  }
  PlaySound(SoundSelect);
}

void DrawTitleMenu(int entry) {
  char text[MenuTextSize];
  snprintf(text, sizeof text, "Play Selected LevelPack\nLevel Editor\n<%s>\nCredits\nQuit",
           PackDisplayName);
  DrawMenu(text, entry);
}

}  // namespace

void TitleScreen() {
  CInputState* input = NewScreenInput(MenuRepeatDelay);
  StartMenuMusic();
  int entry = EntryPlay;
  while (AppState == StateTitle) {
    ContinueMusic();
    CopySurface(TitleImage, FrameSurface, 0, 0);
    input->Update();
    // A quit request wins over every button of the same pass.
    if (input->quitRequested) {
      AppState = StateQuit;
    } else if (input->countdown == 0) {
      // Select does not start the repeat delay on purpose: a ButtonA held in
      // the same pass still carries out the chosen entry instead of quitting.
      if (IsKeyHeld(*input, ButtonSelect)) AppState = StateQuit;
      if (IsKeyHeld(*input, ButtonLeft)) {
        if (entry == EntryPack) StepPack(-1);
        input->countdown = input->repeatDelay;
      } else if (IsKeyHeld(*input, ButtonRight)) {
        if (entry == EntryPack) StepPack(1);
        input->countdown = input->repeatDelay;
      } else if (IsKeyHeld(*input, ButtonUp)) {
        if (entry > EntryPlay) {
          entry--;
          PlaySound(SoundMenu);
        }
        input->countdown = input->repeatDelay;
      } else if (IsKeyHeld(*input, ButtonDown)) {
        if (entry < EntryQuit) {
          entry++;
          PlaySound(SoundMenu);
        }
        input->countdown = input->repeatDelay;
      } else if (IsKeyHeld(*input, ButtonA)) {
        CarryOut(entry);
        input->countdown = input->repeatDelay;
      }
    }

    DrawTitleMenu(entry);
    PresentFrame();
  }
  delete input;
}
