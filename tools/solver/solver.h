// Finds push-optimal solutions of game levels, with the fewest moves among
// them that it finds in time, written as LURD letters (lower case a step,
// upper case a push); or, asked for any solution, one
// found sooner whose pushes are not proven the fewest.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_SOLVER_H
#define PUSHWRIGHT_TOOLS_SOLVER_SOLVER_H

#include <cstddef>
#include <string>

#include "world/level_map.h"

struct CSolverLimits {
  double seconds = 10;
  size_t memoryBytes = (size_t)2 << 30;
  bool anySolution = false;
  int threads = 1;  // searches run side by side (1: one search, as on the handheld)
};

enum SolveStatus {
  SolveSolved,
  SolveUnsolvable,     // every position reachable from the start was searched
  SolveGaveUpTime,
  SolveGaveUpMemory
};

struct CSolveResult {
  SolveStatus status = SolveUnsolvable;
  std::string solution;
  int pushes = 0;
  int moves = 0;
  bool provenOptimal = false;  // no solution has fewer pushes
  long long positions = 0;  // distinct positions stored
  long long movePositions = 0;  // those stored looking for fewer moves with the same pushes
  double seconds = 0;
  size_t memoryBytes = 0;  // the most the search held at once
};

// False, with the reason, when the level is not one the solver can take (no
// single keeper, pieces outside the grid, two boxes or two spots in a cell).
bool SolveLevel(const CLevelMap& map, const CSolverLimits& limits, CSolveResult& result,
                std::string& reason);

const char* DescribeSolveStatus(SolveStatus status);

#endif
