// Start-up, the dispatch loop and shutdown, through the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/startup.h"
#include "screens/screens.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

// Runs the whole program with the script and returns what it printed.
std::string RunProgram(const Script& script, bool audio, int* result = nullptr) {
  // Global state and drivers are set before GameMain because SDL reads the driver names when it
  // initialises. Existing values are overwritten, so a driver chosen by an earlier test does not
  // leak in. An audio driver that does not exist makes the sound start fail on any machine.
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", audio ? "dummy" : "no-such-audio-driver", 1);
  FrameRunner runner(script, 500);
  testing::internal::CaptureStdout();
  // GameMain replaces this when it returns, so a result of 0 cannot come from a run that never got
  // to its end.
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
  // The whole output is compared, spelling included: a missing, extra or reordered line fails.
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
  // Both start at values the test rejects, so they pass only if the frame hook ran. They are
  // sampled during the run because shutdown clears global state, which is also why this test sets
  // up its own runner instead of calling RunProgram.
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
  // Strictly greater: if the TTF line came directly after the failure line the two positions would
  // be equal, meaning no error text was printed between them.
  EXPECT_GT(ttf, failed + strlen("Failed to initialise sound!\n"));
  EXPECT_FALSE(soundDuringRun);
  EXPECT_EQ(musicCount, 1);
}

// The console line stays as it was; standard error says which file, where,
// and what to do about it.
class MissingFontTest : public testing::TestWithParam<const char*> {};

TEST_P(MissingFontTest, EndsInOrderAndSaysWhereItWasLookedFor) {
  const char* font = GetParam();
  ScratchDir dir;
  // The font is removed from the scratch folder before the start, and the folder's full path is
  // read because the expected message contains it.
  ASSERT_EQ(unlink(font), 0);
  char folder[4096];
  ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
  int result = -1;
  int frames = 0;
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  FrameRunner runner(Script(), 10);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  runner.Run([&] { result = GameMain(); });
  frames = runner.Frames();
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  // A start that fails on a font still returns 0; the failure shows only in the printed text and
  // in the frame count.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(frames, 0);  // no screen ran
  size_t ttf = out.find("Succesfully initialized TTF\n");
  size_t failed = out.find("Failed to Load fonts\n");
  ASSERT_NE(ttf, std::string::npos) << out;
  ASSERT_NE(failed, std::string::npos) << out;
  EXPECT_LT(ttf, failed);
  EXPECT_EQ(out.find("Succesfully Loaded fonts"), std::string::npos);
  // Standard error must hold this one message and nothing else, naming the font that was removed
  // even though either of the two can be missing.
  EXPECT_EQ(err, "pushwright: " + std::string(font) + " is missing or unreadable in " + folder +
                     "; start the game in its own folder, the one that holds font.ttf, font1.ttf, graphics/ "
                     "and levelpacks/ (build/gamedir after a build)\n");
  EXPECT_EQ(FontSmall, nullptr);
  EXPECT_EQ(FontLarge, nullptr);
  EXPECT_EQ(DisplaySurface, nullptr);
}

INSTANTIATE_TEST_SUITE_P(StartUp, MissingFontTest, testing::Values("font1.ttf", "font.ttf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may not contain a dot, so the file names are mapped to
                           // words. The std::string makes this compare text and not pointers.
                           return std::string(info.param) == "font.ttf" ? "Font" : "MenuFont";
                         });

// Pipes and devices where the game's own files should be: the start never
// waits on one. Each reads as a missing file: images, effects and tracks
// stay empty, and a font that is a pipe ends the start as a missing one does.
TEST(StartUp, PipesAndDevicesInPlaceOfItsFilesNeverWait) {
  ScratchDir dir;
  // Opening a pipe for reading normally blocks until a writer turns up, and /dev/zero never
  // reaches an end, so a mistake here would hang instead of failing. The watchdog covers both runs
  // below.
  Watchdog watchdog(60);
  for (const char* folder : {"graphics", "sound", "music"}) {
    // unlink does not remove a real directory, so these entries have to be links. Putting real
    // folders in their place keeps the pipes out of the folders they pointed to.
    ASSERT_EQ(unlink(folder), 0);
    dir.MakeDir(folder);
  }
  for (const char* pipe : {"graphics/floor.png", "sound/drop.wav", "sound/menu.wav", "music/title.mod",
                           "music/track.ogg"})
    ASSERT_EQ(mkfifo(pipe, 0644), 0) << pipe;
  ASSERT_EQ(symlink("/dev/zero", "graphics/titlescreen.png"), 0);
  ASSERT_EQ(symlink("/dev/zero", "sound/select.wav"), 0);
  ASSERT_EQ(symlink("/dev/zero", "music/zero.mod"), 0);
  bool nothingLoaded = false;
  Script script;
  script.Tap(3, ButtonSelect);
  ResetGlobalState();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  FrameRunner runner(script, 500);
  runner.OnFrame([&](int) {
    // Three tracks are counted although none could be loaded: the list keeps an entry for each
    // file, with a null pointer as its music. The value is taken anew on each frame, so the last
    // frame decides.
    nothingLoaded = !FloorImage && !TitleImage && !SoundDrop && !SoundSelect && !MusicList[0] && MusicCount == 3 &&
                    !MusicList[1] && !MusicList[2];
  });
  testing::internal::CaptureStdout();
  int result = -1;
  runner.Run([&] { result = GameMain(); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.find("Succesfully Loaded fonts"), std::string::npos) << out;
  EXPECT_TRUE(nothingLoaded);

  ASSERT_EQ(unlink("font1.ttf"), 0);
  ASSERT_EQ(mkfifo("font1.ttf", 0644), 0);
  // The complaint about the font is captured only to keep it out of the test log; MissingFontTest
  // checks its wording.
  testing::internal::CaptureStderr();
  out = RunProgram(Script(), true, &result);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.find("Failed to Load fonts"), std::string::npos) << out;
}

// A window N times larger shows every pixel of the same frame as an N x N
// block; the frame itself stays 320x240, titled with the game's name.
TEST(StartUp, ScaledWindowShowsEveryFramePixelAsABlock) {
  ScratchDir dir;
  std::vector<Uint16> firstFrame(320 * 240);
  for (int scale = 1; scale <= 4; scale++) {
    SCOPED_TRACE(scale);
    ResetGlobalState();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(StartUp(scale));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Succesfully Set 320x240x16\n"), std::string::npos);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Pushwright Tarvo");
    ASSERT_EQ(DisplaySurface->w, 320 * scale);
    ASSERT_EQ(DisplaySurface->h, 240 * scale);
    ASSERT_EQ(FrameSurface->w, 320);
    // The hook below reads the display as Uint16, which holds only for two bytes a pixel.
    ASSERT_EQ(DisplaySurface->format->BytesPerPixel, 2);
    int wrongPixels = 0, differentFrame = 0;
    FrameRunner runner(Script().Quit(4), 20);
    runner.OnFrame([&](int frame) {
      // One frame is enough, and frame 2 comes before the script quits at 4. The same frame number
      // is used at each scale so that the pictures can be compared.
      if (frame != 2) return;
      for (int y = 0; y < 240 * scale; y++) {
        const Uint16* shown = (const Uint16*)((const Uint8*)DisplaySurface->pixels + y * DisplaySurface->pitch);
        // Integer division maps a block of rows to one frame row: at scale 3, display rows 3, 4
        // and 5 all come from row 1.
        const Uint16* drawn = (const Uint16*)((const Uint8*)FrameSurface->pixels + (y / scale) * FrameSurface->pitch);
        for (int x = 0; x < 320 * scale; x++) wrongPixels += shown[x] != drawn[x / scale];
      }
      for (int y = 0; y < 240; y++) {
        const Uint16* drawn = (const Uint16*)((const Uint8*)FrameSurface->pixels + y * FrameSurface->pitch);
        for (int x = 0; x < 320; x++) {
          // The round at scale 1 stores the reference and then compares it with itself, so
          // differences can only be counted from scale 2 on.
          if (scale == 1) firstFrame[y * 320 + x] = drawn[x];
          differentFrame += firstFrame[y * 320 + x] != drawn[x];
        }
      }
    });
    runner.Run(TitleScreen);
    ShutDownHeadless();
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_EQ(differentFrame, 0);
  }
}

TEST(StartUp, EnteringTheEditorMenuSetsEditorMode) {
  ScratchDir dir;
  ASSERT_TRUE(StartHeadless());
  // Clearing the flag and choosing the state by hand makes the dispatch loop the only thing that
  // can set it.
  EditorMode = false;
  AppState = StateEditorMenu;
  bool editorModeSeen = false;
  FrameRunner runner(Script().Tap(2, ButtonSelect).Tap(40, ButtonSelect).Quit(80), 200);
  // The flag is latched, since leaving the menu may clear it again before the loop ends.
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
  // A surface of the test's own stands in for the display. With offsets of 40 and 30 the white
  // frame covers columns 40 to 359 and rows 30 to 269, and the pixels checked below lie on both
  // sides of those edges.
  DisplaySurface = larger;
  FrameOffsetX = (400 - 320) / 2;
  FrameOffsetY = (300 - 240) / 2;
  SDL_FillRect(FrameSurface, nullptr, SDL_MapRGB(FrameSurface->format, 255, 255, 255));
  // The red square is painted again before the second pass, so clearing the border just once would
  // fail.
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
  // The real display goes back before the shutdown, which would otherwise find DisplaySurface
  // pointing at a freed surface.
  DisplaySurface = display;
  SDL_FreeSurface(larger);
  ShutDownHeadless();
}
