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

// The three sections are scanned one after the other on the same file, each
// from where the last scan stopped, whether or not it matched whole: a
// section that fails does not stop the later ones. The values a scan did not
// reach keep what they were (the defaults).
void ReadTheme(FILE* file) {
  int r = TextColor.r, g = TextColor.g, b = TextColor.b;
  if (fscanf(file, TextSection, &r, &g, &b) == EOF) return;  // nothing left to read
  TextColor.r = Low8(r);
  TextColor.g = Low8(g);
  TextColor.b = Low8(b);

  Uint8* colours[2] = {MenuBoxColor, MenuBoxBorderColor};
  for (int c = 0; c < 2; c++) {
    int v[4] = {colours[c][0], colours[c][1], colours[c][2], colours[c][3]};
    if (fscanf(file, BoxSections[c], &v[0], &v[1], &v[2], &v[3]) == EOF) return;
    for (int i = 0; i < 4; i++) colours[c][i] = Low8(v[i]);
  }
}
