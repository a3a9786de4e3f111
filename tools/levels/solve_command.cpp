/*
 * Solves the levels of a path one after another, prints a result for each and folds the outcomes
 * into one exit code. SolveLevels drives the visits and SolveOne handles a single level. A level
 * that fails does not end the run; a failed read or output that no longer works does, and then the
 * code is ExitFailed.
 */
#include "tools/levels/solve_command.h"

#include "tools/levels/level_source.h"
#include "tools/levels/tool_exit.h"
#include "world/moves.h"

namespace {

int ExitFor(SolveStatus status) {
  if (status == SolveSolved) return ExitDone;
  if (status == SolveUnsolvable) return ExitRefused;
  return ExitGaveUp;
}

int SolveOne(CSourceLevel& level, const CSolverLimits& limits, FILE* out, FILE* err) {
  if (!level.map) {
    fprintf(err, "%s: not a level of the game: %s\n", level.name.c_str(), level.refusal.c_str());
    return ExitRefused;
  }
  CSolveResult result;
  std::string reason;
  // False here means the solver did not take the level on, unlike SolveUnsolvable, which is a
  // result and is printed as one.
  if (!SolveLevel(*level.map, limits, result, reason)) {
    fprintf(err, "%s: cannot be solved here: %s\n", level.name.c_str(), reason.c_str());
    return ExitRefused;
  }
  // The solution is replayed on the map before anything is printed, so one that does not play
  // never reaches the output.
  if (result.status == SolveSolved && !ReplaySolution(*level.map, result.solution, reason)) {
    fprintf(err, "%s: the solution found does not play: %s\n", level.name.c_str(), reason.c_str());
    return ExitFailed;
  }
  bool unproven = result.status == SolveSolved && !result.provenOptimal;
  fprintf(out, "%s: %s%s, %s\n", level.name.c_str(), DescribeSolveStatus(result.status),
          unproven ? " (not proven optimal)" : "", DescribeSolveFigures(result).c_str());
  if (result.status == SolveSolved) fprintf(out, "%s\n", result.solution.c_str());
  return ExitFor(result.status);
}

}  // namespace

std::string DescribeSolveFigures(const CSolveResult& result) {
  char text[160];
  if (result.status == SolveSolved)
    snprintf(text, sizeof text, "%d pushes, %d moves, %lld positions, %.2f s", result.pushes,
             result.moves, result.positions, result.seconds);
  else
    snprintf(text, sizeof text, "%lld positions, %.2f s", result.positions, result.seconds);
  return text;
}

int SolveLevels(const char* path, int onlyLevel, const CSolverLimits& limits, FILE* out, FILE* err) {
  int worst = ExitDone;
  std::string error;
  bool read = ForEachLevel(path, onlyLevel, [&](CSourceLevel& level) {
    // Keeping the worse code stops a later solved level from hiding an earlier refusal.
    worst = WorseExit(worst, SolveOne(level, limits, out, err));
    return OutputWorks(out, err);
  }, error);
  if (!read) {
    // An empty error means the visitor stopped because the output failed, so there is no message
    // to add.
    if (!error.empty()) fprintf(err, "pushwright-levels: %s\n", error.c_str());
    return ExitFailed;
  }
  return worst;
}
