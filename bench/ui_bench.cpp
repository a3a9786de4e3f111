// One frame of a message box (panel and five lines at 15 points, shown) and
// one frame of the text entry, with the parts of a box frame on their own to
// tell which one weighs most. Runs the real start-up under the dummy drivers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/scaled_copy.h"
#include "app/startup.h"
#include "ui/text.h"
#include "ui/text_entry.h"

namespace {

const char BoxText[] =
    "Congratulations !\nYou Successfully Solved Level 12/40\nmoves 1234\n\nPress (A) to continue";
const char FiveLines[] =
    "do you want to delete the selected level pack:\n\"twenty character nam\"\n"
    "All Levels in Levelpack will be deleted !!!\nare you sure ?\nPress A to Delete, X to Cancel";
const int EntryFrames = 500;

bool StartGame() {
  static bool started = false;
  if (started) return true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (chdir(PUSHWRIGHT_GAMEDIR) != 0) return false;
  started = StartUp();
  return started;
}

void BM_MessageBoxFrame(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  for (auto _ : state) {
    DrawDialogPanel();
    DrawFrameText(FontSmall, FiveLines, 62, PanelTextY, PanelLineGap);
    ShowFrame();
  }
}
BENCHMARK(BM_MessageBoxFrame);

void BM_DialogPanel(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  for (auto _ : state) DrawDialogPanel();
}
BENCHMARK(BM_DialogPanel);

void BM_FiveTextLines(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  for (auto _ : state) DrawFrameText(FontSmall, FiveLines, 62, PanelTextY, PanelLineGap);
}
BENCHMARK(BM_FiveTextLines);

void BM_ShortBoxText(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  for (auto _ : state) DrawFrameText(FontSmall, BoxText, 62, PanelTextY, PanelLineGap);
}
BENCHMARK(BM_ShortBoxText);

void BM_ShowFrame(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  for (auto _ : state) ShowFrame();
}
BENCHMARK(BM_ShowFrame);

// The frame enlarged onto a desktop window of --scale N, as ShowFrame copies it.
void BM_ScaledFrameCopy(benchmark::State& state) {
  const int scale = (int)state.range(0);
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x7E0, 0x1F, 0);
  SDL_Surface* display = SDL_CreateRGBSurface(SDL_SWSURFACE, 320 * scale, 240 * scale, 16, 0xF800, 0x7E0, 0x1F, 0);
  for (auto _ : state) CopySurfaceScaled(frame, display, 0, 0, scale);
  SDL_FreeSurface(display);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_ScaledFrameCopy)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// Every frame wait of the entry lands here; the last one presses ButtonA.
int EntryFrame = 0;
void EntryHook(Uint32 pauseMilliseconds) {
  if (pauseMilliseconds > 0 || ++EntryFrame < EntryFrames) return;
  SDL_Event press;
  SDL_memset(&press, 0, sizeof press);
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = (SDLKey)ButtonMap->GetKey(ButtonA);
  SDL_PushEvent(&press);
}

void BM_EnterTextFrame(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  SetFrameWaitHook(EntryHook);
  for (auto _ : state) {
    EntryFrame = 0;
    delete[] EnterText("", "Enter the Levelpack Creator name:");
  }
  SetFrameWaitHook(nullptr);
  // Seconds per frame of the entry, over all the frames it ran.
  state.counters["per_frame"] =
      benchmark::Counter((double)EntryFrames * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnterTextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
