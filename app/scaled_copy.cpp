#include "app/scaled_copy.h"

#include <algorithm>
#include <cstring>

#include "app/surface_copy.h"

void CopySurfaceScaled(SDL_Surface* source, SDL_Surface* target, int x, int y, int scale) {
  if (!source || !target) return;
  // The frame is made in the display's own format; anything else is shown as it is.
  if (scale <= 1 || !SamePixelFormat(source->format, target->format))
    return CopySurface(source, target, x, y);
  if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) < 0) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) {
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    return;
  }
  const int bytesPerPixel = source->format->BytesPerPixel;
  const int left = std::max(x, 0), right = std::min(x + source->w * scale, target->w);
  const int top = std::max(y, 0), bottom = std::min(y + source->h * scale, target->h);
  const size_t rowBytes = (size_t)std::max(right - left, 0) * bytesPerPixel;
  // Each target row is widened from its source row once, then copied down the block.
  for (int row = top; row < bottom; row++) {
    Uint8* to = (Uint8*)target->pixels + (size_t)row * target->pitch;
    if (row > top && (row - y) % scale != 0) {
      memcpy(to + (size_t)left * bytesPerPixel, to - target->pitch + (size_t)left * bytesPerPixel, rowBytes);
      continue;
    }
    const Uint8* from = (const Uint8*)source->pixels + (size_t)((row - y) / scale) * source->pitch;
    for (int column = left; column < right; column++)
      memcpy(to + (size_t)column * bytesPerPixel, from + (size_t)((column - x) / scale) * bytesPerPixel,
             bytesPerPixel);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}
