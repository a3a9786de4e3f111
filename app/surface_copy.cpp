/*
 * Copies a picture onto a surface at (x, y), with memcpy where CopiesAsRows allows it and through
 * SDL_BlitSurface otherwise. The memcpy path clips nothing itself, so it relies on that check for
 * its bounds. With DrawingShortcuts off, every copy goes through SDL.
 */
#include "app/surface_copy.h"

#include <cstring>

#include "app/globals.h"

bool SamePixelFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  // Palettes are refused outright, since equal indexes may stand for different colours.
  return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel &&
         a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask &&
         !a->palette && !b->palette;
}

namespace {

// A plain copy needs a source that is neither keyed nor blended, one format
// on both sides, and the whole source inside the target's clip rectangle.
bool CopiesAsRows(const SDL_Surface* source, const SDL_Surface* target, int x, int y) {
  if (!DrawingShortcuts) return false;
  if (source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) return false;
  if (!SamePixelFormat(source->format, target->format)) return false;
  const SDL_Rect& clip = target->clip_rect;
  // At x = 0 a source 320 wide just fits a clip 320 wide; at x = 1 it goes to the blit, which
  // clips it.
  return x >= clip.x && y >= clip.y && x + source->w <= clip.x + clip.w &&
         y + source->h <= clip.y + clip.h;
}

}  // namespace

void CopySurface(SDL_Surface* source, SDL_Surface* target, int x, int y) {
  if (!source || !target) return;
  if (!CopiesAsRows(source, target, x, y)) {
    // SDL reads only x and y here and writes the clipped area back into the rectangle.
    SDL_Rect at = {(Sint16)x, (Sint16)y, (Uint16)source->w, (Uint16)source->h};
    SDL_BlitSurface(source, nullptr, target, &at);
    return;
  }
  if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) < 0) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) {
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    return;
  }
  const int bytesPerPixel = source->format->BytesPerPixel;
  const size_t rowBytes = (size_t)source->w * bytesPerPixel;
  const Uint8* from = (const Uint8*)source->pixels;
  Uint8* to = (Uint8*)target->pixels + (size_t)y * target->pitch + (size_t)x * bytesPerPixel;
  // With no padding on either side the picture is one run of bytes; otherwise each row must skip
  // the target bytes beside the picture.
  if (rowBytes == (size_t)source->pitch && source->pitch == target->pitch) {
    memcpy(to, from, rowBytes * source->h);
  } else {
    for (int row = 0; row < source->h; row++)
      memcpy(to + (size_t)row * target->pitch, from + (size_t)row * source->pitch, rowBytes);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}
