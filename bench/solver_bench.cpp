// The solver over the Microban collection (10 s and 2 GiB a level) and over
// every shipped pack: per level whether it was solved, pushes, moves,
// positions, time and positions per second; then the totals.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"
#include "tools/levels/pack_files.h"
#include "tools/solver/solver.h"

namespace {

struct CTotals {
  int levels = 0, solved = 0;
  long long pushes = 0, moves = 0, positions = 0;
  double seconds = 0;
};

CSolverLimits BenchLimits() {
  CSolverLimits limits;
  limits.seconds = 10;
  limits.memoryBytes = (size_t)2 << 30;
  return limits;
}

void SolveOnce(benchmark::State& state, const CLevelMap* map, CTotals* totals) {
  CSolveResult result;
  std::string reason;
  for (auto _ : state) {
    if (!SolveLevel(*map, BenchLimits(), result, reason)) {
      state.SkipWithError(reason.c_str());
      return;
    }
  }
  bool solved = result.status == SolveSolved;
  state.counters["solved"] = solved;
  state.counters["pushes"] = result.pushes;
  state.counters["moves"] = result.moves;
  state.counters["positions"] = (double)result.positions;
  state.counters["positions_per_s"] = result.seconds > 0 ? result.positions / result.seconds : 0;
  totals->levels++;
  totals->solved += solved;
  totals->pushes += solved ? result.pushes : 0;
  totals->moves += solved ? result.moves : 0;
  totals->positions += result.positions;
  totals->seconds += result.seconds;
}

void ReportTotals(benchmark::State& state, const CTotals* totals) {
  for (auto _ : state) benchmark::DoNotOptimize(totals->levels);
  state.counters["levels"] = totals->levels;
  state.counters["solved"] = totals->solved;
  state.counters["pushes"] = (double)totals->pushes;
  state.counters["moves"] = (double)totals->moves;
  state.counters["positions"] = (double)totals->positions;
  state.counters["solver_seconds"] = totals->seconds;
  state.counters["positions_per_s"] = totals->seconds > 0 ? totals->positions / totals->seconds : 0;
}

// Kept for the life of the program: the benchmarks point to these.
std::vector<std::unique_ptr<CLevelMap>> Levels;
CTotals MicrobanTotals, ShippedTotals;

// One run of the solver per level: the figures are the solver's own.
void Register(const std::string& name, std::unique_ptr<CLevelMap> map, CTotals* totals) {
  benchmark::RegisterBenchmark(name.c_str(), SolveOnce, map.get(), totals)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  Levels.push_back(std::move(map));
}

void AddMicroban() {
  std::string path = PUSHWRIGHT_SOURCE_DIR "/../shared/benchmarks/microban.xsb";
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return;
  CNotationReader reader(file);
  CTextLevel text;
  while (reader.Next(text)) {
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    std::string reason;
    if (!BuildLevelMap(text, *map, reason)) continue;  // the three that do not fit the grid
    Register("Microban/" + std::to_string(text.number), std::move(map), &MicrobanTotals);
  }
  fclose(file);
  benchmark::RegisterBenchmark("Microban/Totals", ReportTotals, &MicrobanTotals)->Iterations(1);
}

void AddShippedPacks() {
  std::string root = PUSHWRIGHT_GAMEDIR "/levelpacks";
  DIR* dir = opendir(root.c_str());
  if (!dir) return;
  std::vector<std::string> packs;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.' && IsDirectory(root + "/" + entry->d_name)) packs.push_back(entry->d_name);
  closedir(dir);
  std::sort(packs.begin(), packs.end());
  for (const std::string& pack : packs) {
    int count = CountPackLevels(root + "/" + pack);
    for (int n = 1; n <= count; n++) {
      std::unique_ptr<CLevelMap> map(new CLevelMap());
      map->Load(PackLevelPath(root + "/" + pack, n).c_str());
      Register("Shipped/" + pack + "/" + std::to_string(n), std::move(map), &ShippedTotals);
    }
  }
  benchmark::RegisterBenchmark("Shipped/Totals", ReportTotals, &ShippedTotals)->Iterations(1);
}

bool Registered = (AddMicroban(), AddShippedPacks(), true);

}  // namespace
