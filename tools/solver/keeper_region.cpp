#include "tools/solver/keeper_region.h"

#include <algorithm>
#include <cstring>

CKeeperRegions::CKeeperRegions() : stamp(0), regionStamp(0), flooded(0), parentLowest(0), areaBase(0), areaCount(0) {
  memset(reached, 0, sizeof reached);
  memset(childReached, 0, sizeof childReached);
  memset(areaMark, 0, sizeof areaMark);
}

int CKeeperRegions::EnterParent(const uint8_t* blocked, int keeper) {
  if (stamp > 0xF0000000u) {  // stamps would soon wrap round
    memset(reached, 0, sizeof reached);
    memset(childReached, 0, sizeof childReached);
    stamp = 0;
  }
  areaBase += areaCount;
  areaCount = 0;
  if (areaBase > 0xF0000000u) {
    memset(areaMark, 0, sizeof areaMark);
    areaBase = 0;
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
  for (int i = 0; i < openedCount; i++) lowest = std::min(lowest, OpenedLowest(blocked, opened[i], to));
  blocked[from] = 0;
  return lowest;
}

// The lowest cell of the area round `cell`, out of the parent's region, that
// the box pushed on to `to` opens; blocked marks the child's boxes and the
// cell the box left. The other pushes of the parent often open the same
// area: unless the box came into it, it is the parent's area, found once.
int CKeeperRegions::OpenedLowest(const uint8_t* blocked, int cell, int to) {
  uint32_t area = areaMark[cell];
  if (area > areaBase && areaMark[to] != area) return areaLowest[area - areaBase - 1];
  int lowest = Flood(blocked, cell, childReached);
  for (int step : PuzzleSteps)
    if (childReached[to + step] == stamp) return lowest;  // the box split the area
  area = areaBase + ++areaCount;
  for (int i = 0; i < flooded; i++) areaMark[queue[i]] = area;
  areaLowest[area - areaBase - 1] = lowest;
  return lowest;
}

namespace {

// The eight cells round a cell, clockwise from above; the even ones share a
// side with it.
const int Around[8] = {-PuzzleWidth, -PuzzleWidth + 1, 1, PuzzleWidth + 1, PuzzleWidth, PuzzleWidth - 1, -1,
                       -PuzzleWidth - 1};

// Whether the cells of `inRegion` (a bit for each of the eight round a
// cell) all lie in one unbroken arc, so that they are joined without passing
// through the cell. The one at `joined` (an even place) is joined to the
// region anyway: it may join two arcs, and an arc of it alone needs no test.
bool InOneArc(unsigned inRegion, int joined) {
  int closed = -1;
  for (int i = 0; i < 8 && closed < 0; i++)
    if (!((inRegion >> i) & 1)) closed = i;
  if (closed < 0) return true;
  int arcs = 0;
  bool inArc = false, arcTouches = false;
  for (int k = 1; k <= 8; k++) {
    int i = (closed + k) % 8;
    if ((inRegion >> i) & 1) {
      if (!inArc) arcTouches = false;
      inArc = true;
      arcTouches = arcTouches || (i % 2 == 0 && i != joined);
    } else {
      if (inArc && arcTouches) arcs++;
      inArc = false;
    }
  }
  return arcs <= 1;
}

// InOneArc of every set of the eight cells, for each side the joined cell
// may be on.
struct CArcTable {
  CArcTable() {
    for (int side = 0; side < 4; side++)
      for (unsigned inRegion = 0; inRegion < 256; inRegion++)
        oneArc[side][inRegion] = InOneArc(inRegion | 1u << (2 * side), 2 * side);
  }
  bool oneArc[4][256];
};

const CArcTable ArcTable;

}  // namespace

// Whether the keeper's region stays in one piece without this cell of it:
// the cell's neighbours in the region all lie in one unbroken arc of the
// eight cells around it. `joined`, the cell beside it where the keeper
// stands, is joined to the region anyway.
bool CKeeperRegions::StaysJoinedWithout(int cell, int joined) const {
  unsigned inRegion = 0;
  for (int i = 0; i < 8; i++) inRegion |= (unsigned)(reached[cell + Around[i]] == regionStamp) << i;
  int side = 0;
  while (cell + Around[2 * side] != joined) side++;
  return ArcTable.oneArc[side][inRegion];
}

// Whether the keeper, at `from` beside the box just pushed onto `to`, can
// still walk to the region's lowest cell. The search goes up and left
// first, towards that cell, and stops as soon as it meets it. When the
// keeper can not, it has gone all the way, and `lowest` is the lowest cell
// of the keeper's new region.
bool CKeeperRegions::KeepsLowest(const uint8_t* blocked, int from, int to, int& lowest) {
  // Taken off the stack in the order up, left, right, down.
  const int steps[4] = {PuzzleWidth, 1, -1, -PuzzleWidth};
  int target = parentLowest == to ? -1 : parentLowest, top = 0;
  uint32_t mark = ++stamp;
  lowest = from;
  queue[top++] = from;
  childReached[from] = mark;
  while (top > 0) {
    int cell = queue[--top];
    lowest = std::min(lowest, cell);
    for (int step : steps) {
      int next = cell + step;
      if (childReached[next] == mark || blocked[next]) continue;
      if (next == target) return true;
      childReached[next] = mark;
      queue[top++] = next;
    }
  }
  return false;
}
