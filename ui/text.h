// Lines of text, the centre panel and the status strip, drawn in the theme colours.
#ifndef PUSHWRIGHT_UI_TEXT_H
#define PUSHWRIGHT_UI_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

const int MaxTextLines = 100;
const int MaxLineLength = 255;

void DrawTextLines(SDL_Surface* target, TTF_Font* font, const char* text, int length, int x, int y,
                   int lineGap, SDL_Color color);
void DrawDialogPanel();
void DrawStatusBar(int left);

#endif
