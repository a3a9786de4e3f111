// The fewest pushes that bring two boxes alone, the others taken off, onto
// two spots, for every pair of cells and every cell of the keeper, found
// once by pulling pairs of boxes back from pairs of spots. Two boxes often
// stand in each other's way, or one stands where the keeper must push the
// other from, which the matching (each box alone) does not see.
//
// Why the bound stays admissible and consistent: in any solution the two
// boxes end on two spots and their pushes, with the other boxes gone, still
// can be made (the keeper walks at least as freely), so they number at
// least the pair's pushes alone; the other boxes' pushes number at least
// their own matching onto all the spots. So each pair gives a lower bound,
// its pushes plus the others' matching, and the bound is the highest of
// them and the matching. A push changes one box: the pair with it loses at
// most one push (the push can be made alone too), a pair without it keeps
// its pushes (the keeper stays in the same part of the floor round the
// pair), and each matching drops by at most one; so each term, and their
// highest, drops by at most one a push.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PAIR_BOUND_H
#define PUSHWRIGHT_TOOLS_SOLVER_PAIR_BOUND_H

#include <cstdint>
#include <vector>

#include "tools/solver/grow_array.h"
#include "tools/solver/matching.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/sided_distance.h"

class CPairBound {
 public:
  // The table takes its memory from the budget; a level too big for it
  // gets no table, and its bound is the matching's.
  CPairBound(const CPuzzle& puzzle, CMemoryBudget& budget);
  ~CPairBound();
  CPairBound(const CPairBound&) = delete;
  CPairBound& operator=(const CPairBound&) = delete;
  // The higher of `bound` (the matching of these boxes, the keeper at
  // `keeper`) and each pair's pushes alone plus the others' matching;
  // MatchingImpossible when some pair alone can reach no two spots.
  int Raise(const uint16_t* boxes, int boxCount, int keeper, int bound);

 private:
  void Measure();
  int Flood(int a, int b, int from);
  size_t PairIndex(int a, int b) const;

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  CSidedDistance distance;
  std::vector<int> boxRank, keeperRank;  // of the cells a box, or the keeper, can stand on; -1 for none
  int boxCells, keeperCells;
  size_t tableBytes;
  std::vector<uint8_t> pushes;  // pushes[PairIndex + keeperRank], PairFar for none
  std::vector<size_t> pairRow;  // PairIndex of the first pair of each higher box rank
  std::vector<int> nearestFromSide;  // a box's fewest pushes to any spot, by its side
  std::vector<int> queue;
  std::vector<uint32_t> seen;
  uint32_t stamp;
  std::vector<int> nearest;  // of the boxes of the position being judged
};

#endif
