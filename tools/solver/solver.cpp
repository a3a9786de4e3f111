/*
 * Builds a puzzle from a level map and hands it to one of three searches, chosen by the thread
 * count and by whether any solution will do. True means only that a search ran; its outcome is in
 * result.
 */
#include "tools/solver/solver.h"

#include <memory>

#include "tools/solver/frozen_start.h"
#include "tools/solver/parallel_search.h"
#include "tools/solver/portfolio.h"
#include "tools/solver/puzzle.h"

bool SolveLevel(const CLevelMap& map, const CSolverLimits& limits, CSolveResult& result,
                std::string& reason) {
  std::unique_ptr<CPuzzle> puzzle(new CPuzzle());
  // A refused level keeps these defaults, whose status reads SolveUnsolvable, so callers must
  // check the return value first.
  result = CSolveResult();
  if (!BuildPuzzle(map, *puzzle, reason)) return false;
  WallInFrozenBoxes(*puzzle);
  if (limits.anySolution && limits.threads > 1) {
    SolvePortfolio(map, *puzzle, limits, result);
  } else if (limits.threads > 1) {
    std::unique_ptr<CSearchTeam> team(new CSearchTeam(*puzzle, limits));
    team->Run(result);
  } else {
    SearchWithSettings(*puzzle, limits, PortfolioSettings[0], nullptr, result);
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
