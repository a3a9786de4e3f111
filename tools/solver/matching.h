// The least total cost of giving every goal its own box: a lower bound on the
// pushes still needed.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_MATCHING_H
#define PUSHWRIGHT_TOOLS_SOLVER_MATCHING_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

const int MatchingImpossible = -1;

class CMatching {
 public:
  explicit CMatching(const CPuzzle& puzzle);
  // Pushes needed at least with the boxes at these cells, or
  // MatchingImpossible when some goal can be given no box at all.
  int LowerBound(const uint16_t* boxes);

 private:
  const CPuzzle& puzzle;
  int goalCount, boxCount;
  std::vector<int> cost, rowPotential, columnPotential, rowOfColumn, way, slack;
  std::vector<char> used;
};

#endif
