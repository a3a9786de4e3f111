// Lines of text, the centre panel and the status strip, drawn in the theme colours.
#ifndef PUSHWRIGHT_UI_TEXT_H
#define PUSHWRIGHT_UI_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "ui/text_limits.h"

// The centre panel's outer rectangle, corners included.
const int PanelLeft = 60;
const int PanelTop = 80;
const int PanelRight = 260;
const int PanelBottom = 160;
// The status strip's lowest row.
const int StatusBarBottom = 13;

// Where the texts inside the centre panel start (boxes, credits, prompts).
const int PanelTextX = 65;
const int PanelTextY = 85;
const int PanelLineGap = 2;

// Draws the first length characters of text as a column of lines from (x, y),
// one line every line skip + lineGap pixels. A newline ends a line; so does a
// 256th character, which is dropped. Text after the 100th line is ignored.
void DrawTextLines(SDL_Surface* target, TTF_Font* font, const char* text, int length, int x, int y,
                   int lineGap, SDL_Color color);
// DrawTextLines of a whole NUL-terminated text onto FrameSurface in TextColor.
void DrawFrameText(TTF_Font* font, const char* text, int x, int y, int lineGap);
// The centre panel with its two-pixel border.
void DrawDialogPanel();
// The strip along the top edge from x = left to the right edge, outlined on
// three sides.
void DrawStatusBar(int left);

#endif
