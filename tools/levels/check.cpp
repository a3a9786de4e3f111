/*
 * Judges each level of a pack three ways and turns the findings into one report line per level, a
 * closing summary and an exit status. CheckPack first prints the faults in the pack's files, then
 * hands each level that ForEachLevel yields to CheckLevel, which prints as it goes and adds to one
 * shared CTally. The tally and the fault list become a status only at the end, so a bad level does
 * not keep the others from being checked.
 */
#include "tools/levels/check.h"

#include <memory>
#include <string>
#include <vector>

#include "tools/levels/canonical_file.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_source.h"
#include "tools/levels/pack_layout.h"
#include "tools/levels/solve_command.h"
#include "tools/levels/tool_exit.h"
#include "world/level_rules.h"
#include "world/moves.h"

namespace {

// A level without a map counts only in levels and failed, so the other counts need not add up to
// levels.
struct CTally {
  int levels = 0, accepted = 0, canonical = 0, solved = 0, unsolvable = 0, gaveUp = 0, failed = 0;
};

const char* DescribeVerdict(LevelVerdict verdict) {
  switch (verdict) {
    case LevelAccepted: return "accepted by the level check";
    case LevelNoPlayer: return "refused by the level check: no player";
    case LevelTooFewBoxes: return "refused by the level check: more spots than boxes";
    case LevelNoOpenSpot: return "refused by the level check: no empty spot";
  }
  return "?";
}

// SolvingUndecided earns a level a warning at most; SolvingFault fails it.
enum SolvingVerdict { SolvingProven, SolvingUndecided, SolvingFault };

// The solver's verdict in words.
SolvingVerdict DescribeSolving(CLevelMap& map, const CSolverLimits& limits, CTally& tally,
                               std::string& text) {
  CSolveResult result;
  std::string reason;
  if (!SolveLevel(map, limits, result, reason)) {
    text = "not solvable as it stands: " + reason;
    tally.unsolvable++;
    return SolvingFault;
  }
  // A solution counts only once it has been replayed on the map. One that does not play returns
  // here, before solved, unsolvable or gaveUp is touched, and shows up in failed alone.
  if (result.status == SolveSolved && !ReplaySolution(map, result.solution, reason)) {
    text = "solver error: its solution does not play: " + reason;
    return SolvingFault;
  }
  text = std::string(DescribeSolveStatus(result.status)) + " (" + DescribeSolveFigures(result) + ")";
  if (result.status == SolveSolved) tally.solved++;
  else if (result.status == SolveUnsolvable) tally.unsolvable++;
  else tally.gaveUp++;
  if (result.status == SolveSolved) return SolvingProven;
  return result.status == SolveUnsolvable ? SolvingFault : SolvingUndecided;
}

void CheckLevel(CSourceLevel& level, const CSolverLimits& limits, CTally& tally, FILE* out) {
  tally.levels++;
  if (!level.map) {
    tally.failed++;
    fprintf(out, "%s: FAILED: %s\n", level.name.c_str(), level.refusal.c_str());
    return;
  }
  level.map->StepAll();  // a box standing on a spot counts as covered from its first step
  LevelVerdict verdict = JudgeLevel(*level.map);
  std::string fault = FindNonCanonical(level.path), solving;
  bool accepted = verdict == LevelAccepted, canonical = fault.empty();
  // The solver runs even when the level is already refused or not canonical, so the line printed
  // below carries all three findings.
  SolvingVerdict solved = DescribeSolving(*level.map, limits, tally, solving);
  tally.accepted += accepted;
  tally.canonical += canonical;
  bool passed = accepted && canonical && solved != SolvingFault;
  // Counted once, however many of the three checks went wrong.
  if (!passed) tally.failed++;
  const char* mark = !passed ? "FAILED: " : solved == SolvingUndecided ? "WARNING: " : "";
  fprintf(out, "%s: %s%s, %s, %s\n", level.name.c_str(), mark, DescribeVerdict(verdict),
          canonical ? "canonical" : ("not canonical: " + fault).c_str(), solving.c_str());
}

}  // namespace

int CheckPack(const char* packDir, const CSolverLimits& limits, FILE* out, FILE* err) {
  if (!IsDirectory(packDir)) {
    fprintf(err, "pushwright-levels: %s is not a pack directory\n", packDir);
    return ExitFailed;
  }
  std::vector<std::string> faults = FindLayoutFaults(packDir), unusable = FindGameLimitProblems(packDir);
  faults.insert(faults.end(), unusable.begin(), unusable.end());
  for (const std::string& fault : faults) fprintf(out, "%s: FAILED: %s\n", packDir, fault.c_str());
  CTally tally;
  std::string error;
  bool read = ForEachLevel(packDir, 0, [&](CSourceLevel& level) {
    CheckLevel(level, limits, tally, out);
    return OutputWorks(out, err);
  }, error);
  if (!read) {
    if (!error.empty()) fprintf(err, "pushwright-levels: %s\n", error.c_str());
    return ExitFailed;
  }
  fprintf(out,
          "%d levels: %d accepted by the level check, %d canonical, %d solved, %d unsolvable, "
          "%d gave up; %d failed",
          tally.levels, tally.accepted, tally.canonical, tally.solved, tally.unsolvable,
          tally.gaveUp, tally.failed);
  if (!faults.empty()) fprintf(out, "; %zu faults in the pack's files", faults.size());
  fputc('\n', out);
  // A fault outranks a give-up: one failed level and two undecided ones exit with ExitRefused.
  // ExitGaveUp needs a pack with no failed level and no fault in its files.
  if (tally.failed > 0 || !faults.empty()) return ExitRefused;
  return tally.gaveUp > 0 ? ExitGaveUp : ExitDone;
}
