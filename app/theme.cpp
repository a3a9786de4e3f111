#include "app/theme.h"

#include <string>

#include "app/globals.h"

namespace {

// Each section of colors.txt is read with its format and written with it.
const char TextSection[] = "[TextColor]\nR=%d\nG=%d\nB=%d\n";
const char* const BoxSections[2] = {"[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n",
                                    "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n"};

Uint8 Low8(int value) { return (Uint8)(value & 0xFF); }

std::string FormatDefaultTheme() {
  char text[256];
  int length = snprintf(text, sizeof text, TextSection, DefaultTextColor.r, DefaultTextColor.g, DefaultTextColor.b);
  const Uint8* colours[2] = {DefaultMenuBoxColor, DefaultMenuBoxBorderColor};
  for (int c = 0; c < 2; c++)
    length += snprintf(text + length, sizeof text - length, BoxSections[c], colours[c][0], colours[c][1],
                       colours[c][2], colours[c][3]);
  return text;
}

const std::string DefaultTheme = FormatDefaultTheme();

}  // namespace

const char* const DefaultThemeText = DefaultTheme.c_str();

// The scan stops at the first text that does not match; a colour whose
// section was not read whole keeps the values the scan did not reach as
// they were (the defaults).
void ReadTheme(FILE* file) {
  int r = TextColor.r, g = TextColor.g, b = TextColor.b;
  int read = fscanf(file, TextSection, &r, &g, &b);
  TextColor.r = Low8(r);
  TextColor.g = Low8(g);
  TextColor.b = Low8(b);
  if (read != 3) return;

  Uint8* colours[2] = {MenuBoxColor, MenuBoxBorderColor};
  for (int c = 0; c < 2; c++) {
    int v[4] = {colours[c][0], colours[c][1], colours[c][2], colours[c][3]};
    read = fscanf(file, BoxSections[c], &v[0], &v[1], &v[2], &v[3]);
    for (int i = 0; i < 4; i++) colours[c][i] = Low8(v[i]);
    if (read != 4) return;
  }
}
