// The level editor: a cursor over the level, placing and erasing pieces,
// centring, test play, and leaving with the offer to save.
#include <cstdio>
#include <unistd.h>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/sound.h"
#include "screens/editor_cursor.h"
#include "screens/editor_pieces.h"
#include "screens/editor_save.h"
#include "screens/level_check.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/message_box.h"
#include "ui/text.h"
#include "world/level_rules.h"

namespace {

const int EditorRepeatDelay = 6;
const Uint32 PieceChangePauseMs = 100;
const int ReadoutLeft = 265;

struct CEditor {
  CInputState* input;
  CEditorCursor cursor;
  bool showPosition = true;
};

void DrawEditorFrame(CEditor& editor) {
  // Nothing moves here; the step lets a new part settle its frame at once,
  // so a box placed on a spot shows its on-spot frame in this very frame.
  WorldMap.StepAll();
  WorldMap.DrawOverBackdrop(BackgroundImage, FrameSurface);
  editor.cursor.part->Draw(FrameSurface);
  if (editor.showPosition) {
    char text[32];
    snprintf(text, sizeof text, "X: %d - Y: %d", editor.cursor.part->gridX, editor.cursor.part->gridY);
    DrawStatusBar(ReadoutLeft);
    DrawFrameText(FontSmall, text, ReadoutLeft + 2, 2, 0);
  }
}

void PlaceOrErase(CEditor& editor) {
  int x = editor.cursor.part->gridX, y = editor.cursor.part->gridY;
  bool changed = editor.cursor.partType == PartEmpty ? EraseLayer(WorldMap, x, y)
                                                     : PlacePiece(WorldMap, editor.cursor.partType, x, y);
  if (changed) LevelModified = true;
}

void EraseAll() {
  if (WorldMap.count == 0) return;  // nothing to ask about
  if (Confirmed("You are about to delete all parts\nin this level, are you sure\nyou want to do "
                "this?\n\nPress (A) to delete, (X) to cancel")) {
    LevelModified = true;
    WorldMap.RemoveAll();
  }
}

// Leaving with unsaved changes offers to save them into the pack first.
void Leave(CEditor& editor) {
  if (!LevelModified) {
    AppState = StateStageSelect;
    return;
  }
  bool save = Confirmed("The current level isn't saved yet!\nDo you want to save it now ?\n\n"
                        "Press (A) to save, (X) to cancel saving");
  if (AppState == StateQuit) return;  // nothing is saved on the way out
  if (!save) {
    AppState = StateStageSelect;  // the stage select reloads the level from its file
  } else {
    // A refusal is drawn over the level, not over the question.
    DrawEditorFrame(editor);
    if (CheckLevel() == 0 && SaveLevelToPack()) {
      LevelModified = false;
      AppState = StateStageSelect;
    }
  }
}

// The buttons in the order they are tested; true when one acted that starts
// the repeat delay. A and Start do not, so A held places or erases in every
// frame.
bool TakeButtons(CEditor& editor) {
  CInputState& input = *editor.input;
  if (IsKeyHeld(input, ButtonA)) PlaceOrErase(editor);
  if (IsKeyHeld(input, ButtonStart)) {
    StartTestPlay();
    input.Reset();
  }
  if (IsKeyHeld(input, ButtonRight)) {
    editor.cursor.MoveRight();
  } else if (IsKeyHeld(input, ButtonLeft)) {
    editor.cursor.MoveLeft();
  } else if (IsKeyHeld(input, ButtonUp)) {
    editor.cursor.MoveUp();
  } else if (IsKeyHeld(input, ButtonDown)) {
    editor.cursor.MoveDown();
  } else if (IsKeyHeld(input, ButtonL)) {
    editor.cursor.PrevType();
    PauseMs(PieceChangePauseMs);
  } else if (IsKeyHeld(input, ButtonR)) {
    editor.cursor.NextType();
    PauseMs(PieceChangePauseMs);
  } else if (IsKeyHeld(input, ButtonB)) {
    editor.showPosition = !editor.showPosition;
    PauseMs(PieceChangePauseMs);
  } else if (IsKeyHeld(input, ButtonY)) {
    EraseAll();
    input.Reset();
  } else if (IsKeyHeld(input, ButtonX)) {
    if (CentreLevel(WorldMap)) LevelModified = true;
  } else if (IsKeyHeld(input, ButtonSelect)) {
    bool asks = LevelModified;
    Leave(editor);
    if (asks) input.Reset();
  } else {
    return false;
  }
  return true;
}

}  // namespace

void EditorScreen() {
  CEditor editor;
  editor.input = NewScreenInput(EditorRepeatDelay);
  StartMenuMusic();
  if (TestPlayActive) TakeBackTestPlay();
  while (AppState == StateEditor) {
    ContinueMusic();
    editor.input->Update();
    // A quit request wins over every button of the same pass; nothing is saved.
    if (editor.input->quitRequested)
      AppState = StateQuit;
    else if (editor.input->countdown == 0 && TakeButtons(editor))
      editor.input->StartRepeatDelay();
    DrawEditorFrame(editor);
    PresentFrame();
  }
  delete editor.input;
}
