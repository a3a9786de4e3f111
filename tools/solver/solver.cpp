#include "tools/solver/solver.h"

#include <memory>

#include "tools/solver/puzzle.h"
#include "tools/solver/search.h"

bool SolveLevel(const CLevelMap& map, const CSolverLimits& limits, CSolveResult& result,
                std::string& reason) {
  std::unique_ptr<CPuzzle> puzzle(new CPuzzle());
  result = CSolveResult();
  if (!BuildPuzzle(map, *puzzle, reason)) return false;
  std::unique_ptr<CSearch> search(new CSearch(*puzzle, limits));
  search->Run(result);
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
