// The frame enlarged for a desktop window (--scale): every pixel of the
// picture becomes a block of scale x scale pixels, nothing else changes.
#ifndef PUSHWRIGHT_APP_SCALED_COPY_H
#define PUSHWRIGHT_APP_SCALED_COPY_H

#include <SDL.h>

// CopySurface for scale 1; otherwise source's pixel (i, j) fills the block
// from (x + scale * i, y + scale * j), clipped to the target.
void CopySurfaceScaled(SDL_Surface* source, SDL_Surface* target, int x, int y, int scale);

#endif
