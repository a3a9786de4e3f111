// The centre panel and the status strip: where they sit and in which colours.
#include <gtest/gtest.h>

#include <vector>

#include "app/globals.h"
#include "tests/ui/ui_support.h"
#include "ui/text.h"

using namespace uitest;

namespace {

// Draws the dialog panel and the status strip onto the frame and samples single pixels on, just
// inside and just outside their edges. The fixture sets the theme and paints the whole frame in a
// backdrop colour, so a pixel the drawing left alone can be told from fill and outline. The opaque
// tests turn each expected kind into a colour from the theme arrays at the moment of the check;
// the alpha test works out its blended colours itself.
enum Expect { Backdrop, Fill, Border };

struct Probe {
  int x, y;
  Expect expect;
};

const SDL_Color BackdropColor = {20, 20, 120, 0};

SDL_Color ColorOf(Expect expect) {
  switch (expect) {
    case Fill:
      return Rgb(MenuBoxColor[0], MenuBoxColor[1], MenuBoxColor[2]);
    case Border:
      return Rgb(MenuBoxBorderColor[0], MenuBoxBorderColor[1], MenuBoxBorderColor[2]);
    default:
      return BackdropColor;
  }
}

void FillFrame(SDL_Color color) {
  SDL_FillRect(FrameSurface, nullptr, SDL_MapRGB(FrameSurface->format, color.r, color.g, color.b));
}

// A miss does not stop the loop. The message prints the expected kind as its enum number: 0
// Backdrop, 1 Fill, 2 Border.
void CheckProbes(const std::vector<Probe>& probes) {
  for (const Probe& probe : probes) {
    SDL_Color seen = harness::PixelAt(FrameSurface, probe.x, probe.y);
    EXPECT_TRUE(harness::SameColor(seen, ColorOf(probe.expect)))
        << "at " << probe.x << "," << probe.y << " expected " << probe.expect << ", seen "
        << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b;
  }
}

class Panels : public HeadlessUi {
 protected:
  void SetUp() override {
    HeadlessUi::SetUp();
    SetTestTheme();
    FillFrame(BackdropColor);
  }
};

TEST_F(Panels, DialogPanelFillsItsRectangleWithATwoPixelBorder) {
  DrawDialogPanel();
  // The outline spans x 60 to 260 and y 80 to 160 inclusive. Two pixels thick, it takes columns
  // 60, 61, 259 and 260, so the fill runs from 62 to 258.
  CheckProbes({
      {59, 80, Backdrop}, {60, 79, Backdrop}, {261, 160, Backdrop}, {260, 161, Backdrop},
      {60, 80, Border},   {61, 81, Border},   {260, 160, Border},   {259, 159, Border},
      {60, 120, Border},  {61, 120, Border},  {160, 80, Border},    {160, 81, Border},
      {259, 120, Border}, {260, 120, Border}, {160, 159, Border},   {160, 160, Border},
      {62, 82, Fill},     {258, 158, Fill},   {160, 120, Fill},     {62, 120, Fill},
  });
}

TEST_F(Panels, StatusBarHasNoTopEdge) {
  for (int left : {0, 265}) {
    SCOPED_TRACE(left);
    // Without this refill the full-width strip of the first pass would still cover x = 264, where
    // the second pass expects backdrop.
    FillFrame(BackdropColor);
    DrawStatusBar(left);
    std::vector<Probe> probes = {
        {left, 0, Border},        {left, 13, Border},
        {319, 0, Border},         {319, 7, Border},
        {left + 1, 13, Border},   {318, 13, Border},
        {left + 1, 0, Fill},      {318, 0, Fill},
        {left + 1, 12, Fill},     {(left + 319) / 2, 6, Fill},
        {left + 1, 14, Backdrop}, {319, 14, Backdrop},
    };
    if (left > 0) probes.push_back({left - 1, 5, Backdrop});
    CheckProbes(probes);
  }
}

// The alpha byte of each theme colour goes to the drawing unchanged: at 128 the
// fill is half over what was drawn before, and the outline half over the fill.
TEST_F(Panels, PanelAlphaBlendsOverTheBackdrop) {
  SetTestTheme(128, 128);
  FillFrame(BackdropColor);
  DrawDialogPanel();
  // A plain average is close enough to alpha 128 of 255: a byte of 200 over 20 gives 110 here and
  // about 110.4 exactly.
  auto half = [](const Uint8* color, SDL_Color under) {
    return Rgb((Uint8)((color[0] + under.r) / 2), (Uint8)((color[1] + under.g) / 2),
               (Uint8)((color[2] + under.b) / 2));
  };
  const SDL_Color fill = half(MenuBoxColor, BackdropColor);
  const SDL_Color border = half(MenuBoxBorderColor, fill);
  for (Probe probe : std::vector<Probe>{{160, 120, Fill}, {160, 80, Border}, {61, 120, Border}}) {
    SDL_Color seen = harness::PixelAt(FrameSurface, probe.x, probe.y);
    EXPECT_TRUE(harness::SameColor(seen, probe.expect == Fill ? fill : border, 12))
        << "at " << probe.x << "," << probe.y << " seen " << (int)seen.r << "," << (int)seen.g
        << "," << (int)seen.b;
  }
}

}  // namespace
