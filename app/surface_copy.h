// Copying a whole picture onto another: every pass copies a backdrop into the
// frame and the frame onto the display. Where both share one pixel format and
// nothing is keyed or blended, rows are copied as they are, which gives the
// pixels of SDL's blit for a fraction of its instructions.
#ifndef PUSHWRIGHT_APP_SURFACE_COPY_H
#define PUSHWRIGHT_APP_SURFACE_COPY_H

#include <SDL.h>

// One layout of pixels in memory (no palette on either side).
bool SamePixelFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b);
// The same pixels as SDL_BlitSurface(source, nullptr, target, rect at (x, y)).
void CopySurface(SDL_Surface* source, SDL_Surface* target, int x, int y);

#endif
