// Small helpers shared by the world tests: building maps from lists of
// pieces, playing moves the way the game screen does, and sprite sheets whose
// pixels say which kind and frame was drawn.
#ifndef PUSHWRIGHT_TESTS_WORLD_WORLD_TEST_SUPPORT_H
#define PUSHWRIGHT_TESTS_WORLD_WORLD_TEST_SUPPORT_H

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "world/level_map.h"
#include "world/world_part.h"

namespace worldtest {

struct Piece {
  int type, x, y;
  bool operator==(const Piece& other) const {
    return type == other.type && x == other.x && y == other.y;
  }
};
void PrintTo(const Piece& piece, std::ostream* out);

// Names a parameterised test after the `name` of its case.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Adds a part for every piece, in the order given.
void Fill(CLevelMap& map, const std::vector<Piece>& pieces);
// What the map holds, in map order.
std::vector<Piece> Contents(const CLevelMap& map);
// The index-th part of a kind in map order, or null.
CWorldPart* Find(const CLevelMap& map, int type, int index = 0);
CPlayer* PlayerOf(const CLevelMap& map);
void Steps(CLevelMap& map, int frames);

// One d-pad press in the game ('L', 'R', 'U', 'D'): record the histories when
// the way is free, ask the player to move, then run the frames until it
// stands still again. True when the player moved.
bool PlayMove(CLevelMap& map, char direction);
void PlayMoves(CLevelMap& map, const std::string& directions);
// The cell one step from (x, y) in a direction.
void Neighbour(char direction, int& x, int& y);

// 16-bit surfaces in the layout the game draws on.
SDL_Surface* NewSurface(int width, int height);
Uint16 PixelAt(SDL_Surface* surface, int x, int y);

// Sheet pixels encode (kind << 8) | frame; the top-left pixel of every frame of
// every kind but the floor is the colour key, so the parts below show there.
const Uint16 Transparent = 0xF81F;
inline Uint16 SheetPixel(int type, int frame) { return (Uint16)(type << 8 | frame); }

// Installs such sheets in the image globals for the life of the object.
class Sheets {
 public:
  Sheets();
  ~Sheets();
  Sheets(const Sheets&) = delete;
  Sheets& operator=(const Sheets&) = delete;
};

}  // namespace worldtest

#endif
