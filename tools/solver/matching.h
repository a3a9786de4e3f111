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
  // The same after box `box` of the last LowerBound has moved to `cell`,
  // repairing that matching instead of building a new one. Only for levels
  // with as many boxes as goals.
  int LowerBoundAfterMove(int box, int cell);
  // The last matching found, with column `moved` taken out and put back in
  // at `at`, as the boxes of the position it belongs to are ordered: goal
  // and box potentials, and the goal each box is given (0 for none, else
  // goal number plus one).
  void Export(int moved, int at, int32_t* potentials, uint16_t* rows) const;
  // Takes an exported matching as that of the last LowerBound, for these boxes.
  void Import(const uint16_t* boxes, const int32_t* potentials, const uint16_t* rows);
  int ExportedPotentials() const { return goalCount + boxCount; }

 private:
  bool FillCosts(const uint16_t* boxes);
  void Augment(int row);
  int Total() const;

  const CPuzzle& puzzle;
  int goalCount, boxCount;
  std::vector<int> cost, rowPotential, columnPotential, rowOfColumn, way, slack;
  std::vector<char> used, rowMatched;
  // The matching of the last LowerBound, which LowerBoundAfterMove starts from.
  std::vector<int> savedRowPotential, savedColumnPotential, savedRowOfColumn, savedColumn;
};

#endif
