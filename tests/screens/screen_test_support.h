// Shared pieces of the screen tests: the game started headless in a scratch
// directory, packs built from levels in the text notation, sounds that can be
// watched, and frames compared with pictures the test composes itself.
#ifndef PUSHWRIGHT_TESTS_SCREENS_SCREEN_TEST_SUPPORT_H
#define PUSHWRIGHT_TESTS_SCREENS_SCREEN_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace screentest {

using Level = std::vector<std::string>;  // rows of the text notation

// Level file bytes: '#' wall, ' ' floor, '.' spot, '$' box, '*' box on a
// spot, '@' player, '+' player on a spot, '-' nothing. Column x of row y is
// cell (x, y); every cell but a wall or '-' gets a floor.
std::string LevelBytes(const Level& rows);

// Plain images in ./graphics where the game's art is not staged.
void EnsureGraphics(const harness::ScratchDir& dir);

// The game started headless with the staged game files; packs made by a test
// are picked up with UsePacks().
class ScreenTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A pack directory with these levels as level1.lev, level2.lev, ...
  void MakePack(const std::string& name, const std::vector<Level>& levels);
  // Scans the packs again and selects the named one (directory name).
  void UsePacks(const std::string& selected);
  // Selected pack, counted levels and the progress, as the title screen does on play.
  void StartPlaying(int unlocked);

  harness::ScratchDir dir{harness::ScratchDir::GameFiles};
};

// Replaces the menu, select and stage-end sounds with long silent ones, so a
// test can tell which of them is playing. Needs the audio device.
void InstallWatchedSounds();
// Channels now playing the chunk.
int Playing(Mix_Chunk* chunk);

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface CopySurface(SDL_Surface* source);
// A 320x240 image of one colour saved as a PNG file.
void WritePlainImage(const std::string& path, SDL_Color color);
// Pixels where the frame differs from what draw composes in FrameSurface;
// FrameSurface is left as draw made it (the next pass redraws all of it).
int DifferenceFromReference(const std::function<void()>& draw);
// Whether any pixel of the rectangle differs from the same pixel of the surface.
bool DiffersIn(SDL_Surface* frame, SDL_Surface* backdrop, int x, int y, int w, int h);

struct Cell {
  int x, y;
  bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};
// The cells of the parts of that kind in WorldMap, in map order.
std::vector<Cell> CellsOf(int type);
void PrintTo(const Cell& cell, std::ostream* out);

}  // namespace screentest

#endif
