#include "ui/message_box.h"

#include <memory>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/sound.h"
#include "ui/text.h"

namespace {

const int BoxRepeatDelay = 13;

// The panel and its text over whatever the calling screen drew last, shown
// once: nothing is redrawn while the box waits.
void ShowBox(const char* text, int x) {
  DrawDialogPanel();
  DrawFrameText(FontSmall, text, x, PanelTextY, PanelLineGap);
  ShowFrame();
}

void WaitPass(CInputState& input) {
  input.Update();
  KeepMusicPlaying();
  WaitFrame();
}

}  // namespace

void ShowMessageBox(const char* text) {
  std::unique_ptr<CInputState> input(new CInputState(BoxRepeatDelay));
  ShowBox(text, MessageTextX);
  while (!IsButtonHeld(*input, ButtonA)) {
    WaitPass(*input);
    // The input state that saw a quit request goes with the box, so the
    // request is passed on as StateQuit: the calling screen ends at its next check.
    if (input->quitRequested) {
      AppState = StateQuit;
      break;
    }
  }
}

bool AskQuestion(const char* text) {
  std::unique_ptr<CInputState> input(new CInputState(BoxRepeatDelay));
  ShowBox(text, PanelTextX);
  while (!IsButtonHeld(*input, ButtonA) && !IsButtonHeld(*input, ButtonX)) {
    WaitPass(*input);
    if (input->quitRequested) {
      AppState = StateQuit;
      break;
    }
  }
  return IsButtonHeld(*input, ButtonA);
}
