#include "ui/text.h"

#include <SDL_gfxPrimitives.h>

#include <cstring>

#include "app/globals.h"
#include "ui/text_cache.h"

namespace {

// The most characters a text can use up: every line and its break.
const size_t MaxTextCharacters = (size_t)MaxTextLines * (MaxLineLength + 1);

// A line that starts below or right of the target cannot show; skipping it
// also keeps its position within the range of an SDL rectangle.
bool CanShow(const SDL_Surface* target, int x, int top) {
  return x < target->w && top < target->h && x >= -32768 && top >= -32768;
}

// A line that renders to nothing (zero width, or a failure) draws nothing;
// the caller still counts its place in the column.
void DrawLine(SDL_Surface* target, TTF_Font* font, const char* line, int x, int top,
              SDL_Color color) {
  if (line[0] == '\0' || !CanShow(target, x, top)) return;
  SDL_Surface* toFree;
  SDL_Surface* rendered = RenderLine(font, line, color, &toFree);
  if (!rendered) return;
  SDL_Rect dst = {(Sint16)x, (Sint16)top, (Uint16)rendered->w, (Uint16)rendered->h};
  SDL_BlitSurface(rendered, nullptr, target, &dst);
  SDL_FreeSurface(toFree);
}

void FillBox(int x1, int y1, int x2, int y2) {
  boxRGBA(FrameSurface, (Sint16)x1, (Sint16)y1, (Sint16)x2, (Sint16)y2, MenuBoxColor[0],
          MenuBoxColor[1], MenuBoxColor[2], MenuBoxColor[3]);
}

void OutlineBox(int x1, int y1, int x2, int y2) {
  rectangleRGBA(FrameSurface, (Sint16)x1, (Sint16)y1, (Sint16)x2, (Sint16)y2, MenuBoxBorderColor[0],
                MenuBoxBorderColor[1], MenuBoxBorderColor[2], MenuBoxBorderColor[3]);
}

}  // namespace

void DrawTextLines(SDL_Surface* target, TTF_Font* font, const char* text, int length, int x, int y,
                   int lineGap, SDL_Color color) {
  if (!target || !font || !text) return;
  const int pitch = TTF_FontLineSkip(font) + lineGap;
  char line[MaxLineLength + 1];
  int column = 0;
  int row = 0;
  // Never reads past the terminator, whatever length says.
  for (int i = 0; i < length && text[i] != '\0' && row < MaxTextLines; i++) {
    if (text[i] == '\n' || column == MaxLineLength) {
      // The breaking character is dropped, a full line's overflow like a newline.
      line[column] = '\0';
      DrawLine(target, font, line, x, y + row * pitch, color);
      row++;
      column = 0;
      continue;
    }
    line[column++] = text[i];
  }
  if (row == MaxTextLines) return;
  line[column] = '\0';
  DrawLine(target, font, line, x, y + row * pitch, color);
}

void DrawFrameText(TTF_Font* font, const char* text, int x, int y, int lineGap) {
  if (!text) return;
  DrawTextLines(FrameSurface, font, text, (int)strnlen(text, MaxTextCharacters), x, y, lineGap,
                TextColor);
}

void DrawDialogPanel() {
  if (!FrameSurface) return;
  FillBox(PanelLeft, PanelTop, PanelRight, PanelBottom);
  OutlineBox(PanelLeft, PanelTop, PanelRight, PanelBottom);
  OutlineBox(PanelLeft + 1, PanelTop + 1, PanelRight - 1, PanelBottom - 1);
}

void DrawStatusBar(int left) {
  if (!FrameSurface) return;
  FillBox(left, 0, ScreenWidth - 1, StatusBarBottom);
  // The top edge lies one row above the frame: only three sides show.
  OutlineBox(left, -1, ScreenWidth - 1, StatusBarBottom);
}
