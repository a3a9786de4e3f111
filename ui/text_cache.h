// Lines of text rendered once and kept. The menus, status bars and boxes draw
// the same few lines every frame, and rendering a line costs many times more
// than blitting what it rendered to.
#ifndef PUSHWRIGHT_UI_TEXT_CACHE_H
#define PUSHWRIGHT_UI_TEXT_CACHE_H

#include <SDL.h>
#include <SDL_ttf.h>

// The line as TTF_RenderText_Blended renders it, or null where that fails.
// Lines in the game's own fonts are kept (the cache owns them: never free
// one); any other font's line is rendered afresh into *toFree, which the
// caller frees.
SDL_Surface* RenderLine(TTF_Font* font, const char* line, SDL_Color color, SDL_Surface** toFree);
// Frees every kept line; called before the game's fonts close.
void ClearTextCache();

#endif
