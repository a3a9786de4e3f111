#include "app/scaled_copy.h"

#include <algorithm>
#include <cstring>

#include "app/surface_copy.h"

void CopySurfaceScaled(SDL_Surface* source, SDL_Surface* target, int x, int y, int scale) {
  if (!source || !target) return;
  // The frame is made in the 16-bit format of the display it is shown on;
  // anything else is shown as it is.
  if (scale <= 1 || !SamePixelFormat(source->format, target->format) || source->format->BytesPerPixel != 2)
    return CopySurface(source, target, x, y);
  if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) < 0) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) {
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    return;
  }
  const int left = std::max(x, 0), right = std::min(x + source->w * scale, target->w);
  const int top = std::max(y, 0), bottom = std::min(y + source->h * scale, target->h);
  const size_t rowBytes = (size_t)std::max(right - left, 0) * sizeof(Uint16);
  // Each source row is widened into the first target row of its block, which
  // is then copied down the rest of the block.
  for (int row = top; row < bottom; row++) {
    Uint16* to = (Uint16*)((Uint8*)target->pixels + (size_t)row * target->pitch);
    if (row > top && (row - y) % scale != 0) {
      memcpy(to + left, (const Uint8*)(to + left) - target->pitch, rowBytes);
      continue;
    }
    const Uint16* from = (const Uint16*)((const Uint8*)source->pixels + (size_t)((row - y) / scale) * source->pitch);
    int sourceColumn = (left - x) / scale, repeat = (left - x) % scale;
    for (int column = left; column < right; column++) {
      to[column] = from[sourceColumn];
      if (++repeat == scale) {
        repeat = 0;
        sourceColumn++;
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}
