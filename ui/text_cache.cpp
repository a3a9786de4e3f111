/*
 * Keeps up to 64 rendered lines so that drawing the same text again needs no new rendering.
 * RenderLine looks for a slot with the same font, colour and text, and on a miss renders the line
 * into a free slot or the one unused for longest. A kept surface is valid only until a later miss
 * reuses its slot or ClearTextCache runs, so it has to be blitted before then.
 */
#include "ui/text_cache.h"

#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "ui/text_limits.h"

namespace {

const int CachedLines = 64;

struct CachedLine {
  TTF_Font* font;
  Uint32 color;
  char text[MaxLineLength + 1];
  SDL_Surface* rendered;  // null in a free slot
  Uint32 lastUse;
};

CachedLine Lines[CachedLines];
Uint32 UseClock = 0;

// Only fonts that stay open until ClearTextCache: a font closed elsewhere
// could be followed by another at the same address.
bool IsGameFont(const TTF_Font* font) {
  return font && (font == FontSmall || font == FontLarge || font == FontMenu);
}

Uint32 Packed(SDL_Color color) {
  return (Uint32)color.r << 16 | (Uint32)color.g << 8 | color.b;
}

}  // namespace

SDL_Surface* RenderLine(TTF_Font* font, const char* line, SDL_Color color, SDL_Surface** toFree) {
  *toFree = nullptr;
  if (!DrawingShortcuts || !IsGameFont(font) || strlen(line) > MaxLineLength) {
    *toFree = TTF_RenderText_Blended(font, line, color);
    return *toFree;
  }
  const Uint32 packed = Packed(color);
  CachedLine* oldest = &Lines[0];
  UseClock++;
  for (CachedLine& cached : Lines) {
    if (cached.rendered && cached.font == font && cached.color == packed &&
        strcmp(cached.text, line) == 0) {
      cached.lastUse = UseClock;
      return cached.rendered;
    }
    // A free slot beats any used one; among used slots the smallest lastUse wins.
    if (!cached.rendered || (oldest->rendered && cached.lastUse < oldest->lastUse)) oldest = &cached;
  }
  SDL_Surface* rendered = TTF_RenderText_Blended(font, line, color);
  // Returning before the old surface is freed keeps its slot intact when rendering fails.
  if (!rendered) return nullptr;
  if (oldest->rendered) SDL_FreeSurface(oldest->rendered);
  oldest->font = font;
  oldest->color = packed;
  snprintf(oldest->text, sizeof oldest->text, "%s", line);
  oldest->rendered = rendered;
  oldest->lastUse = UseClock;
  return rendered;
}

void ClearTextCache() {
  for (CachedLine& cached : Lines) {
    if (cached.rendered) SDL_FreeSurface(cached.rendered);
    cached.rendered = nullptr;
  }
}
