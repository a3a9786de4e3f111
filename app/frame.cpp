#include "app/frame.h"

#include "app/globals.h"

static FrameWaitHook WaitHook = nullptr;

void SetFrameWaitHook(FrameWaitHook hook) { WaitHook = hook; }

void ShowFrame() {
  SDL_FillRect(DisplaySurface, nullptr, SDL_MapRGB(DisplaySurface->format, 0, 0, 0));
  if (FrameSurface) {
    SDL_Rect dst = {(Sint16)FrameOffsetX, (Sint16)FrameOffsetY, (Uint16)FrameSurface->w,
                    (Uint16)FrameSurface->h};
    SDL_BlitSurface(FrameSurface, nullptr, DisplaySurface, &dst);
  }
  SDL_Flip(DisplaySurface);
}

void WaitFrame() {
  if (WaitHook)
    WaitHook(0);
  else
    SDL_framerateDelay(&FrameTimer);
}

void PresentFrame() {
  ShowFrame();
  WaitFrame();
}

void PauseMs(Uint32 milliseconds) {
  if (WaitHook)
    WaitHook(milliseconds);
  else
    SDL_Delay(milliseconds);
}
