// The level-editor menu: create, open, delete and choose level packs.
#include <cstdio>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/graphics.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "app/sound.h"
#include "app/surface_copy.h"
#include "screens/pack_menu.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/message_box.h"
#include "ui/menu.h"
#include "ui/text_entry.h"

namespace {

enum { LineCreate = 1, LineLoad, LineDelete, LinePack, LineMainMenu };


void CreatePack() {
  PlaySound(SoundSelect);
  char* name = EnterText("", "Enter the Levelpack name:");
  if (name[0] == '\0') {
    delete[] name;
    return;
  }
  char* creator = EnterText("", "Enter the Levelpack Creator name:");
  if (creator[0] != '\0') {
    if (!CreatePackFiles(name, creator))
      ShowMessageBox("Could not create the level pack!\n\nPress (A) to continue");
    ScanLevelPacks();
    SelectPackNamed(name);  // the scan selected the first pack when it is not listed
    LoadGraphics();
  }
  delete[] creator;
  delete[] name;
}

void OpenPack() {
  if (PackCount == 0) return;
  CountLevels();
  SelectedLevel = 0;  // the stage select starts on its new-level entry
  AppState = StateStageSelect;
  PlaySound(SoundSelect);
}

void DeletePack(CInputState& input) {
  if (PackCount == 0) return;
  PlaySound(SoundSelect);
  char question[MenuTextSize];
  snprintf(question, sizeof question,
           "do you want to delete the selected level pack:\n\"%s\"\nAll Levels in Levelpack will "
           "be deleted !!!\n\nPress A to Delete, X to Cancel",
           PackList[PackIndex]);
  if (Confirmed(question)) {
    // The pack's progress file beside the packs is kept.
    if (!DeletePackFiles()) ShowMessageBox("Could not delete the whole level pack!\n\nPress (A) to continue");
    ScanLevelPacks();
    LoadGraphics();
  }
  input.Reset();
}

void CarryOut(int line, CInputState& input) {
  switch (line) {
    case LineCreate:
      CreatePack();
      // The entries took the releases of the buttons held here meanwhile.
      input.Reset();
      break;
    case LineLoad: OpenPack(); break;
    case LineDelete: DeletePack(input); break;
    case LineMainMenu:
      PlaySound(SoundSelect);
      AppState = StateTitle;
      break;
    default: break;  // the pack line: left and right choose
  }
}

void DrawEditorMenu(int line) {
  char text[MenuTextSize];
  snprintf(text, sizeof text,
           "Create New Levelpack\nLoad Selected LevelPack\nDelete Selected Levelpack\n<%s>\nMain Menu",
           PackDisplayName);
  DrawMenu(text, line);
}

// Every held button acts (or does nothing) and starts the repeat delay.
bool TakeButton(CInputState& input, int& line) {
  if (IsKeyHeld(input, ButtonSelect)) {
    AppState = StateTitle;
    return true;
  }
  if (MoveInPackMenu(input, line, LineMainMenu, LinePack)) return true;
  if (!IsKeyHeld(input, ButtonA)) return false;
  CarryOut(line, input);
  return true;
}

}  // namespace

void EditorMenuScreen() {
  CInputState* input = NewScreenInput(MenuRepeatDelay);
  StartMenuMusic();
  int line = LineCreate;
  while (AppState == StateEditorMenu) {
    ContinueMusic();
    CopySurface(TitleImage, FrameSurface, 0, 0);
    input->Update();
    // A quit request wins over every button of the same pass.
    if (input->quitRequested)
      AppState = StateQuit;
    else if (input->countdown == 0 && TakeButton(*input, line))
      input->StartRepeatDelay();
    DrawEditorMenu(line);
    PresentFrame();
  }
  delete input;
}
