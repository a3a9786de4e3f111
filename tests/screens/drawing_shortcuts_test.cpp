// The drawing shortcuts (row copies, kept text lines, the still layer,
// presenting changed rows) give the display the same pixels as the plain
// path, frame by frame, through every screen of a scripted session.
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "app/globals.h"
#include "app/startup.h"
#include "app/surface_copy.h"
#include "tests/screens/editor_steps.h"
#include "tests/screens/screen_test_support.h"

using namespace harness;
using namespace screentest;

namespace {

class DrawingShortcuts_ : public ScreenTest {};

Uint64 Hash(SDL_Surface* surface) {
  Uint64 hash = 1469598103934665603ull;
  for (int y = 0; y < surface->h; y++) {
    const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
    for (int x = 0; x < surface->w * surface->format->BytesPerPixel; x++)
      hash = (hash ^ row[x]) * 1099511628211ull;
  }
  return hash;
}

// Title, credits, stage select with a preview, a game with moves, undo and
// the statistics, the editor menu with its name entry, the editor with the
// cursor read-out, a question, and quitting.
Script Session() {
  Steps steps;
  steps.gap = 16;
  steps.Tap(ButtonDown, 2).Tap(ButtonRight).Tap(ButtonLeft);  // another pack's theme and back
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonA);             // credits and back
  steps.Tap(ButtonUp, 3).Tap(ButtonA);                         // stage select
  steps.Tap(ButtonA).Tap(ButtonRight).Wait(10).Tap(ButtonRight).Tap(ButtonA);  // play, push, undo
  steps.Tap(ButtonB).Tap(ButtonA).Tap(ButtonY).Tap(ButtonX);  // statistics; restart refused
  steps.Tap(ButtonSelect).Tap(ButtonSelect);                  // back to the title
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonA).Type("ab").Type("me");  // a new pack
  steps.Tap(ButtonDown).Tap(ButtonA).Tap(ButtonA);                         // its new level
  steps.Tap(ButtonB).Tap(ButtonRight, 2).Tap(ButtonR).Tap(ButtonA).Tap(ButtonDown);
  steps.Tap(ButtonSelect).Tap(ButtonX).Tap(ButtonSelect).Tap(ButtonSelect);
  steps.Quit();
  return steps.script;
}

// A hash of the display after every frame, and the screens the session saw.
std::vector<Uint64> PresentedFrames(bool shortcuts, std::set<int>& states) {
  DrawingShortcuts = shortcuts;
  std::vector<Uint64> hashes;
  Script script = Session();
  FrameRunner runner(script, script.End() + 200);
  runner.OnFrame([&](int) {
    hashes.push_back(Hash(DisplaySurface));
    states.insert(AppState);
  });
  AppState = StateTitle;
  runner.Run(DispatchLoop);
  return hashes;
}

TEST_F(DrawingShortcuts_, EveryPresentedFrameMatchesThePlainPath) {
  // Alike but for Beta's theme: whichever the pack line ends on, the session
  // plays out the same.
  const std::vector<Level> levels = {{"#########", "#@ $   .#", "#########"}, {"#####", "#@$.#", "#####"}};
  MakePack("Alpha", levels);
  MakePack("Beta", levels);
  dir.WriteFile("levelpacks/Beta/colors.txt",
                "[TextColor]\nR=250\nG=240\nB=20\n[MenuBoxColor]\nR=20\nG=30\nB=90\nA=200\n"
                "[MenuBoxBorderColor]\nR=200\nG=0\nB=0\nA=255\n");
  UsePacks("Alpha");
  std::set<int> seen;
  std::vector<Uint64> quick = PresentedFrames(true, seen);
  // The session made a pack: the plain run starts from the same files.
  ASSERT_EQ(system("rm -rf levelpacks/ab ab.dat Alpha.dat Beta.dat"), 0);
  UsePacks("Alpha");
  std::set<int> seenPlain;
  std::vector<Uint64> plain = PresentedFrames(false, seenPlain);
  DrawingShortcuts = true;
  EXPECT_EQ(seen, (std::set<int>{StateTitle, StateCredits, StateQuit, StateGame, StateStageSelect,
                                 StateEditor, StateEditorMenu}));
  ASSERT_EQ(quick.size(), plain.size());
  size_t first = 0;
  while (first < quick.size() && first < plain.size() && quick[first] == plain[first]) first++;
  EXPECT_EQ(first, quick.size()) << "frames differ from frame " << first;
}

// A table of copies: the row copy stands in for SDL's blit only where the
// two agree, and falls back to it everywhere else.
struct CopyCase {
  const char* name;
  int sourceDepth, x, y;
  Uint32 flags;  // colour key or per-surface alpha on the source
  bool clipped;  // the target's clip rectangle cuts the source
};

// By name: the bytes of the case would include its padding.
void PrintTo(const CopyCase& copy, std::ostream* out) { *out << copy.name; }

class SurfaceCopyTest : public testing::TestWithParam<CopyCase> {};

SDL_Surface* Patterned(int w, int h, int depth) {
  SDL_Surface* surface = depth == 16
                             ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)
                             : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      SDL_Rect cell = {(Sint16)x, (Sint16)y, 1, 1};
      SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, (Uint8)(x * 13), (Uint8)(y * 7), (Uint8)(x ^ y)));
    }
  return surface;
}

TEST_P(SurfaceCopyTest, GivesTheBlitsPixels) {
  const CopyCase& c = GetParam();
  SDL_Surface* source = Patterned(40, 30, c.sourceDepth);
  if (c.flags & SDL_SRCCOLORKEY) SDL_SetColorKey(source, SDL_SRCCOLORKEY, SDL_MapRGB(source->format, 0, 0, 0));
  if (c.flags & SDL_SRCALPHA) SDL_SetAlpha(source, SDL_SRCALPHA, 100);
  SDL_Surface* copied = Patterned(64, 48, 16);
  SDL_Surface* blitted = Patterned(64, 48, 16);
  SDL_FillRect(copied, nullptr, 0x1234);
  SDL_FillRect(blitted, nullptr, 0x1234);
  if (c.clipped) {
    SDL_Rect clip = {10, 5, 30, 20};
    SDL_SetClipRect(copied, &clip);
    SDL_SetClipRect(blitted, &clip);
  }
  CopySurface(source, copied, c.x, c.y);
  SDL_Rect at = {(Sint16)c.x, (Sint16)c.y, 0, 0};
  SDL_BlitSurface(source, nullptr, blitted, &at);
  EXPECT_EQ(memcmp(copied->pixels, blitted->pixels, (size_t)copied->pitch * copied->h), 0);
  for (SDL_Surface* surface : {source, copied, blitted}) SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, SurfaceCopyTest,
    testing::Values(CopyCase{"Whole", 16, 0, 0, 0, false}, CopyCase{"Offset", 16, 7, 5, 0, false},
                    CopyCase{"PastTheEdge", 16, 40, 30, 0, false}, CopyCase{"LeftOfTheEdge", 16, -9, -4, 0, false},
                    CopyCase{"Keyed", 16, 3, 2, SDL_SRCCOLORKEY, false},
                    CopyCase{"Blended", 16, 3, 2, SDL_SRCALPHA, false},
                    CopyCase{"OtherFormat", 32, 3, 2, 0, false}, CopyCase{"Clipped", 16, 3, 2, 0, true}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
