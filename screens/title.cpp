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
#include "screens/pack_menu.h"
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

// True when a button acted that starts the repeat delay. Select does not,
// on purpose: a ButtonA held in the same pass still carries out the chosen
// entry instead of quitting.
bool TakeButton(const CInputState& input, int& entry) {
  if (IsKeyHeld(input, ButtonSelect)) AppState = StateQuit;
  if (MoveInPackMenu(input, entry, EntryQuit, EntryPack)) return true;
  if (!IsKeyHeld(input, ButtonA)) return false;
  CarryOut(entry);
  return true;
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
    } else if (input->countdown == 0 && TakeButton(*input, entry)) {
      input->StartRepeatDelay();
    }

    DrawTitleMenu(entry);
    PresentFrame();
  }
  delete input;
}
