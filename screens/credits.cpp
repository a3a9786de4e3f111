// The credits: who made the game and who made the selected pack.
#include <cstdio>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "app/sound.h"
#include "app/surface_copy.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/text.h"

namespace {

const int CreditsTextSize = 500;

// A missing file, a file without a proper creator line and an empty name all
// read as an unknown creator.
void BuildCreditsText(char* text, int size) {
  char creator[CreatorNameSize];
  bool known = ReadPackCreator(creator);
  snprintf(text, (size_t)size,
           "Pushwright Tarvo was created by\n\nthe Pushwright Tarvo team\n\n"
           "Levelpack %s was created\nby %s.",
           PackDisplayName, known ? creator : "unknown person");
}

bool LeaveButtonHeld(const CInputState& input) {
  return IsKeyHeld(input, ButtonA) || IsKeyHeld(input, ButtonX) || IsKeyHeld(input, ButtonY) ||
         IsKeyHeld(input, ButtonB) || IsKeyHeld(input, ButtonStart);
}

}  // namespace

void CreditsScreen() {
  CInputState* input = NewScreenInput(MenuRepeatDelay);
  char text[CreditsTextSize];
  BuildCreditsText(text, sizeof text);  // read once per visit
  while (AppState == StateCredits) {
    ContinueMusic();
    CopySurface(TitleImage, FrameSurface, 0, 0);
    input->Update();
    // A quit request wins over a button of the same pass. Nothing here sets
    // the countdown, so the button test runs in every pass.
    if (input->quitRequested)
      AppState = StateQuit;
    else if (input->countdown == 0 && LeaveButtonHeld(*input))
      AppState = StateTitle;
    DrawDialogPanel();
    DrawFrameText(FontSmall, text, PanelTextX, PanelTextY, PanelLineGap);
    PresentFrame();
  }
  delete input;
}
