// Drawing over the backdrop with the still layer gives every frame the same
// pixels as blitting the backdrop and drawing every part.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/globals.h"
#include "tests/world/world_test_support.h"
#include "world/level_rules.h"

using namespace worldtest;

namespace {

// Each test draws a map in two ways and compares the frames byte by byte. ExpectSameFrame can be
// called repeatedly on one map, so whatever the map keeps between draws is put to the test too.
class StillLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    backdrop = NewSurface(320, 240);
    // Neighbouring pixels differ by 7 and neighbouring rows by 131, so a piece of backdrop copied
    // from the wrong place does not match.
    for (int y = 0; y < 240; y++)
      for (int x = 0; x < 320; x++) Poke(backdrop, x, y, (Uint16)(x * 7 + y * 131));
    layered = NewSurface(320, 240);
    reference = NewSurface(320, 240);
  }
  void TearDown() override {
    for (SDL_Surface* surface : {backdrop, layered, reference}) SDL_FreeSurface(surface);
  }
  // Locking undoes the run-length encoding of a keyed sheet.
  static void Poke(SDL_Surface* surface, int x, int y, Uint16 value) {
    SDL_LockSurface(surface);
    ((Uint16*)((Uint8*)surface->pixels + y * surface->pitch))[x] = value;
    SDL_UnlockSurface(surface);
  }

  // Draws the map both ways; the players animate only once per frame.
  void ExpectSameFrame(CLevelMap& map, SDL_Surface* under, const char* when) {
    struct Pose {
      CPlayer* player;
      int frame, phase, tick;
    };
    // The animation state is saved before the first drawing and put back before the second.
    // Otherwise the keeper would tick twice and could show different frames in the two pictures.
    std::vector<Pose> poses;
    for (int i = 0; i < map.count; i++)
      if (map.parts[i]->type == PartPlayer) {
        CPlayer* player = static_cast<CPlayer*>(map.parts[i]);
        poses.push_back({player, player->frame, player->animPhase, player->animTick});
      }
    // Both targets start with the same colour. Where the backdrop is missing or too small and no
    // part is drawn, that colour must survive in both.
    SDL_FillRect(reference, nullptr, 0x1234);  // what the last frame left
    SDL_BlitSurface(under, nullptr, reference, nullptr);
    map.DrawAll(reference);
    for (const Pose& pose : poses) {
      pose.player->frame = pose.frame;
      pose.player->animPhase = pose.phase;
      pose.player->animTick = pose.tick;
    }
    SDL_FillRect(layered, nullptr, 0x1234);
    map.DrawOverBackdrop(under, layered);
    int differing = 0;
    // A row is compared over 640 bytes, which is 320 pixels of 2 bytes; padding up to the pitch is
    // left out.
    for (int y = 0; y < 240; y++)
      differing += memcmp((Uint8*)layered->pixels + y * layered->pitch,
                          (Uint8*)reference->pixels + y * reference->pitch, 640) != 0;
    EXPECT_EQ(differing, 0) << "rows differ " << when;
  }

  SDL_Surface* backdrop = nullptr;
  SDL_Surface* layered = nullptr;
  SDL_Surface* reference = nullptr;
  // As a member it installs the images before SetUp runs and takes them away after TearDown.
  Sheets sheets;
};

// A room with a floor under every open cell, three spots, boxes and a player.
void FillRoom(CLevelMap& map) {
  std::vector<Piece> pieces;
  for (int y = 2; y <= 9; y++)
    for (int x = 3; x <= 14; x++) {
      bool edge = y == 2 || y == 9 || x == 3 || x == 14;
      pieces.push_back({edge ? PartWall : PartFloor, x, y});
    }
  for (int x : {8, 10, 12}) pieces.push_back({PartSpot, x, 5});
  for (int x : {6, 7, 9}) pieces.push_back({PartBox, x, 5});
  pieces.push_back({PartPlayer, 5, 5});
  Fill(map, pieces);
}

TEST_F(StillLayerTest, EveryFrameOfPlayIsTheSame) {
  CLevelMap map;
  FillRoom(map);
  // The first three presses strain against the boxes at 6 and 7, then the keeper walks round
  // below, pushes the first box up twice and walks off to the left. Blocked, walking and pushing
  // frames are all drawn.
  for (char move : std::string("RRRDRUULLD")) {
    int x = PlayerOf(map)->gridX, y = PlayerOf(map)->gridY;
    Neighbour(move, x, y);
    // Recording comes before MoveTo, which changes the cell at once, and is skipped for a blocked
    // press so that undo has no empty step.
    if (PlayerOf(map)->CanMoveTo(x, y)) map.RecordHistory();
    PlayerOf(map)->MoveTo(x, y, false);
    // Eight frames cover the glide and the ninth shows the parts at rest.
    for (int frame = 0; frame < 9; frame++) {
      map.StepAll();
      ExpectSameFrame(map, backdrop, "while playing");
    }
  }
  map.UndoAll();
  map.StepAll();
  ExpectSameFrame(map, backdrop, "after an undo");
}

// Each change follows a frame already drawn from the old state, so anything kept from that frame
// and not renewed shows up as differing rows.
TEST_F(StillLayerTest, ChangesToTheStillPartsShowAtOnce) {
  CLevelMap map;
  FillRoom(map);
  map.StepAll();
  ExpectSameFrame(map, backdrop, "at first");
  map.RemoveAt(3, 4, PartWall);
  ExpectSameFrame(map, backdrop, "after a wall went");
  map.Add(CreatePart(PartSpot, 4, 4));
  ExpectSameFrame(map, backdrop, "after a spot came");
  CentreLevel(map);
  ExpectSameFrame(map, backdrop, "after centring");
  // The flag is set directly on the part, without a call to the map that could take note of the
  // change.
  map.parts[0]->selected = true;
  ExpectSameFrame(map, backdrop, "with a highlighted floor");
  Poke(WallImage, 8, 8, 0x0F0F);  // new images loaded in place of the old ones
  // The pixel changed inside the same surface, so the image pointer gives no sign of it; raising
  // the counter does.
  GraphicsGeneration++;
  ExpectSameFrame(map, backdrop, "after the images were loaded again");
  SDL_Surface* other = NewSurface(320, 240);
  SDL_FillRect(other, nullptr, 0x7777);
  ExpectSameFrame(map, other, "over another backdrop");
  SDL_FreeSurface(other);
  map.RemoveAll();
  ExpectSameFrame(map, backdrop, "with nothing left");
}

TEST_F(StillLayerTest, OddLevelsAndBackdropsAreDrawnAsTheyAre) {
  CLevelMap map;
  FillRoom(map);
  // With 16-pixel cells the two walls fall at -16 and 400 across, wholly outside the 320-pixel
  // frame.
  Fill(map, {{PartWall, -1, -1}, {PartFloor, 19, 14}, {PartWall, 25, 3}});  // off the grid
  ExpectSameFrame(map, backdrop, "with parts off the grid");
  // Sorting is turned off before the part is added, so the floor stays behind the player in the
  // list.
  map.sortDisabled = true;
  map.Add(CreatePart(PartFloor, 1, 1));  // a floor after the player
  ExpectSameFrame(map, backdrop, "out of depth order");
  map.sortDisabled = false;
  map.Sort();
  SDL_Surface* small = NewSurface(100, 100);
  SDL_FillRect(small, nullptr, 0x4444);
  ExpectSameFrame(map, small, "over a backdrop smaller than the frame");
  SDL_FreeSurface(small);
  ExpectSameFrame(map, nullptr, "without a backdrop");
}

}  // namespace
