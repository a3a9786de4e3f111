/*
 * Turns text drawings of levels into level files, starts the game headless on them and measures
 * what a screen then draws or plays. A test calls MakePack, then UsePacks to scan, select and load
 * graphics, then StartPlaying, which counts the levels and so needs the selection made before.
 * Several paths are relative, so the scratch directory has to be the working directory. The
 * helpers and the screens meet in the game's globals, such as FrameSurface and WorldMap.
 */
#include "tests/screens/screen_test_support.h"

#include <ostream>

#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/progress.h"

namespace screentest {

// Three bytes go out for a part, row by row, with the floor of a cell ahead of what stands on it.
// A '*' at (3, 1) gives floor, spot and box, nine bytes in all; a '-' gives none.
std::string LevelBytes(const Level& rows) {
  std::string bytes;
  auto add = [&](int type, int x, int y) {
    bytes += (char)type;
    bytes += (char)x;
    bytes += (char)y;
  };
  for (int y = 0; y < (int)rows.size(); y++) {
    for (int x = 0; x < (int)rows[y].size(); x++) {
      char c = rows[y][x];
      if (c == '#') add(PartWall, x, y);
      if (c == '#' || c == '-') continue;
      add(PartFloor, x, y);
      if (c == '.' || c == '*' || c == '+') add(PartSpot, x, y);
      if (c == '$' || c == '*') add(PartBox, x, y);
      if (c == '@' || c == '+') add(PartPlayer, x, y);
    }
  }
  return bytes;
}

namespace {

// Sprite strips of one colour per kind, with a keyed corner so that the parts
// below show through, for a game directory whose art is not staged.
void WriteStrip(const std::string& path, int frames, SDL_Color color) {
  Surface strip(SDL_CreateRGBSurface(SDL_SWSURFACE, 16 * frames, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0));
  for (int frame = 0; frame < frames; frame++) {
    SDL_Rect cell = {(Sint16)(16 * frame), 0, 16, 16};
    // The blue value tells the frames apart. The player's 16 frames run from 100 to 220, which
    // still fits the byte.
    Uint8 shade = (Uint8)(color.b + 8 * frame);
    SDL_FillRect(strip.get(), &cell, SDL_MapRGB(strip->format, color.r, color.g, shade));
    SDL_Rect corner = {(Sint16)(16 * frame), 0, 2, 2};
    SDL_FillRect(strip.get(), &corner, SDL_MapRGB(strip->format, 255, 0, 255));
  }
  ASSERT_TRUE(harness::SavePng(strip.get(), path));
}

}  // namespace

void EnsureGraphics(const harness::ScratchDir& dir) {
  // The directory alone decides: single images absent from an existing one are not filled in.
  if (dir.Exists("graphics")) return;
  dir.MakeDir("graphics");
  WritePlainImage("graphics/titlescreen.png", {90, 60, 30, 0});
  WritePlainImage("graphics/background.png", {30, 60, 90, 0});
  WriteStrip("graphics/floor.png", 1, {100, 100, 100, 0});
  WriteStrip("graphics/wall.png", 1, {160, 40, 40, 0});
  WriteStrip("graphics/box.png", 2, {200, 160, 40, 0});
  WriteStrip("graphics/spot.png", 1, {40, 160, 40, 0});
  WriteStrip("graphics/player.png", 16, {40, 40, 100, 0});
  WriteStrip("graphics/empty.png", 1, {20, 20, 20, 0});
}

void ScreenTest::SetUp() {
  EnsureGraphics(dir);
  ASSERT_TRUE(harness::StartHeadless(true));
}

void ScreenTest::TearDown() { harness::ShutDownHeadless(); }

void ScreenTest::MakePack(const std::string& name, const std::vector<Level>& levels) {
  dir.MakeDir("levelpacks");
  dir.MakeDir("levelpacks/" + name);
  for (size_t i = 0; i < levels.size(); i++)
    dir.WriteFile("levelpacks/" + name + "/level" + std::to_string(i + 1) + ".lev", LevelBytes(levels[i]));
}

void ScreenTest::UsePacks(const std::string& selected) {
  ScanLevelPacks();
  char name[PackNameSize];
  // Selection goes by the display form, so Test_Pack is looked up as Test Pack, cut to 20
  // characters.
  snprintf(name, sizeof name, "%.20s", selected.c_str());
  UnderscoresToSpaces(name);
  SelectPackNamed(name);  // or else the first pack, as the scan left it
  LoadGraphics();
}

void ScreenTest::StartPlaying(int unlocked) {
  CountLevels();
  UnlockedLevel = unlocked;
  SelectedLevel = unlocked;
  EditorMode = false;
}

namespace {

const int SilentBytes = 22050 * 4 * 20;  // 20 seconds of 16-bit stereo
// Mix_QuickLoad_RAW does not copy its samples, so this buffer has to outlive the chunks made from
// it.
std::vector<Uint8> Silence(SilentBytes, 0);

// The chunks share one buffer but are separate objects, so Playing can tell them apart by address.
void Watch(Mix_Chunk*& chunk) {
  if (chunk) Mix_FreeChunk(chunk);
  chunk = Mix_QuickLoad_RAW(Silence.data(), (Uint32)Silence.size());
}

}  // namespace

void InstallWatchedSounds() {
  ASSERT_TRUE(SoundEnabled);
  Watch(SoundMenu);
  Watch(SoundSelect);
  Watch(SoundStageEnd);
}

int Playing(Mix_Chunk* chunk) {
  int playing = 0;
  // An argument of -1 only asks for the number of channels. A channel remembers its last chunk
  // after falling silent, hence the Mix_Playing test below.
  int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; channel++)
    if (chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) playing++;
  return playing;
}

Surface CopySurface(SDL_Surface* source) {
  return Surface(SDL_ConvertSurface(source, source->format, SDL_SWSURFACE));
}

void WritePlainImage(const std::string& path, SDL_Color color) {
  Surface image(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0));
  SDL_FillRect(image.get(), nullptr, SDL_MapRGB(image->format, color.r, color.g, color.b));
  ASSERT_TRUE(harness::SavePng(image.get(), path));
}

bool DiffersIn(SDL_Surface* frame, SDL_Surface* backdrop, int x, int y, int w, int h) {
  for (int row = y; row < y + h; row++)
    for (int column = x; column < x + w; column++)
      if (!harness::SameColor(harness::PixelAt(frame, column, row), harness::PixelAt(backdrop, column, row), 0))
        return true;
  return false;
}

int DifferenceFromReference(const std::function<void()>& draw) {
  // The copy has to come first because draw paints over the same FrameSurface.
  Surface shown = CopySurface(FrameSurface);
  draw();
  int differing = 0;
  for (int y = 0; y < FrameSurface->h; y++)
    for (int x = 0; x < FrameSurface->w; x++)
      if (!harness::SameColor(harness::PixelAt(shown.get(), x, y), harness::PixelAt(FrameSurface, x, y), 0))
        differing++;
  return differing;
}

std::vector<Cell> CellsOf(int type) {
  std::vector<Cell> cells;
  for (int i = 0; i < WorldMap.count; i++)
    if (WorldMap.parts[i]->type == type) cells.push_back({WorldMap.parts[i]->gridX, WorldMap.parts[i]->gridY});
  return cells;
}

void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }

}  // namespace screentest
