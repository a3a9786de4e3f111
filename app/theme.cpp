#include "app/theme.h"

#include "app/globals.h"

const char DefaultThemeText[] =
    "[TextColor]\nR=127\nG=82\nB=33\n"
    "[MenuBoxColor]\nR=187\nG=164\nB=134\nA=255\n"
    "[MenuBoxBorderColor]\nR=153\nG=123\nB=87\nA=255\n";

namespace {

Uint8 Low8(int value) { return (Uint8)(value & 0xFF); }

}  // namespace

void SetDefaultTheme() {
  TextColor = {127, 82, 33, 0};
  const Uint8 box[4] = {187, 164, 134, 255};
  const Uint8 border[4] = {153, 123, 87, 255};
  for (int i = 0; i < 4; i++) {
    MenuBoxColor[i] = box[i];
    MenuBoxBorderColor[i] = border[i];
  }
}

// The scan stops at the first text that does not match; a colour whose
// section was not read whole keeps the values the scan did not reach as
// they were (the defaults).
void ReadTheme(FILE* file) {
  int r = TextColor.r, g = TextColor.g, b = TextColor.b;
  int read = fscanf(file, "[TextColor]\nR=%d\nG=%d\nB=%d\n", &r, &g, &b);
  TextColor.r = Low8(r);
  TextColor.g = Low8(g);
  TextColor.b = Low8(b);
  if (read != 3) return;

  Uint8* colours[2] = {MenuBoxColor, MenuBoxBorderColor};
  const char* formats[2] = {"[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n",
                            "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n"};
  for (int c = 0; c < 2; c++) {
    int v[4] = {colours[c][0], colours[c][1], colours[c][2], colours[c][3]};
    read = fscanf(file, formats[c], &v[0], &v[1], &v[2], &v[3]);
    for (int i = 0; i < 4; i++) colours[c][i] = Low8(v[i]);
    if (read != 4) return;
  }
}
