// What DrawAll paints: depth order, colour keys, the keeper's animation, the
// editor highlight, clipping at the frame's edges and reloaded sheets.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/graphics.h"
#include "tests/world/world_test_support.h"

using namespace worldtest;

namespace {

// Holds a picture of 20 by 15 cells, 320 by 240 pixels, beside the map whose parts are painted
// into it. The tests compare single pixels at cell centres, or count everything painted where
// clipping matters.
class DrawingTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(frame, nullptr); }
  void TearDown() override { SDL_FreeSurface(frame); }
  // One call is one game frame: the step runs first, so glides have moved 2 pixels and boxes have
  // settled their frames before painting. Clearing first keeps earlier pictures out of the counts.
  void Draw() {
    SDL_FillRect(frame, nullptr, 0);
    map.StepAll();
    map.DrawAll(frame);
  }
  int PaintedPixels() {
    int painted = 0;
    for (int y = 0; y < frame->h; y++)
      for (int x = 0; x < frame->w; x++) painted += PixelAt(frame, x, y) != 0;
    return painted;
  }

  Sheets sheets;
  SDL_Surface* frame = NewSurface(320, 240);
  CLevelMap map;
};

TEST_F(DrawingTest, LaterDepthsPaintOverEarlierOnesAndKeyedPixelsShowThrough) {
  Fill(map, {{PartPlayer, 4, 2}, {PartBox, 2, 2}, {PartSpot, 2, 2}, {PartWall, 3, 2}, {PartSpot, 6, 2}});
  // Floors are added last yet must come out underneath, so the order of adding cannot pass for
  // depth order.
  for (int x = 2; x <= 6; x++) Fill(map, {{PartFloor, x, 2}});
  Draw();
  const struct {
    int x;
    Uint16 centre;
  } cells[] = {{2, SheetPixel(PartBox, 1)},    {3, SheetPixel(PartWall, 0)},
               {4, SheetPixel(PartPlayer, 4)}, {5, SheetPixel(PartFloor, 0)},
               {6, SheetPixel(PartSpot, 0)},   {7, 0}};
  for (const auto& cell : cells) {
    EXPECT_EQ(PixelAt(frame, 16 * cell.x + 8, 40), cell.centre) << "cell " << cell.x;
    // The top-left pixel of the upper sprites is keyed, so the floor beneath must show there; cell
    // 7 is empty and stays 0.
    EXPECT_EQ(PixelAt(frame, 16 * cell.x, 32), cell.x == 7 ? 0 : SheetPixel(PartFloor, 0))
        << "keyed corner of cell " << cell.x;
  }
}

// The walking cycle turns phase every 8 drawn frames and keeps the last frame
// drawn when the keeper stops.
TEST_F(DrawingTest, WalkingCycleAcrossThreeMoves) {
  Fill(map, {{PartPlayer, 1, 1}});
  CPlayer* player = PlayerOf(map);
  // Read across the rows, 5 shows for nine draws, 4 for the next nine, then 5 again: a new move
  // continues the cycle instead of restarting it.
  const int shown[3][8] = {{5, 5, 5, 5, 5, 5, 5, 5}, {5, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 5, 5, 5, 5, 5, 5}};
  for (int move = 0; move < 3; move++) {
    // Eight draws of 2 pixels finish the 16-pixel glide, so the keeper is at rest when the next
    // move starts.
    player->MoveTo(player->gridX + 1, 1, false);
    for (int f = 0; f < 8; f++) {
      Draw();
      EXPECT_EQ(player->frame, shown[move][f]) << "move " << move << " frame " << f;
      EXPECT_EQ(PixelAt(frame, player->pixelX + 8, player->pixelY + 8), SheetPixel(PartPlayer, shown[move][f]));
    }
  }
  Draw();
  EXPECT_EQ(player->frame, 5);
}

TEST_F(DrawingTest, SelectedPartIsTintedBlueWithinItsCell) {
  Fill(map, {{PartFloor, 3, 3}, {PartFloor, 4, 3}});
  // Equal depths keep the order of adding, so slot 0 is the floor at 3,3, with its centre at 3 *
  // 16 + 8 = 56.
  map.parts[0]->selected = true;
  Draw();
  Uint16 tinted = PixelAt(frame, 56, 56), plain = PixelAt(frame, 72, 56);
  EXPECT_EQ(plain, SheetPixel(PartFloor, 0));
  EXPECT_GT(tinted & 0x1F, plain & 0x1F);
  EXPECT_EQ(PixelAt(frame, 47, 56), 0);
  EXPECT_EQ(PixelAt(frame, 56, 47), 0);
}

struct ClipCase {
  const char* name;
  int type, x, y;
  char forcedOff;  // glide half a cell toward this side, or 0
  // A full cell gives 16 * 16 = 256 pixels, 255 without the keyed one; half a cell gives 128, or
  // 127 when the half in view holds the top-left corner.
  int painted, paintedSelected;
};

// The sprite's keyed top-left pixel stays unpainted unless highlighted.
const ClipCase ClipCases[] = {
    {"bottom_right_cell", PartWall, 19, 14, 0, 255, 256},
    {"half_off_left", PartPlayer, 0, 3, 'L', 128, 128},
    {"half_off_right", PartPlayer, 19, 3, 'R', 127, 128},
    {"half_off_top", PartPlayer, 3, 0, 'U', 128, 128},
    {"half_off_bottom", PartPlayer, 3, 14, 'D', 127, 128},
    {"just_above_left", PartWall, -1, -1, 0, 0, 0},
    {"just_right", PartBox, 20, 0, 0, 0, 0},
    {"just_below", PartSpot, 0, 15, 0, 0, 0},
    {"farthest_cell_of_a_file", PartFloor, 127, 127, 0, 0, 0},
    {"lowest_cell_of_a_file", PartPlayer, -128, -128, 0, 0, 0},
};

class ClipTest : public DrawingTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, PartsAtTheEdgesAreDrawnClipped) {
  const ClipCase& c = GetParam();
  for (bool selected : {false, true}) {
    map.RemoveAll();
    Fill(map, {{c.type, c.x, c.y}});
    map.parts[0]->selected = selected;
    if (c.forcedOff) {
      int x = c.x, y = c.y;
      Neighbour(c.forcedOff, x, y);
      map.parts[0]->MoveTo(x, y, true);
      // Three steps here and the one inside Draw make 4 * 2 = 8 pixels, half a cell.
      Steps(map, 3);
    }
    Draw();
    EXPECT_EQ(PaintedPixels(), selected ? c.paintedSelected : c.painted) << "selected " << selected;
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ClipTest, testing::ValuesIn(ClipCases), CaseName());

TEST_F(DrawingTest, ASheetTooNarrowForTheFrameDrawsNothingOfIt) {
  // A resting keeper uses frame 4, which would start at pixel 4 * 16 = 64 of a sheet only 16 wide.
  SDL_FreeSurface(PlayerImage);
  PlayerImage = NewSurface(16, 16);  // a pack's sheet with a single frame
  SDL_FillRect(PlayerImage, nullptr, 0x1234);
  Fill(map, {{PartPlayer, 2, 2}});
  Draw();
  EXPECT_EQ(PaintedPixels(), 0);
}

// The pack's graphics are freed and loaded anew while parts stay in the map:
// the parts draw nothing in between and the new sheets after.
TEST_F(DrawingTest, PartsFollowTheSheetsWhenGraphicsAreReloaded) {
  Fill(map, {{PartFloor, 2, 2}, {PartPlayer, 2, 2}});
  Draw();
  ASSERT_EQ(PixelAt(frame, 40, 40), SheetPixel(PartPlayer, 4));

  FreeGraphics();
  Draw();
  EXPECT_EQ(PaintedPixels(), 0);

  // Only the keeper's sheet comes back, wide enough for frame 4. Its single fill colour covers the
  // corner too, so all 256 pixels of the cell are painted.
  PlayerImage = NewSurface(16 * 16, 16);
  SDL_FillRect(PlayerImage, nullptr, 0x1234);
  Draw();
  EXPECT_EQ(PixelAt(frame, 40, 40), 0x1234);
  EXPECT_EQ(PaintedPixels(), 256);
}

}  // namespace
