/*
 * Keeps a part's grid cell and its pixel position, and glides the second after the first. MoveTo
 * switches the cell at once and sets a velocity; Step then moves the pixels until they match the
 * cell and calls OnArrived. JumpTo skips the glide. Kinds vary this by overriding the empty hooks
 * and CanMoveTo, which refuses here, so a plain part moves only when forced.
 */
#include "world/world_part.h"

#include <SDL_gfxPrimitives.h>

CWorldPart::CWorldPart(int x, int y, PartType partType)
    : stepTimer(0),
      initialised(false),
      type(partType),
      speed(0),
      stepDelay(0),
      dx(0),
      dy(0),
      pixelX(CellSize * x),
      pixelY(CellSize * y),
      frame(0),
      gridX(x),
      gridY(y),
      depth(0),
      hasHistory(false),
      image(nullptr),
      map(nullptr),
      moving(false),
      history(nullptr),
      selected(false) {}

void CWorldPart::JumpTo(int x, int y) {
  gridX = x;
  gridY = y;
  pixelX = CellSize * x;
  pixelY = CellSize * y;
  // A glide under way ends here; left running it would pass the cell by and never stop.
  moving = false;
  dx = dy = 0;
  stepTimer = 0;
  OnArrived();
}

void CWorldPart::OnArrived() {}
void CWorldPart::Animate() {}
void CWorldPart::OnMoveStarted() {}
bool CWorldPart::CanMoveTo(int, int) { return false; }

void CWorldPart::MoveTo(int x, int y, bool force) {
  if (moving) return;
  if (x == gridX && y == gridY) return;
  if (!force && !CanMoveTo(x, y)) return;
  gridX = x;
  gridY = y;
  if (pixelX < CellSize * x) dx = speed;
  if (CellSize * x < pixelX) dx = -speed;
  if (CellSize * y < pixelY) dy = -speed;
  if (pixelY < CellSize * y) dy = speed;
  moving = true;
  OnMoveStarted();
}

void CWorldPart::Step() {
  // The first Step reports an arrival even for a part that never moved.
  if (!initialised) {
    OnArrived();
    initialised = true;
  }
  if (!moving) return;
  if (stepTimer == stepDelay) {
    pixelX += dx;
    pixelY += dy;
    // Arrival needs an exact match, so speed must divide the distance: 16 pixels at speed 2 take 8
    // moves, but speed 3 would go from 15 to 18 and miss.
    if (pixelX == CellSize * gridX && pixelY == CellSize * gridY) {
      moving = false;
      dx = dy = 0;
      OnArrived();
    }
    stepTimer = 0;
  } else {
    stepTimer++;
  }
}

void CWorldPart::Draw(SDL_Surface* target) {
  if (image && *image) {
    Animate();
    // Computed after Animate, which may change the frame; frame 7 starts at pixel 112 of the
    // sheet.
    SDL_Rect src = {(Sint16)(CellSize * frame), 0, CellSize, CellSize};
    SDL_Rect dst = {(Sint16)pixelX, (Sint16)pixelY, CellSize, CellSize};
    SDL_BlitSurface(*image, &src, target, &dst);
  }
  if (selected) {
    int right = pixelX + CellSize - 1, bottom = pixelY + CellSize - 1;
    boxRGBA(target, (Sint16)pixelX, (Sint16)pixelY, (Sint16)right, (Sint16)bottom, 0, 0, 200, 125);
    rectangleRGBA(target, (Sint16)pixelX, (Sint16)pixelY, (Sint16)right, (Sint16)bottom, 0, 0, 255, 125);
  }
}
