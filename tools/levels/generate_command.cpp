/*
 * Prints the number of generated levels asked for, each as notation with a title and its solution.
 * One random source and one set of seen levels serve the whole run, so what a level becomes can
 * depend on those before it. The first level that cannot be found ends the run, with the earlier
 * ones already printed.
 */
#include "tools/levels/generate_command.h"

#include <memory>
#include <set>
#include <string>

#include "tools/generator/generator.h"
#include "tools/levels/notation_writer.h"
#include "tools/levels/tool_exit.h"

int GenerateLevels(const CToolOptions& command, FILE* out, FILE* err) {
  CGeneratorOptions options;
  options.width = (int)command.width;
  options.height = (int)command.height;
  options.boxes = (int)command.boxes;
  options.minPushes = (int)command.minPushes;
  options.positions = (size_t)command.positions;
  options.stages = (int)command.stages;
  // 0 carries --no-solve to the generator; it cannot be mistaken for a --time, which must be above
  // 0.
  options.solverSeconds = command.noSolve ? 0 : command.limits.seconds;
  // --seed is limited to 0xFFFFFFFF, so the cast loses nothing.
  CRandom random((uint32_t)command.seed);
  std::set<std::string> seen;
  for (long long n = 1; n <= command.count; n++) {
    CGeneratedLevel level;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    if (!GenerateLevel(options, random, seen, level) || !BuildGeneratedMap(level, *map)) {
      fprintf(err, "pushwright-levels: no level %lld found in %d rooms\n", n, options.tries);
      return ExitFailed;
    }
    char title[160];
    snprintf(title, sizeof title, "Generated %lld (seed %lld, %d pushes, %d moves, %d box changes%s)", n,
             command.seed, level.pushes, level.moves, level.changes,
             level.fewestPushes ? ", fewest pushes" : "");
    std::string warning, text = LevelToNotation(*map, title, warning);
    text.pop_back();  // the blank line comes after the solution
    fprintf(out, "%sSolution: %s\n\n", text.c_str(), level.solution.c_str());
    if (!OutputWorks(out, err)) return ExitFailed;
  }
  return ExitDone;
}
