// Start-up, the dispatch loop and shutdown, through the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/startup.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

// Runs the whole program with the script and returns what it printed.
std::string RunProgram(const Script& script, bool audio, int* result = nullptr) {
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", audio ? "dummy" : "no-such-audio-driver", 1);
  FrameRunner runner(script, 500);
  testing::internal::CaptureStdout();
  int code = -1;
  runner.Run([&] { code = GameMain(); });
  if (result) *result = code;
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(StartUp, PrintsEveryStepInOrderAndQuitsFromTheTitle) {
  ScratchDir dir;
  int result = -1;
  std::string out = RunProgram(Script().Tap(3, ButtonSelect), true, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out,
            "SDL Succesfully initialized\n"
            "Succesfully Set 320x240x16\n"
            "Audio Succesfully initialised!\n"
            "Succesfully initialized TTF\n"
            "Succesfully Loaded fonts\n");
  // The full shutdown ran: nothing is left open.
  EXPECT_EQ(DisplaySurface, nullptr);
  EXPECT_EQ(ButtonMap, nullptr);
  EXPECT_EQ(FontSmall, nullptr);
  EXPECT_EQ(TitleImage, nullptr);
  EXPECT_EQ(AppState, StateQuit);
}

TEST(StartUp, WithoutAudioRunsSilently) {
  ScratchDir dir;
  bool soundDuringRun = true;
  int musicCount = 0;
  Script script;
  script.Tap(3, ButtonSelect);
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  FrameRunner runner(script, 500);
  runner.OnFrame([&](int) {
    soundDuringRun = SoundEnabled;
    musicCount = MusicCount;
  });
  testing::internal::CaptureStdout();
  runner.Run([] { GameMain(); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Failed to initialise sound!\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Audio Succesfully initialised!"), std::string::npos);
  // The error text follows on its own line, then the start goes on.
  size_t failed = out.find("Failed to initialise sound!\n");
  size_t ttf = out.find("Succesfully initialized TTF\n");
  ASSERT_NE(ttf, std::string::npos);
  EXPECT_GT(ttf, failed + strlen("Failed to initialise sound!\n"));
  EXPECT_FALSE(soundDuringRun);
  EXPECT_EQ(musicCount, 1);
}

TEST(StartUp, MissingMenuFontEndsInOrder) {
  ScratchDir dir;
  ASSERT_EQ(unlink("font1.ttf"), 0);
  int result = -1;
  int frames = 0;
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  FrameRunner runner(Script(), 10);
  testing::internal::CaptureStdout();
  runner.Run([&] { result = GameMain(); });
  frames = runner.Frames();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(frames, 0);  // no screen ran
  size_t ttf = out.find("Succesfully initialized TTF\n");
  size_t failed = out.find("Failed to Load fonts\n");
  ASSERT_NE(ttf, std::string::npos) << out;
  ASSERT_NE(failed, std::string::npos) << out;
  EXPECT_LT(ttf, failed);
  EXPECT_EQ(out.find("Succesfully Loaded fonts"), std::string::npos);
  EXPECT_EQ(FontSmall, nullptr);
  EXPECT_EQ(FontLarge, nullptr);
  EXPECT_EQ(DisplaySurface, nullptr);
}

TEST(StartUp, EnteringTheEditorMenuSetsEditorMode) {
  ScratchDir dir;
  ASSERT_TRUE(StartHeadless());
  EditorMode = false;
  AppState = StateEditorMenu;
  bool editorModeSeen = false;
  FrameRunner runner(Script().Tap(2, ButtonSelect).Tap(40, ButtonSelect).Quit(80), 200);
  runner.OnFrame([&](int) { editorModeSeen = editorModeSeen || EditorMode; });
  runner.Run(DispatchLoop);
  ShutDownHeadless();
  EXPECT_TRUE(EditorMode || editorModeSeen);
}

TEST(PresentFrame, CentresTheFrameOnALargerDisplayWithBlackBorders) {
  ScratchDir dir;
  ASSERT_TRUE(StartHeadless());
  SDL_Surface* display = DisplaySurface;
  SDL_Surface* larger = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 300, 16, display->format->Rmask,
                                             display->format->Gmask, display->format->Bmask, 0);
  DisplaySurface = larger;
  FrameOffsetX = (400 - 320) / 2;
  FrameOffsetY = (300 - 240) / 2;
  SDL_FillRect(FrameSurface, nullptr, SDL_MapRGB(FrameSurface->format, 255, 255, 255));
  for (int pass = 0; pass < 2; pass++) {
    // Stale pixels in the border are cleared on every frame.
    SDL_Rect border = {0, 0, 10, 10};
    SDL_FillRect(larger, &border, SDL_MapRGB(larger->format, 255, 0, 0));
    ShowFrame();
    EXPECT_TRUE(SameColor(PixelAt(larger, 5, 5), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(SameColor(PixelAt(larger, 39, 150), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(SameColor(PixelAt(larger, 40, 30), {255, 255, 255, 0}));
    EXPECT_TRUE(SameColor(PixelAt(larger, 359, 269), {255, 255, 255, 0}));
    EXPECT_TRUE(SameColor(PixelAt(larger, 360, 270), {0, 0, 0, 0}, 0));
  }
  DisplaySurface = display;
  SDL_FreeSurface(larger);
  ShutDownHeadless();
}
