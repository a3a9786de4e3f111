#include "tools/solver/solver.h"

#include <algorithm>
#include <memory>

#include "tools/solver/frozen_start.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/search.h"

bool SolveLevel(const CLevelMap& map, const CSolverLimits& limits, CSolveResult& result,
                std::string& reason) {
  std::unique_ptr<CPuzzle> puzzle(new CPuzzle());
  result = CSolveResult();
  if (!BuildPuzzle(map, *puzzle, reason)) return false;
  WallInFrozenBoxes(*puzzle);
  std::unique_ptr<CSearch> search(new CSearch(*puzzle, limits, true));
  search->Run(result);
  if (result.status == SolveUnsolvable && search->LeftOutPushes()) {
    // The steps into rooms of goals left out pushes that a solution may
    // need: the rest of the time goes to a search without them.
    CSolveResult first = result;
    CSolverLimits rest = limits;
    rest.seconds = std::max(0.0, limits.seconds - first.seconds);
    search.reset(new CSearch(*puzzle, rest, false));
    search->Run(result);
    result.positions += first.positions;
    result.seconds += first.seconds;
    result.memoryBytes = std::max(result.memoryBytes, first.memoryBytes);
  }
  return true;
}

const char* DescribeSolveStatus(SolveStatus status) {
  switch (status) {
    case SolveSolved: return "solved";
    case SolveUnsolvable: return "unsolvable";
    case SolveGaveUpTime: return "gave up (time limit)";
    case SolveGaveUpMemory: return "gave up (memory limit)";
  }
  return "?";
}
