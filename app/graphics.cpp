#include "app/graphics.h"

#include <SDL_image.h>

#include "app/globals.h"
#include "app/level_packs.h"

const char DefaultThemeText[] =
    "[TextColor]\nR=127\nG=82\nB=33\n"
    "[MenuBoxColor]\nR=187\nG=164\nB=134\nA=255\n"
    "[MenuBoxBorderColor]\nR=153\nG=123\nB=87\nA=255\n";

namespace {

struct ImageFile {
  SDL_Surface** image;
  const char* name;
  bool colourKey;
};

// Loading order: the pieces, then the two backdrops.
const ImageFile ImageFiles[] = {
    {&FloorImage, "floor.png", true},       {&WallImage, "wall.png", true},
    {&BoxImage, "box.png", true},           {&SpotImage, "spot.png", true},
    {&PlayerImage, "player.png", true},     {&EmptyImage, "empty.png", true},
    {&BackgroundImage, "background.png", false}, {&TitleImage, "titlescreen.png", false},
};

SDL_Surface* LoadImage(const ImageFile& file) {
  char path[256];
  PackFilePath(path, sizeof path, file.name);
  if (!FileExists(path)) snprintf(path, sizeof path, "./graphics/%s", file.name);
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return nullptr;  // neither place has it: nothing is drawn for it
  if (file.colourKey)
    SDL_SetColorKey(loaded, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(loaded->format, 255, 0, 255));
  SDL_Surface* converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  return converted;
}

Uint8 Low8(int value) { return (Uint8)(value & 0xFF); }

}  // namespace

bool FileExists(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  fclose(file);
  return true;
}

void FreeGraphics() {
  GraphicsGeneration++;
  for (const ImageFile& file : ImageFiles) {
    if (*file.image) SDL_FreeSurface(*file.image);
    *file.image = nullptr;
  }
}

void LoadGraphics() {
  FreeGraphics();
  for (const ImageFile& file : ImageFiles) *file.image = LoadImage(file);

  char path[256];
  PackFilePath(path, sizeof path, "colors.txt");
  FILE* theme = fopen(path, "rt");
  SetDefaultTheme();
  if (theme) {
    ReadTheme(theme);
    fclose(theme);
  }
}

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
