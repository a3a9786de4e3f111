// Drawing a level over its backdrop with the parts that never move composed
// once: on a full level most of a frame's blits are its floors and walls.
#include <vector>

#include "app/globals.h"
#include "app/surface_copy.h"
#include "world/level_map.h"

namespace {

bool IsStill(const CWorldPart& part) {
  return part.type == PartFloor || part.type == PartSpot || part.type == PartWall;
}

// Compares what decides the still layer's pixels with what it was last drawn
// from, item by item, and keeps the new values: an exact check, cheaper than
// hashing them all every frame.
struct CStillKeys {
  std::vector<Uint64>& kept;
  size_t next = 0;
  bool same = true;
  void Check(Uint64 item) {
    if (next == kept.size()) {
      kept.push_back(item);
      same = false;
    } else if (kept[next] != item) {
      kept[next] = item;
      same = false;
    }
    next++;
  }
  // Drops what the last layer had beyond this one's items.
  bool Finish() {
    if (next != kept.size()) {
      kept.resize(next);
      same = false;
    }
    return same;
  }
};

bool SameShape(const SDL_Surface* a, const SDL_Surface* b) {
  return a->w == b->w && a->h == b->h && SamePixelFormat(a->format, b->format);
}

}  // namespace

void CLevelMap::DrawOverBackdrop(SDL_Surface* backdrop, SDL_Surface* target) {
  // The still parts must all come before the moving ones, and the backdrop
  // must cover the whole target, or the layer could not stand in for them.
  int stillCount = 0;
  while (stillCount < count && IsStill(*parts[stillCount])) stillCount++;
  bool usable = target && backdrop && backdrop->w >= target->w && backdrop->h >= target->h;
  for (int i = stillCount; i < count && usable; i++) usable = !IsStill(*parts[i]);
  if (!usable || !DrawingShortcuts) {
    CopySurface(backdrop, target, 0, 0);
    DrawAll(target);
    return;
  }

  CStillKeys keys{stillKeys};
  keys.Check((Uint64)(uintptr_t)backdrop);
  keys.Check(GraphicsGeneration);
  keys.Check((Uint64)stillCount);
  for (int i = 0; i < stillCount; i++) {
    const CWorldPart& part = *parts[i];
    keys.Check((Uint64)(uintptr_t)(part.image ? *part.image : nullptr));
    keys.Check((Uint64)(Uint32)part.pixelX << 32 | (Uint32)part.pixelY);
    keys.Check((Uint64)(Uint32)part.frame << 32 | (Uint32)part.type << 1 | part.selected);
  }
  const bool unchanged = keys.Finish();
  if (stillLayer && !SameShape(stillLayer, target)) {
    SDL_FreeSurface(stillLayer);
    stillLayer = nullptr;
  }
  if (!stillLayer || !unchanged) {
    if (!stillLayer) {
      const SDL_PixelFormat* format = target->format;
      stillLayer = SDL_CreateRGBSurface(SDL_SWSURFACE, target->w, target->h, format->BitsPerPixel,
                                        format->Rmask, format->Gmask, format->Bmask, format->Amask);
      if (!stillLayer) {
        CopySurface(backdrop, target, 0, 0);
        DrawAll(target);
        return;
      }
      SDL_SetAlpha(stillLayer, 0, SDL_ALPHA_OPAQUE);  // copied as it is, never blended
    }
    CopySurface(backdrop, stillLayer, 0, 0);
    for (int i = 0; i < stillCount; i++) parts[i]->Draw(stillLayer);
  }
  CopySurface(stillLayer, target, 0, 0);
  for (int i = stillCount; i < count; i++) parts[i]->Draw(target);
}
