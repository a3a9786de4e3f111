/*
 * Builds maps from lists of pieces, plays keeper moves on them and makes the surfaces and sheets
 * that drawing tests need. A direction letter becomes a step through DirectionOfLetter, both for
 * PlayMove, which hands it to MoveKeeper and then runs frames, and for Neighbour, which only
 * computes a cell. Sheets works on the shared image globals, so one object must be alive while
 * parts are drawn and two must not overlap.
 */
#include "tests/world/world_test_support.h"

#include "app/globals.h"
#include "world/moves.h"

namespace worldtest {

void PrintTo(const Piece& piece, std::ostream* out) {
  *out << "{type " << piece.type << " at " << piece.x << "," << piece.y << "}";
}

void Fill(CLevelMap& map, const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) map.Add(CreatePart(piece.type, piece.x, piece.y));
}

std::vector<Piece> Contents(const CLevelMap& map) {
  std::vector<Piece> pieces;
  for (int i = 0; i < map.count; i++)
    pieces.push_back({map.parts[i]->type, map.parts[i]->gridX, map.parts[i]->gridY});
  return pieces;
}

CWorldPart* Find(const CLevelMap& map, int type, int index) {
  // The index counts down only on parts of the right kind, because the type is tested first: index
  // 1 passes over one match and returns the second.
  for (int i = 0; i < map.count; i++)
    if (map.parts[i]->type == type && index-- == 0) return map.parts[i];
  return nullptr;
}

CPlayer* PlayerOf(const CLevelMap& map) { return static_cast<CPlayer*>(Find(map, PartPlayer)); }

void Steps(CLevelMap& map, int frames) {
  for (int i = 0; i < frames; i++) map.StepAll();
}

void Neighbour(char direction, int& x, int& y) {
  int d = DirectionOfLetter(direction);
  if (d < 0) return;
  x += MoveSteps[d].dx;
  y += MoveSteps[d].dy;
}

bool PlayMove(CLevelMap& map, char direction) {
  CPlayer* player = PlayerOf(map);
  // The map must hold a keeper and the letter must be a known direction, since neither is checked
  // here.
  bool moved = MoveKeeper(map, *player, (MoveDirection)DirectionOfLetter(direction)).moved;
  // A blocked press runs no frames. The limit of 100, far above the eight a move needs, keeps a
  // keeper that never arrives from hanging the test.
  for (int frame = 0; frame < 100 && player->moving; frame++) map.StepAll();
  return moved;
}

void PlayMoves(CLevelMap& map, const std::string& directions) {
  for (char direction : directions) PlayMove(map, direction);
}

SDL_Surface* NewSurface(int width, int height) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

Uint16 PixelAt(SDL_Surface* surface, int x, int y) {
  // The pitch is in bytes and is halved to count 16-bit pixels.
  return static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x];
}

namespace {

struct SheetSlot {
  SDL_Surface** image;
  int type;
  int frames;
};

const SheetSlot SheetSlots[] = {
    {&PlayerImage, PartPlayer, 16}, {&BoxImage, PartBox, 2},     {&WallImage, PartWall, 1},
    {&SpotImage, PartSpot, 1},      {&EmptyImage, PartEmpty, 1}, {&FloorImage, PartFloor, 1},
};

SDL_Surface* NewSheet(int type, int frames) {
  SDL_Surface* sheet = NewSurface(CellSize * frames, CellSize);
  for (int frame = 0; frame < frames; frame++) {
    SDL_Rect cell = {(Sint16)(CellSize * frame), 0, CellSize, CellSize};
    SDL_FillRect(sheet, &cell, SheetPixel(type, frame));
    if (type != PartFloor) static_cast<Uint16*>(sheet->pixels)[CellSize * frame] = Transparent;
  }
  // The key is set after the pixels are written, since a run-length encoded surface has to be
  // locked before its pixels are touched.
  SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, Transparent);
  return sheet;
}

}  // namespace

Sheets::Sheets() {
  for (const SheetSlot& slot : SheetSlots) *slot.image = NewSheet(slot.type, slot.frames);
}

Sheets::~Sheets() {
  for (const SheetSlot& slot : SheetSlots) {
    SDL_FreeSurface(*slot.image);
    *slot.image = nullptr;
  }
}

}  // namespace worldtest
