// Start-up to the first presented frame, and the pack services on a pack of
// 200 levels.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "app/globals.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "app/startup.h"
#include "screens/screens.h"

namespace {

// Runs at the first frame wait and sets the quit state, so that TitleScreen returns after one
// frame.
void StopAtFirstFrame(Uint32) { AppState = StateQuit; }

void StartUpToFirstFrame(benchmark::State& state) {
  if (chdir(PUSHWRIGHT_GAMEDIR) != 0) {
    state.SkipWithError("no staged game directory");
    return;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetFrameWaitHook(StopAtFirstFrame);
  int saved = dup(1);  // the start-up lines would drown the figures
  // Each pass points stdout at /dev/null, and flushes before dup2 so that buffered start-up lines
  // still go there. Descriptor 1 then leads back to the real output, where the benchmark's figures
  // are printed.
  for (auto _ : state) {
    freopen("/dev/null", "w", stdout);
    // The hook left StateQuit behind in the previous pass, so the state is set anew.
    AppState = StateTitle;
    if (StartUp()) {
      TitleScreen();
      ShutDown();
    }
    fflush(stdout);
    dup2(saved, 1);
  }
  SetFrameWaitHook(nullptr);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A scratch pack of 200 empty level files in /tmp.
class Pack200 {
 public:
  // Makes the new directory current, because the pack is built under relative paths. The files are
  // numbered 1 to 200 without a gap, and PackName selects their folder.
  Pack200() {
    char pattern[] = "/tmp/pushwright-bench-XXXXXX";
    path = mkdtemp(pattern);
    if (chdir(path.c_str()) != 0) abort();
    mkdir("levelpacks", 0755);
    mkdir("levelpacks/Bench_Pack", 0755);
    for (int n = 1; n <= 200; n++) {
      std::string level = "levelpacks/Bench_Pack/level" + std::to_string(n) + ".lev";
      fclose(fopen(level.c_str(), "wb"));
    }
    snprintf(PackName, sizeof PackName, "Bench_Pack");
  }
  // The process stays in the removed directory. The next Pack200 can still start from there, as
  // its pattern is an absolute path.
  ~Pack200() {
    std::string command = "rm -rf '" + path + "'";
    if (system(command.c_str()) != 0) perror("rm");
  }

 private:
  std::string path;
};

void CountLevels200(benchmark::State& state) {
  Pack200 pack;
  for (auto _ : state) {
    CountLevels();
    benchmark::DoNotOptimize(LevelCount);
  }
  // Checked once after the loop, outside the timing.
  if (LevelCount != 200) state.SkipWithError("wrong count");
}
BENCHMARK(CountLevels200)->Unit(benchmark::kMicrosecond);

void SaveProgress200(benchmark::State& state) {
  Pack200 pack;
  LevelCount = 200;
  UnlockedLevel = 150;
  for (auto _ : state) benchmark::DoNotOptimize(SaveProgress());
}
BENCHMARK(SaveProgress200)->Unit(benchmark::kMicrosecond);

void LoadProgress200(benchmark::State& state) {
  Pack200 pack;
  LevelCount = 200;
  UnlockedLevel = 150;
  // Writes the progress first, untimed, so that the loop has a saved file to load.
  SaveProgress();
  for (auto _ : state) {
    LoadProgress();
    benchmark::DoNotOptimize(UnlockedLevel);
  }
  if (UnlockedLevel != 150) state.SkipWithError("wrong level");
}
BENCHMARK(LoadProgress200)->Unit(benchmark::kMicrosecond);

}  // namespace
