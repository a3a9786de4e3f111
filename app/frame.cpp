#include "app/frame.h"

#include <cstring>

#include "app/globals.h"
#include "app/scaled_copy.h"
#include "app/surface_copy.h"

namespace {

FrameWaitHook WaitHook = nullptr;
bool WholeDisplayDue = true;

bool IsOpaque(const SDL_Surface* surface) {
  return !(surface->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL));
}

// The black around the frame shows only where the frame leaves the display
// uncovered; filling under an opaque frame that covers it all would be
// overwritten at once.
bool FrameCoversDisplay() {
  return DrawingShortcuts && FrameSurface && IsOpaque(FrameSurface) && FrameOffsetX <= 0 && FrameOffsetY <= 0 &&
         FrameOffsetX + FrameSurface->w * DisplayScale >= DisplaySurface->w &&
         FrameOffsetY + FrameSurface->h * DisplayScale >= DisplaySurface->h;
}

// A software display of the frame's own size and format keeps what it was
// last shown, so only the rows where the frame differs from it need copying
// and sending to the screen; most passes of a menu change few rows or none.
bool PresentsChangedRows() {
  return DrawingShortcuts && FrameSurface && IsOpaque(FrameSurface) && !(DisplaySurface->flags & SDL_HWSURFACE) &&
         !SDL_MUSTLOCK(DisplaySurface) && !SDL_MUSTLOCK(FrameSurface) && FrameOffsetX == 0 &&
         FrameOffsetY == 0 && FrameSurface->w == DisplaySurface->w &&
         FrameSurface->h == DisplaySurface->h &&
         SamePixelFormat(FrameSurface->format, DisplaySurface->format);
}

void PresentChangedRows() {
  const size_t rowBytes = (size_t)FrameSurface->w * FrameSurface->format->BytesPerPixel;
  SDL_Rect runs[64];
  int runCount = 0;
  bool tooManyRuns = false;
  int runStart = -1;
  for (int y = 0; y <= FrameSurface->h; y++) {
    bool changed = false;
    if (y < FrameSurface->h) {
      const Uint8* from = (const Uint8*)FrameSurface->pixels + (size_t)y * FrameSurface->pitch;
      Uint8* to = (Uint8*)DisplaySurface->pixels + (size_t)y * DisplaySurface->pitch;
      changed = memcmp(from, to, rowBytes) != 0;
      if (changed) memcpy(to, from, rowBytes);
    }
    if (changed && runStart < 0) runStart = y;
    if (!changed && runStart >= 0) {
      if (runCount < (int)(sizeof runs / sizeof runs[0]))
        runs[runCount++] = {0, (Sint16)runStart, (Uint16)FrameSurface->w, (Uint16)(y - runStart)};
      else
        tooManyRuns = true;
      runStart = -1;
    }
  }
  if (WholeDisplayDue || tooManyRuns) {
    SDL_UpdateRect(DisplaySurface, 0, 0, 0, 0);
    WholeDisplayDue = false;
  } else if (runCount > 0) {
    SDL_UpdateRects(DisplaySurface, runCount, runs);
  }
}

}  // namespace

void SetFrameWaitHook(FrameWaitHook hook) { WaitHook = hook; }

void PresentWholeDisplayNext() { WholeDisplayDue = true; }

void ShowFrame() {
  if (PresentsChangedRows()) return PresentChangedRows();
  if (!FrameCoversDisplay())
    SDL_FillRect(DisplaySurface, nullptr, SDL_MapRGB(DisplaySurface->format, 0, 0, 0));
  CopySurfaceScaled(FrameSurface, DisplaySurface, FrameOffsetX, FrameOffsetY, DisplayScale);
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
