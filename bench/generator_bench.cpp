// The time the generator takes for one level of each size class, with the
// options the shipped packs were made with (the solver's time to shorten
// each solution included).
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "tools/generator/generator.h"

namespace {

// The rows of SizeClasses fill these fields by position, so a field moved here must move in every
// row too.
struct CSizeClass {
  const char* name;
  int width, height, boxes, minPushes, stages;
  size_t positions;
};

const CSizeClass SizeClasses[] = {
    {"small_9x8_3_boxes", 9, 8, 3, 16, 1, 200000},
    {"medium_12x10_5_boxes", 12, 10, 5, 35, 3, 100000},
    {"large_16x12_7_boxes", 16, 12, 7, 60, 12, 15000},
    {"largest_19x14_9_boxes", 19, 14, 9, 100, 20, 15000},
};

void GenerateOne(benchmark::State& state, const CSizeClass* size) {
  CGeneratorOptions options;
  options.width = size->width;
  options.height = size->height;
  options.boxes = size->boxes;
  options.minPushes = size->minPushes;
  options.stages = size->stages;
  options.positions = size->positions;
  options.solverSeconds = 5;
  uint32_t seed = 1;
  int tries = 0;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on from each call, so repeated runs time the same levels. The empty
    // set keeps earlier levels from affecting this one.
    CRandom random(seed++);
    std::set<std::string> seen;
    CGeneratedLevel level;
    if (!GenerateLevel(options, random, seen, level)) {
      state.SkipWithError("no level within the tries");
      return;
    }
    tries += level.tries;
  }
  // kAvgIterations divides the sum by the iterations: 3 and 5 tries over two levels report 4.
  state.counters["rooms_per_level"] = benchmark::Counter(tries, benchmark::Counter::kAvgIterations);
}

int RegisterSizeClasses() {
  // Must stay a reference: the benchmark keeps the pointer and uses it after this function
  // returns. Classes of 7 and 9 boxes run twice, the smaller ones five times.
  for (const CSizeClass& size : SizeClasses)
    benchmark::RegisterBenchmark((std::string("Generate/") + size.name).c_str(), GenerateOne, &size)
        ->Unit(benchmark::kSecond)
        ->Iterations(size.boxes > 5 ? 2 : 5);
  return 0;
}

// Initialised before main, which registers the benchmarks before they are run.
const int Registered = RegisterSizeClasses();

}  // namespace
