// The least total cost of giving every goal its own box, each box's cost its
// pushes alone with the keeper on its side: a lower bound on the pushes
// still needed.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_MATCHING_H
#define PUSHWRIGHT_TOOLS_SOLVER_MATCHING_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"
#include "tools/solver/sided_distance.h"

const int MatchingImpossible = -1;

// A box's cost for a goal taken higher than its pushes alone; PuzzleFar
// for a goal the box can never be given.
struct CRaisedCost {
  int box, goal, cost;
};

class CMatching {
 public:
  explicit CMatching(const CPuzzle& puzzle);
  // Pushes needed at least with the boxes at these cells and the keeper at
  // its cell, or MatchingImpossible when some goal can be given no box at all.
  int LowerBound(const uint16_t* boxes, int keeper);
  // The same after box `box` of the last LowerBound has been pushed on to
  // `cell`, the keeper then at `keeper`, repairing that matching instead of
  // building a new one. Only for levels with as many boxes as goals. The
  // keeper walked round the other boxes, so it stays on their sides.
  int LowerBoundAfterMove(int box, int cell, int keeper);
  // The last matching found, with column `moved` taken out and put back in
  // at `at`, as the boxes of the position it belongs to are ordered: goal
  // and box potentials, and the goal each box is given (0 for none, else
  // goal number plus one). It is kept small, in 16 and 8 bits, so that
  // twice as many fit in the memory kept for them; one that does not fit
  // is marked so and false returned.
  bool Export(int moved, int at, int16_t* potentials, uint8_t* rows) const;
  // Takes an exported matching as that of the last LowerBound, for these
  // boxes; false, taking nothing, for one that did not fit (the caller then
  // builds it anew).
  bool Import(const uint16_t* boxes, int keeper, const int16_t* potentials, const uint8_t* rows);
  // The last matching again with some costs taken higher, repaired: the
  // potentials stay feasible when costs only rise, so only the goals whose
  // box became dearer need a search. Only for levels with as many boxes as
  // goals.
  int LowerBoundRaised(const CRaisedCost* raised, int raisedCount);
  int ExportedPotentials() const { return goalCount + boxCount; }

 private:
  bool FillCosts(const uint16_t* boxes, int keeper);
  bool FillCostsFromSides();
  // Pushes from a box's side to a goal, NoWay for none.
  int Cost(int goal, int side) const;
  void Augment(int row);
  int Sum() const;
  static int Clipped(int total);

  CSidedDistance distance;
  int goalCount, boxCount;
  std::vector<int> sides;  // of the boxes, as CSidedDistance::Side gives them
  std::vector<int> cost, rowPotential, columnPotential, rowOfColumn, way, slack;
  std::vector<char> used, rowMatched;
  // The matching of the last LowerBound, which LowerBoundAfterMove starts from.
  std::vector<int> savedRowPotential, savedColumnPotential, savedRowOfColumn, savedColumn;
  int savedTotal;
  // When not 0, the last matching is the saved one but for this column's
  // potential, and the working arrays were left as they were.
  int repairedColumn, repairedPotential;
  // Whether cost is still that of an earlier position than sides.
  bool costsStale;
  std::vector<int> movedColumn;  // the costs of the box LowerBoundAfterMove moved
  std::vector<int> freedRows;    // the goals LowerBoundRaised gave their boxes back
};

#endif
