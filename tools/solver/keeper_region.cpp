#include "tools/solver/keeper_region.h"

#include <algorithm>
#include <cstring>

CKeeperRegions::CKeeperRegions() : stamp(0), regionStamp(0), flooded(0), parentLowest(0) {
  memset(reached, 0, sizeof reached);
  memset(childReached, 0, sizeof childReached);
}

int CKeeperRegions::EnterParent(const uint8_t* blocked, int keeper) {
  if (stamp > 0xF0000000u) {  // stamps would soon wrap round
    memset(reached, 0, sizeof reached);
    memset(childReached, 0, sizeof childReached);
    stamp = 0;
  }
  parentLowest = Flood(blocked, keeper, reached);
  regionStamp = stamp;
  return parentLowest;
}

// Most pushes change the region only by the two cells, which needs no
// flood; an area the push opens up beside `from` is flooded alone, shut off
// from the region.
int CKeeperRegions::ChildLowest(uint8_t* blocked, int from, int to, int step) {
  int lowest = parentLowest;
  if (reached[to] == regionStamp) {
    int parted;
    if (!StaysJoinedWithout(to, from) && !KeepsLowest(blocked, from, to, parted)) return parted;
    // The box went up or left onto the lowest cell: then the cell after it
    // is either joined to the region or `from` itself.
    if (parentLowest == to) lowest = to + 1;
  }
  const int sideSteps[2] = {step == 1 || step == -1 ? PuzzleWidth : 1,
                            step == 1 || step == -1 ? -PuzzleWidth : -1};
  int opened[2], openedCount = 0;
  for (int side : sideSteps)
    if (!blocked[from + side] && reached[from + side] != regionStamp) opened[openedCount++] = from + side;
  lowest = std::min(lowest, from);
  blocked[from] = 1;
  for (int i = 0; i < openedCount; i++)
    if (i == 0 || childReached[opened[i]] != stamp) lowest = std::min(lowest, Flood(blocked, opened[i], childReached));
  blocked[from] = 0;
  return lowest;
}

// Whether the keeper's region stays in one piece without this cell of it:
// the cell's neighbours in the region all lie in one unbroken arc of the
// eight cells around it, so they are joined without passing through it.
// `joined`, the cell beside it where the keeper stands, is joined to the
// region anyway: it may join two arcs, and an arc of it alone needs no test.
bool CKeeperRegions::StaysJoinedWithout(int cell, int joined) const {
  const int w = PuzzleWidth;
  const int around[8] = {-w, -w + 1, 1, w + 1, w, w - 1, -1, -w - 1};  // clockwise from above
  bool inRegion[8];
  int closed = -1;
  for (int i = 0; i < 8; i++) {
    inRegion[i] = reached[cell + around[i]] == regionStamp || cell + around[i] == joined;
    if (!inRegion[i] && closed < 0) closed = i;
  }
  if (closed < 0) return true;
  int arcs = 0;
  bool inArc = false, arcTouches = false;
  for (int k = 1; k <= 8; k++) {
    int i = (closed + k) % 8;
    if (inRegion[i]) {
      if (!inArc) arcTouches = false;
      inArc = true;
      // The even ones share a side with the cell.
      arcTouches = arcTouches || (i % 2 == 0 && cell + around[i] != joined);
    } else {
      if (inArc && arcTouches) arcs++;
      inArc = false;
    }
  }
  return arcs <= 1;
}

// Whether the keeper, at `from` beside the box just pushed onto `to`, can
// still walk to the region's lowest cell; the flood stops as soon as it
// meets it. When the keeper can not, the flood has gone all the way, and
// `lowest` is the lowest cell of the keeper's new region.
bool CKeeperRegions::KeepsLowest(const uint8_t* blocked, int from, int to, int& lowest) {
  flooded = -1;  // left so by a flood that stops early
  lowest = Flood(blocked, from, childReached, parentLowest == to ? -1 : parentLowest);
  return flooded < 0;
}
