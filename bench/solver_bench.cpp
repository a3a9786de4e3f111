// The solver over the Microban collection (10 s and 2 GiB a level), over
// Microban II (10 s) and XSokoban (any solution, 60 s) from the single-level
// files of Debian's cavepacker-data when it is installed, and over every
// shipped pack: per level whether it was solved, pushes, moves, positions,
// bytes per position, time and positions per second, and the moves of the
// reference solution beside the level file; then the totals.
// PUSHWRIGHT_CAVEPACKER_MAPS names the folder of those files when dpkg does
// not know the package.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/level_packs.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"
#include "tools/solver/solver.h"
#include "world/moves.h"

namespace {

struct CTotals {
  int levels = 0, solved = 0;
  long long pushes = 0, moves = 0, positions = 0;
  double seconds = 0;
  size_t mostBytes = 0;
  // Over the levels solved with as many pushes as their reference solution.
  int compared = 0;
  long long comparedMoves = 0, referenceMoves = 0;
};

// A level with what the solver may spend on it and the reference solution
// beside its file, if any.
struct CBenchLevel {
  std::unique_ptr<CLevelMap> map;
  CSolverLimits limits;
  std::string reference;  // LURD letters, any case
  CTotals* totals;
};

CSolverLimits BenchLimits(double seconds, bool anySolution) {
  CSolverLimits limits;
  limits.seconds = seconds;
  limits.memoryBytes = (size_t)2 << 30;
  limits.anySolution = anySolution;
  return limits;
}

// Plays the reference letters on the bare grid: its pushes, or -1 when it
// does not play.
int ReferencePushes(const CLevelMap& map, const std::string& letters) {
  std::vector<char> cell(GridWidth * GridHeight, ' ');
  int keeper = -1;
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    int at = part->gridY * GridWidth + part->gridX;
    if (part->type == PartWall) cell[at] = '#';
    if (part->type == PartBox) cell[at] = '$';
    if (part->type == PartPlayer) keeper = at;
  }
  int pushes = 0;
  for (char letter : letters) {
    int d = DirectionOfLetter(letter);
    if (d < 0 || keeper < 0) return -1;
    int dx = MoveSteps[d].dx, dy = MoveSteps[d].dy;
    auto inside = [](int x, int y) { return x >= 0 && x < GridWidth && y >= 0 && y < GridHeight; };
    int x = keeper % GridWidth + dx, y = keeper / GridWidth + dy;
    if (!inside(x, y) || cell[y * GridWidth + x] == '#') return -1;
    if (cell[y * GridWidth + x] == '$') {
      if (!inside(x + dx, y + dy) || cell[(y + dy) * GridWidth + x + dx] != ' ') return -1;
      cell[y * GridWidth + x] = ' ';
      cell[(y + dy) * GridWidth + x + dx] = '$';
      pushes++;
    }
    keeper = y * GridWidth + x;
  }
  return pushes;
}

void SolveOnce(benchmark::State& state, const CBenchLevel* level) {
  CSolveResult result;
  std::string reason;
  for (auto _ : state) {
    if (!SolveLevel(*level->map, level->limits, result, reason)) {
      state.SkipWithError(reason.c_str());
      return;
    }
  }
  bool solved = result.status == SolveSolved;
  state.counters["solved"] = solved;
  state.counters["pushes"] = result.pushes;
  state.counters["moves"] = result.moves;
  state.counters["positions"] = (double)result.positions;
  state.counters["move_positions"] = (double)result.movePositions;
  // Over the positions of both searches, the one for the fewest pushes and
  // the one for fewer moves after it.
  long long stored = result.positions + result.movePositions;
  state.counters["bytes_per_position"] = stored > 0 ? (double)result.memoryBytes / stored : 0;
  state.counters["positions_per_s"] = result.seconds > 0 ? result.positions / result.seconds : 0;
  CTotals* totals = level->totals;
  totals->levels++;
  totals->solved += solved;
  totals->pushes += solved ? result.pushes : 0;
  totals->moves += solved ? result.moves : 0;
  totals->positions += result.positions;
  totals->seconds += result.seconds;
  totals->mostBytes = std::max(totals->mostBytes, result.memoryBytes);
  if (level->reference.empty()) return;
  state.counters["reference_moves"] = (double)level->reference.size();
  if (solved && ReferencePushes(*level->map, level->reference) == result.pushes) {
    totals->compared++;
    totals->comparedMoves += result.moves;
    totals->referenceMoves += (long long)level->reference.size();
  }
}

void ReportTotals(benchmark::State& state, const CTotals* totals) {
  for (auto _ : state) benchmark::DoNotOptimize(totals->levels);
  state.counters["levels"] = totals->levels;
  state.counters["solved"] = totals->solved;
  state.counters["pushes"] = (double)totals->pushes;
  state.counters["moves"] = (double)totals->moves;
  state.counters["positions"] = (double)totals->positions;
  state.counters["most_bytes"] = (double)totals->mostBytes;
  state.counters["solver_seconds"] = totals->seconds;
  state.counters["positions_per_s"] = totals->seconds > 0 ? totals->positions / totals->seconds : 0;
  if (totals->compared == 0) return;
  state.counters["compared_levels"] = totals->compared;
  state.counters["compared_moves"] = (double)totals->comparedMoves;
  state.counters["reference_moves"] = (double)totals->referenceMoves;
}

// Kept for the life of the program: the benchmarks point to these.
std::vector<std::unique_ptr<CBenchLevel>> Levels;
CTotals MicrobanTotals, MicrobanTwoTotals, XSokobanTotals, ShippedTotals;

// One run of the solver per level: the figures are the solver's own.
void Register(const std::string& name, std::unique_ptr<CLevelMap> map, const CSolverLimits& limits,
              const std::string& reference, CTotals* totals) {
  std::unique_ptr<CBenchLevel> level(new CBenchLevel{std::move(map), limits, reference, totals});
  benchmark::RegisterBenchmark(name.c_str(), SolveOnce, level.get())->Iterations(1)->Unit(benchmark::kMillisecond);
  Levels.push_back(std::move(level));
}

// The folder of cavepacker-data's single-level files, or "" without it.
std::string FindCavepackerMaps() {
  if (const char* named = getenv("PUSHWRIGHT_CAVEPACKER_MAPS")) return named;
  std::string found;
  FILE* listing = popen("dpkg -L cavepacker-data 2>/dev/null", "r");
  if (!listing) return found;
  char line[512];
  while (fgets(line, sizeof line, listing)) {
    std::string path(line);
    while (!path.empty() && isspace((unsigned char)path.back())) path.pop_back();
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, "/maps") == 0) found = path;
  }
  pclose(listing);
  return found;
}

// A reference solution: LURD letters, a count before a letter or a
// bracketed group repeating it.
std::string Expand(const std::string& text, size_t& at) {
  std::string letters;
  while (at < text.size() && text[at] != ')') {
    int count = 0;
    while (at < text.size() && isdigit((unsigned char)text[at])) count = count * 10 + (text[at++] - '0');
    if (at >= text.size()) break;
    std::string unit;
    if (text[at] == '(') {
      at++;
      unit = Expand(text, at);
      at++;  // the closing bracket
    } else if (DirectionOfLetter(text[at]) >= 0) {
      unit = std::string(1, text[at++]);
    } else {
      at++;
      continue;
    }
    for (int i = 0; i < std::max(count, 1); i++) letters += unit;
  }
  return letters;
}

std::string ReadReference(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return std::string();
  std::string text;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  fclose(file);
  size_t at = 0;
  return Expand(text, at);
}

// Every level of a notation file that fits the grid.
void AddFile(const std::string& path, const std::string& name, const CSolverLimits& limits,
             const std::string& referencePrefix, CTotals* totals) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return;
  CNotationReader reader(file);
  CTextLevel text;
  while (reader.Next(text)) {
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    std::string reason;
    if (!BuildLevelMap(text, *map, reason)) continue;  // too large for the grid
    char number[16];
    snprintf(number, sizeof number, "%04d", text.number);
    std::string reference = referencePrefix.empty() ? "" : ReadReference(referencePrefix + number + ".sol");
    Register(name + std::to_string(text.number), std::move(map), limits, reference, totals);
  }
  fclose(file);
}

// The files <set>0001.sok on, as one collection.
void AddSet(const std::string& maps, const char* set, const std::string& name,
            const CSolverLimits& limits, CTotals* totals) {
  for (int n = 1;; n++) {
    char number[16];
    snprintf(number, sizeof number, "%04d", n);
    std::string stem = maps + "/" + set + number;
    if (!PathExists(stem + ".sok")) break;
    FILE* file = fopen((stem + ".sok").c_str(), "rb");
    if (!file) continue;
    CNotationReader reader(file);
    CTextLevel text;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    std::string reason;
    if (reader.Next(text) && BuildLevelMap(text, *map, reason))
      Register(name + std::to_string(n), std::move(map), limits, ReadReference(stem + ".sol"), totals);
    fclose(file);
  }
  benchmark::RegisterBenchmark((name + "Totals").c_str(), ReportTotals, totals)->Iterations(1);
}

void AddCollections() {
  std::string maps = FindCavepackerMaps();
  AddFile(PUSHWRIGHT_SOURCE_DIR "/../shared/benchmarks/microban.xsb", "Microban/", BenchLimits(10, false),
          maps.empty() ? "" : maps + "/microban01_", &MicrobanTotals);
  benchmark::RegisterBenchmark("Microban/Totals", ReportTotals, &MicrobanTotals)->Iterations(1);
  if (maps.empty()) return;
  AddSet(maps, "microban02_", "MicrobanII/", BenchLimits(10, false), &MicrobanTwoTotals);
  AddSet(maps, "xsokoban", "XSokobanAny/", BenchLimits(60, true), &XSokobanTotals);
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
      Register("Shipped/" + pack + "/" + std::to_string(n), std::move(map), BenchLimits(10, false), "",
               &ShippedTotals);
    }
  }
  benchmark::RegisterBenchmark("Shipped/Totals", ReportTotals, &ShippedTotals)->Iterations(1);
}

bool Registered = (AddCollections(), AddShippedPacks(), true);

}  // namespace
