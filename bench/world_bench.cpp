// Speed of the world model on a full map: one frame of stepping and drawing,
// the keeper's longest rule query, loading a level and recording a move
// into a full history.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "world/level_map.h"
#include "world/move_history.h"
#include "world/world_part.h"

namespace {

SDL_Surface* NewSurface(int width, int height) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// Sheets of the game's sizes, keyed like the game's: magenta corners show
// the parts below.
class Sheets {
 public:
  Sheets() {
    for (int kind = 0; kind < 6; kind++) {
      SDL_Surface* sheet = NewSurface(CellSize * Slots[kind].frames, CellSize);
      SDL_FillRect(sheet, nullptr, (Uint16)(0x1111 * (kind + 1)));
      Uint16 key = (Uint16)SDL_MapRGB(sheet->format, 255, 0, 255);
      for (int frame = 0; frame < Slots[kind].frames; frame++)
        for (int corner = 0; corner < 4; corner++) {
          SDL_Rect rect = {(Sint16)(CellSize * frame + corner % 2 * 12), (Sint16)(corner / 2 * 12), 4, 4};
          SDL_FillRect(sheet, &rect, key);
        }
      SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
      *Slots[kind].image = sheet;
    }
  }
  ~Sheets() {
    for (const Slot& slot : Slots) {
      SDL_FreeSurface(*slot.image);
      *slot.image = nullptr;
    }
  }

 private:
  struct Slot {
    SDL_Surface** image;
    int frames;
  };
  static constexpr Slot Slots[6] = {{&PlayerImage, 16}, {&BoxImage, 2},  {&WallImage, 1},
                                    {&SpotImage, 1},    {&EmptyImage, 1}, {&FloorImage, 1}};
};

// Every cell holds a floor and a spot; walls round the edge; boxes fill the
// inside but for the cell right of the last box, where the keeper's push
// would go; the keeper stands left of that box; floors top the map up to 900.
void FillFullMap(CLevelMap& map) {
  map.RemoveAll();
  map.sortDisabled = true;
  for (int y = 0; y < GridHeight; y++)
    for (int x = 0; x < GridWidth; x++) {
      map.Add(new CFloor(x, y));
      map.Add(new CSpot(x, y));
      bool edge = x == 0 || y == 0 || x == GridWidth - 1 || y == GridHeight - 1;
      if (edge) map.Add(new CWall(x, y));
      if (!edge && !(y == GridHeight - 2 && x >= GridWidth - 4 && x != GridWidth - 3))
        map.Add(new CBox(x, y));
    }
  map.Add(new CPlayer(GridWidth - 4, GridHeight - 2));
  while (map.count < MaxParts) map.Add(new CFloor(0, 0));
  map.sortDisabled = false;
  map.Sort();
  map.StepAll();
}

CPlayer* PlayerOf(CLevelMap& map) { return static_cast<CPlayer*>(map.parts[map.count - 1]); }

void BM_StepAllAndDrawAllFullMap(benchmark::State& state) {
  Sheets sheets;
  SDL_Surface* frame = NewSurface(320, 240);
  CLevelMap map;
  FillFullMap(map);
  for (auto _ : state) {
    map.StepAll();
    map.DrawAll(frame);
    benchmark::DoNotOptimize(frame->pixels);
  }
  state.SetItemsProcessed(state.iterations() * map.count);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_StepAllAndDrawAllFullMap);

// The box to push is the last box of the map and the cell behind it is free:
// the keeper's scan and the box's scan both walk (nearly) all 900 parts.
void BM_PlayerCanMoveToFullMap(benchmark::State& state) {
  CLevelMap map;
  FillFullMap(map);
  CPlayer* player = PlayerOf(map);
  bool free = false;
  for (auto _ : state) {
    free = player->CanMoveTo(player->gridX + 1, player->gridY);
    benchmark::DoNotOptimize(free);
  }
  if (!free) state.SkipWithError("the push should be free");
}
BENCHMARK(BM_PlayerCanMoveToFullMap);

void BM_LoadFullLevel(benchmark::State& state) {
  char dir[] = "/tmp/pushwright-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no scratch directory");
    return;
  }
  std::string path = std::string(dir) + "/level1.lev";
  CLevelMap map;
  FillFullMap(map);
  if (!map.Save(path.c_str())) state.SkipWithError("cannot write the level");
  for (auto _ : state) {
    map.Load(path.c_str());
    benchmark::DoNotOptimize(map.count);
  }
  if (map.count != MaxParts) state.SkipWithError("the level did not load whole");
  state.SetItemsProcessed(state.iterations() * map.count);
  remove(path.c_str());
  rmdir(dir);
}
BENCHMARK(BM_LoadFullLevel);

void BM_RecordIntoFullHistory(benchmark::State& state) {
  CPlayer player(0, 0);
  for (int move = 0; move < MaxHistory; move++) player.history->Record(move % GridWidth, move % GridHeight);
  int move = 0;
  for (auto _ : state) {
    player.history->Record(move % GridWidth, move % GridHeight);
    move++;
    benchmark::ClobberMemory();
  }
  if (player.history->count != MaxHistory) state.SkipWithError("the history should stay full");
}
BENCHMARK(BM_RecordIntoFullHistory);

}  // namespace
