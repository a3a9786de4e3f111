#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "screens/screens.h"

// Placeholder until the title menu is built: shows the title image, quits on Select.
void TitleScreen() {
  CInputState* input = new CInputState(13);
  SDL_Event dropped;
  SDL_PollEvent(&dropped);
  while (AppState == StateTitle) {
    if (TitleImage) SDL_BlitSurface(TitleImage, nullptr, FrameSurface, nullptr);
    input->Update();
    if (input->quitRequested) AppState = StateQuit;
    if (input->countdown == 0 && IsKeyHeld(*input, ButtonSelect)) AppState = StateQuit;
    PresentFrame();
  }
  delete input;
}
