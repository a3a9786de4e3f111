// Drawing a level over its backdrop with the parts that never move composed
// once: on a full level most of a frame's blits are its floors and walls.
#include "app/globals.h"
#include "world/level_map.h"

namespace {

bool IsStill(const CWorldPart& part) {
  return part.type == PartFloor || part.type == PartSpot || part.type == PartWall;
}

// FNV-1a over what decides the pixels of the still layer.
struct CSignature {
  Uint32 value = 2166136261u;
  void Add(Uint64 item) {
    for (int i = 0; i < 8; i++) {
      value ^= (Uint8)(item >> (8 * i));
      value *= 16777619u;
    }
  }
};

bool SameFormat(const SDL_Surface* a, const SDL_Surface* b) {
  const SDL_PixelFormat* f = a->format;
  const SDL_PixelFormat* g = b->format;
  return a->w == b->w && a->h == b->h && f->BitsPerPixel == g->BitsPerPixel && f->Rmask == g->Rmask &&
         f->Gmask == g->Gmask && f->Bmask == g->Bmask && f->Amask == g->Amask;
}

}  // namespace

void CLevelMap::DrawOverBackdrop(SDL_Surface* backdrop, SDL_Surface* target) {
  // The still parts must all come before the moving ones, and the backdrop
  // must cover the whole target, or the layer could not stand in for them.
  int stillCount = 0;
  while (stillCount < count && IsStill(*parts[stillCount])) stillCount++;
  bool usable = target && backdrop && backdrop->w >= target->w && backdrop->h >= target->h;
  for (int i = stillCount; i < count && usable; i++) usable = !IsStill(*parts[i]);
  if (!usable) {
    SDL_BlitSurface(backdrop, nullptr, target, nullptr);
    DrawAll(target);
    return;
  }

  CSignature signature;
  signature.Add((Uint64)(uintptr_t)backdrop);
  signature.Add(GraphicsGeneration);
  signature.Add((Uint64)stillCount);
  for (int i = 0; i < stillCount; i++) {
    const CWorldPart& part = *parts[i];
    signature.Add((Uint64)(uintptr_t)(part.image ? *part.image : nullptr));
    signature.Add((Uint64)(Uint32)part.pixelX << 32 | (Uint32)part.pixelY);
    signature.Add((Uint64)(Uint32)part.frame << 32 | (Uint32)part.type << 1 | part.selected);
  }
  if (stillLayer && !SameFormat(stillLayer, target)) {
    SDL_FreeSurface(stillLayer);
    stillLayer = nullptr;
  }
  if (!stillLayer || signature.value != stillSignature) {
    if (!stillLayer) {
      const SDL_PixelFormat* format = target->format;
      stillLayer = SDL_CreateRGBSurface(SDL_SWSURFACE, target->w, target->h, format->BitsPerPixel,
                                        format->Rmask, format->Gmask, format->Bmask, format->Amask);
      if (!stillLayer) {
        SDL_BlitSurface(backdrop, nullptr, target, nullptr);
        DrawAll(target);
        return;
      }
      SDL_SetAlpha(stillLayer, 0, SDL_ALPHA_OPAQUE);  // copied as it is, never blended
    }
    SDL_BlitSurface(backdrop, nullptr, stillLayer, nullptr);
    for (int i = 0; i < stillCount; i++) parts[i]->Draw(stillLayer);
    stillSignature = signature.value;
  }
  SDL_BlitSurface(stillLayer, nullptr, target, nullptr);
  for (int i = stillCount; i < count; i++) parts[i]->Draw(target);
}
