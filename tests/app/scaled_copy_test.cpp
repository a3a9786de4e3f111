// The frame enlarged for a --scale window, also where it does not fit whole:
// each pixel a block, cut at the edges of the target, nothing else touched.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/scaled_copy.h"

namespace {

// The pitch counts bytes and may include padding, so the row is found on a byte pointer before the
// cast to 16-bit pixels.
Uint16& PixelOf(SDL_Surface* surface, int x, int y) {
  return ((Uint16*)((Uint8*)surface->pixels + y * surface->pitch))[x];
}

struct PlacedCase {
  const char* name;
  int x, y, scale;
};

// The source is 5x3 and the target 13x9. At scale 2 from (1, 2) the copy fills columns 1 to 10 and
// rows 2 to 7; at scale 4 from (-1, -1) it is 20x12 and hides the whole target.
const PlacedCase PlacedCases[] = {
    {"inside", 1, 2, 2},
    {"cut_at_the_top_left", -4, -2, 3},
    {"cut_at_the_bottom_right", 7, 5, 4},
    {"larger_than_the_target", -1, -1, 4},
};

class ScaledCopyTest : public testing::TestWithParam<PlacedCase> {};

TEST_P(ScaledCopyTest, EveryPixelBecomesABlock) {
  const PlacedCase& row = GetParam();
  SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, 16, 0xF800, 0x7E0, 0x1F, 0);
  SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 13, 9, 16, 0xF800, 0x7E0, 0x1F, 0);
  ASSERT_TRUE(source && target);
  // The values run from 1 to 25 without a repeat, so a block taken from the wrong pixel is
  // noticed.
  for (int y = 0; y < source->h; y++)
    for (int x = 0; x < source->w; x++) PixelOf(source, x, y) = (Uint16)(1 + x + 10 * y);
  const Uint16 untouched = 0xBEEF;
  SDL_FillRect(target, nullptr, untouched);
  CopySurfaceScaled(source, target, row.x, row.y, row.scale);
  int wrong = 0;
  for (int y = 0; y < target->h; y++)
    for (int x = 0; x < target->w; x++) {
      int sx = x - row.x, sy = y - row.y;
      // The sign has to be checked before dividing: -1 / 2 is 0 in C++, which would pass a pixel
      // left of the copy off as column 0.
      bool covered = sx >= 0 && sy >= 0 && sx < source->w * row.scale && sy < source->h * row.scale;
      Uint16 expected = covered ? PixelOf(source, sx / row.scale, sy / row.scale) : untouched;
      wrong += PixelOf(target, x, y) != expected;
    }
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}

INSTANTIATE_TEST_SUITE_P(Places, ScaledCopyTest, testing::ValuesIn(PlacedCases),
                         [](const testing::TestParamInfo<PlacedCase>& info) { return info.param.name; });

}  // namespace
