#include "app/graphics.h"

#include <SDL_image.h>

#include "app/globals.h"
#include "app/level_packs.h"
#include "app/theme.h"
#include "app/regular_file.h"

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

SDL_Surface* ReadImage(const char* path) {
  SDL_RWops* source = OpenRegularFileRW(path);
  return source ? IMG_Load_RW(source, 1) : nullptr;
}

SDL_Surface* LoadImage(const ImageFile& file) {
  char path[256];
  PackFilePath(path, sizeof path, file.name);
  SDL_Surface* loaded = ReadImage(path);
  // A pack image that is missing, or there but not an image (a damaged file,
  // a directory of that name, a pipe), gives way to the default.
  if (!loaded) {
    snprintf(path, sizeof path, "./graphics/%s", file.name);
    loaded = ReadImage(path);
  }
  if (!loaded) return nullptr;  // neither place has it: nothing is drawn for it
  if (file.colourKey)
    SDL_SetColorKey(loaded, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(loaded->format, 255, 0, 255));
  SDL_Surface* converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  return converted;
}

}  // namespace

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
  FILE* theme = OpenRegularFile(path);
  SetDefaultTheme();
  if (theme) {
    ReadTheme(theme);
    fclose(theme);
  }
}
