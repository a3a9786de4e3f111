// Shared pieces of the UI tests: the real start-up under the dummy drivers,
// and whole-surface comparisons against a picture the test composes itself.
#ifndef PUSHWRIGHT_TESTS_UI_UI_SUPPORT_H
#define PUSHWRIGHT_TESTS_UI_UI_SUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/globals.h"
#include "tests/harness/harness.h"

namespace uitest {

// A scratch directory with the game files and the game started headless.
class HeadlessUi : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness::StartHeadless(audio)); }
  void TearDown() override { harness::ShutDownHeadless(); }

  bool audio = false;
  harness::ScratchDir dir{harness::ScratchDir::GameFiles};
};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A 32-bit surface without alpha, filled with one colour.
inline Surface MakeSurface(int w, int h, SDL_Color fill = {0, 0, 0, 0}) {
  Surface surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, fill.r, fill.g, fill.b));
  return surface;
}

// A copy of a surface in its own format.
inline Surface CopySurface(SDL_Surface* source) {
  return Surface(SDL_ConvertSurface(source, source->format, SDL_SWSURFACE));
}

// The first pixel where two surfaces of one format differ, as "x,y"; empty when equal.
inline std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel)
    return "size or format";
  const int bytes = a->format->BytesPerPixel;
  for (int y = 0; y < a->h; y++) {
    const Uint8* rowA = (const Uint8*)a->pixels + y * a->pitch;
    const Uint8* rowB = (const Uint8*)b->pixels + y * b->pitch;
    for (int x = 0; x < a->w; x++)
      if (memcmp(rowA + x * bytes, rowB + x * bytes, bytes) != 0)
        return std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

inline SDL_Color Rgb(Uint8 r, Uint8 g, Uint8 b) { return SDL_Color{r, g, b, 0}; }

// Theme colours that differ from the defaults and from each other.
inline void SetTestTheme(Uint8 fillAlpha = 255, Uint8 borderAlpha = 255) {
  TextColor = Rgb(250, 250, 250);
  const Uint8 fill[4] = {200, 40, 40, fillAlpha};
  const Uint8 border[4] = {40, 200, 40, borderAlpha};
  for (int i = 0; i < 4; i++) {
    MenuBoxColor[i] = fill[i];
    MenuBoxBorderColor[i] = border[i];
  }
}

// Runs body under the script and returns the number of the frame in which it
// returned; -1 when it was still running after maxFrames.
inline int RunFrames(const harness::Script& script, const std::function<void()>& body,
                     int maxFrames = 400, const std::function<void(int)>& observer = nullptr) {
  harness::FrameRunner runner(script, maxFrames);
  if (observer) runner.OnFrame(observer);
  try {
    runner.Run(body);
  } catch (const harness::FrameLimitReached&) {
    return -1;
  }
  return runner.Frames() - 1;
}

// A second of silence as a WAV file, loaded as a music track.
inline Mix_Music* SilentTrack(const harness::ScratchDir& dir) {
  const Uint32 samples = 22050, bytes = samples * 2;
  std::string wav = "RIFF";
  auto put = [&wav](Uint32 value, int size) {
    for (int i = 0; i < size; i++) wav += (char)(value >> (8 * i) & 0xFF);
  };
  put(36 + bytes, 4);
  wav += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(samples, 4), put(bytes, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(bytes, 4);
  wav += std::string(bytes, '\0');
  dir.WriteFile("silence.wav", wav);
  return Mix_LoadMUS("./silence.wav");
}

}  // namespace uitest

#endif
