// One pass of the title menu, the stage select, the game and the editor, each in its
// heaviest state: the menu as it stands, and a level of 900 parts (a floor, a
// spot and a box in every cell, the player on the one open spot) previewed,
// and played with ButtonRight held against a box that cannot move, so that
// every pass also tries the move. The game is also played on the shipped
// level with the most parts, ButtonRight held. The real screens run under the dummy
// drivers; the reported time is per pass. Under callgrind the passes alone
// are collected (bench/screens_callgrind.sh turns that into instructions per
// pass).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/level_packs.h"
#include "app/startup.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/text_entry.h"

namespace {

const int Passes = 50;          // measured passes per run, after the entry pass
const int RunsPerBenchmark = 4;  // fixed, so that callgrind counts 200 passes

std::string FullLevel() {
  std::string bytes;
  auto add = [&](int type, int x, int y) { bytes += {(char)type, (char)x, (char)y}; };
  for (int y = 0; y < GridHeight; y++)
    for (int x = 0; x < GridWidth; x++) {
      add(PartFloor, x, y);
      add(PartSpot, x, y);
      if (x > 0 || y > 0) add(PartBox, x, y);
    }
  add(PartPlayer, 0, 0);
  return bytes;
}

// The bytes of the shipped level file with the most parts.
std::string LargestShippedLevel() {
  std::string largest;
  DIR* packs = opendir(PUSHWRIGHT_GAMEDIR "/levelpacks");
  if (!packs) return largest;
  while (dirent* pack = readdir(packs)) {
    if (pack->d_name[0] == '.') continue;
    for (int level = 1;; level++) {
      std::string path = std::string(PUSHWRIGHT_GAMEDIR "/levelpacks/") + pack->d_name + "/level" +
                         std::to_string(level) + ".lev";
      std::ifstream file(path, std::ios::binary);
      if (!file) break;
      std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (bytes.size() > largest.size()) largest = bytes;
    }
  }
  closedir(packs);
  return largest;
}

bool WriteLevel(const char* path, const std::string& bytes) {
  FILE* file = fopen(path, "wb");
  if (!file) return false;
  bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}

char WorkDir[] = "/tmp/pushwright-bench-XXXXXX";

void RemoveWorkDir() {
  std::string command = std::string("rm -rf '") + WorkDir + "'";
  if (system(command.c_str()) != 0) perror("rm");
}

// A working directory of its own: the staged game files and one pack.
bool StartGame() {
  static bool started = false;
  if (started) return true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!mkdtemp(WorkDir) || chdir(WorkDir) != 0) return false;
  atexit(RemoveWorkDir);
  for (const char* name : {"font.ttf", "font1.ttf", "graphics", "sound", "music"})
    if (symlink((std::string(PUSHWRIGHT_GAMEDIR) + "/" + name).c_str(), name) != 0) return false;
  if (system("mkdir -p levelpacks/Bench") != 0) return false;
  if (!WriteLevel("levelpacks/Bench/level1.lev", FullLevel()) ||
      !WriteLevel("levelpacks/Bench/level2.lev", LargestShippedLevel()))
    return false;
  started = StartUp();
  return started;
}

void PushKey(Uint8 type, unsigned button) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = type;
  event.key.keysym.sym = (SDLKey)ButtonMap->GetKey(button);
  SDL_PushEvent(&event);
}

int Frame = 0;
bool HoldRight = false;
std::chrono::steady_clock::time_point PassesStart;
double PassesSeconds = 0;

// Every frame wait of the screen lands here: the passes after the entry pass
// are timed and collected, then the screen is asked to quit.
void PassHook(Uint32 pauseMilliseconds) {
  if (pauseMilliseconds > 0) return;
  if (Frame == 0) {
    if (HoldRight) PushKey(SDL_KEYDOWN, ButtonRight);
    CALLGRIND_TOGGLE_COLLECT;
    PassesStart = std::chrono::steady_clock::now();
  }
  if (Frame == Passes) {
    PassesSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - PassesStart).count();
    CALLGRIND_TOGGLE_COLLECT;
    SDL_Event quit;
    SDL_memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKey(SDL_KEYDOWN, ButtonX);  // the name entry ends only on a button
  }
  Frame++;
}

// Runs the screen once per iteration; the time reported is that of one pass.
void RunScreen(benchmark::State& state, int appState, void (*screen)(), bool holdRight, int level = 1) {
  if (!StartGame()) return state.SkipWithError("start-up failed");
  CountLevels();  // of the first pack, which start-up selected
  UnlockedLevel = SelectedLevel = 1;
  SetFrameWaitHook(PassHook);
  for (auto _ : state) {
    Frame = 0;
    HoldRight = holdRight;
    LoadPackLevel(level);
    AppState = appState;
    screen();
    if (holdRight) PushKey(SDL_KEYUP, ButtonRight);
    PushKey(SDL_KEYUP, ButtonX);
    state.SetIterationTime(PassesSeconds / Passes);
  }
  SetFrameWaitHook(nullptr);
  state.counters["parts"] = WorldMap.count;
}

void BM_TitlePass(benchmark::State& state) { RunScreen(state, StateTitle, TitleScreen, false); }
BENCHMARK(BM_TitlePass)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StageSelectPass900Parts(benchmark::State& state) {
  RunScreen(state, StateStageSelect, StageSelectScreen, false);
}
BENCHMARK(BM_StageSelectPass900Parts)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GamePass900Parts(benchmark::State& state) { RunScreen(state, StateGame, GameScreen, true); }
BENCHMARK(BM_GamePass900Parts)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GamePassShippedLevel(benchmark::State& state) { RunScreen(state, StateGame, GameScreen, true, 2); }
BENCHMARK(BM_GamePassShippedLevel)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The editor on the same level, with the cursor's position read-out shown.
void BM_EditorPass900Parts(benchmark::State& state) { RunScreen(state, StateEditor, EditorScreen, false); }
BENCHMARK(BM_EditorPass900Parts)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

void EnterPackName() { delete[] EnterText("", "Enter the Levelpack name:"); }

void BM_TextEntryPass(benchmark::State& state) { RunScreen(state, StateEditorMenu, EnterPackName, false); }
BENCHMARK(BM_TextEntryPass)->Iterations(RunsPerBenchmark)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
