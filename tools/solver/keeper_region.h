// The keeper's region in the position being expanded and in its children:
// the cells the keeper can walk to, named by the lowest of them. A child's
// region is found from its parent's, most often without a flood.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_KEEPER_REGION_H
#define PUSHWRIGHT_TOOLS_SOLVER_KEEPER_REGION_H

#include <cstdint>

#include "tools/solver/puzzle.h"

class CKeeperRegions {
 public:
  CKeeperRegions();
  // Marks the region of the position expanded, from the keeper's cell, in
  // reached with regionStamp; returns its lowest cell. blocked marks the
  // boxes and the walls.
  int EnterParent(const uint8_t* blocked, int keeper);
  // The region from `from`, marked in marks with a new stamp (see FloodKeeper).
  int Flood(const uint8_t* blocked, int from, uint32_t* marks) {
    return FloodKeeper(from, blocked, marks, ++stamp, queue, flooded);
  }
  // The lowest cell of the child's region once the box has been pushed from
  // `from` one step on to `to`, the keeper following it; blocked marks the
  // child's boxes and the walls, and is left as it was.
  int ChildLowest(uint8_t* blocked, int from, int to, int step);
  // What pushes(marks, mark) says of the keeper's region once the box
  // pushed from `from` has gone on along a tunnel to `to`, the keeper
  // behind it, marks marking with mark a region that gives the keeper the
  // same pushes but for pushing that box on. straight tells that the box
  // went on from a tunnel cell `from` (walls on both sides across the push)
  // through tunnel cells: the keeper's region is then the parent's, less
  // `to`, and the tunnel's cells behind the box, where the keeper can push
  // only that box on. So the parent's marks answer with no flood where `to`
  // is out of the parent's region, or where the parent's region keeps in
  // one piece without it (it is unmarked meanwhile). blocked marks the
  // child's boxes and the walls.
  template <typename CPushes>
  bool BehindPushedBox(const uint8_t* blocked, int to, int step, bool straight, const CPushes& pushes) {
    if (straight && reached[to] != regionStamp) return pushes(reached, regionStamp);
    if (straight && StaysJoinedWithout(to, to - step)) {
      reached[to] = 0;  // never a stamp
      bool answer = pushes(reached, regionStamp);
      reached[to] = regionStamp;
      return answer;
    }
    Flood(blocked, to - step, childReached);
    return pushes(childReached, stamp);
  }

  uint32_t reached[PuzzleCells];       // the parent's region, marked with regionStamp
  uint32_t childReached[PuzzleCells];  // the floods for the children
  uint32_t stamp, regionStamp;
  int queue[PuzzleCells];
  int flooded;  // the cells in queue after the last flood

 private:
  bool StaysJoinedWithout(int cell, int joined) const;
  bool KeepsLowest(const uint8_t* blocked, int from, int to, int& lowest);
  int OpenedLowest(const uint8_t* blocked, int cell, int to);

  int parentLowest;
  // The areas out of the parent's region that its children's pushes opened,
  // with their lowest cells: areaMark above areaBase names one.
  uint32_t areaMark[PuzzleCells];
  uint32_t areaBase, areaCount;
  int areaLowest[PuzzleCells];
};

#endif
