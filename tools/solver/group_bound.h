// The fewest pushes that bring a group of three boxes alone, the others
// taken off, onto three spots (two boxes onto two where a table of groups
// of three would be too big), for every group of cells and every cell of
// the keeper, found once by pulling groups of boxes back from groups of
// spots. Boxes often stand in each other's way, or where the keeper must
// push another from, which the matching (each box alone) does not see.
//
// Why the bound stays admissible and consistent: in any solution the boxes
// of a group end on spots of their own, and their pushes, with the other
// boxes gone, can still be made (the keeper walks at least as freely), so
// they number at least the group's pushes alone; every other box needs at
// least the pushes to its nearest spot. So each group gives a lower bound,
// the group's pushes plus the other boxes' nearest spots, and the bound is
// the highest of them and the matching. A push moves one box: a group with
// it loses at most one push (the push can be made alone too), a group
// without it keeps its pushes (neither its boxes nor the part of the floor
// round them that holds the keeper change), and the box's own nearest spot
// comes at most one push nearer; so each term, and the highest of them,
// drops by at most one a push.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_GROUP_BOUND_H
#define PUSHWRIGHT_TOOLS_SOLVER_GROUP_BOUND_H

#include <cstdint>
#include <vector>

#include "tools/solver/grow_array.h"
#include "tools/solver/matching.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/sided_distance.h"

class CGroupBound {
 public:
  // The table takes its memory from the budget; a level too big even for
  // a table of pairs gets none, and its bound is the matching's.
  CGroupBound(const CPuzzle& puzzle, CMemoryBudget& budget);
  ~CGroupBound();
  CGroupBound(const CGroupBound&) = delete;
  CGroupBound& operator=(const CGroupBound&) = delete;
  // The higher of `bound` (the matching of these boxes, the keeper at
  // `keeper`) and each group's pushes alone plus the other boxes' nearest
  // spots; MatchingImpossible when some group alone can reach no spots.
  int Raise(const uint16_t* boxes, int boxCount, int keeper, int bound);

 private:
  void Measure();
  void Flood(const int* cells, int from);
  size_t GroupIndex(const int* cells) const;

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  CSidedDistance distance;
  std::vector<int> boxRank, keeperRank;  // of the cells a box, or the keeper, can stand on; -1 for none
  int boxCells, keeperCells;
  size_t tableBytes;
  std::vector<uint8_t> pushes;  // pushes[GroupIndex + keeperRank], GroupFar for none
  int groupSize;                    // 3, or 2 where a table of groups of three would be too big
  std::vector<size_t> choose[3];    // choose[k][rank]: rank over k + 1, times keeperCells
  std::vector<int> nearestFromSide;  // a box's fewest pushes to any spot, by its side
  std::vector<int> queue;
  std::vector<uint32_t> seen;
  uint32_t stamp;
  // Of the boxes of the position being judged that a group can hold.
  std::vector<int> nearest;
  std::vector<size_t> offsets[3];  // offsets[k][box]: its part of a group's index when k-th in it
};

#endif
