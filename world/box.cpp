#include "world/level_map.h"
#include "world/world_part.h"

// Whether a spot of the box's map stands in the box's cell.
static bool StandsOnSpot(const CWorldPart& box) {
  return box.map && box.map->PartAt(box.gridX, box.gridY, PartSpot);
}

bool CBox::CanMoveTo(int x, int y) {
  if (x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) return false;
  return !map || (!map->PartAt(x, y, PartWall) && !map->PartAt(x, y, PartBox));
}

// A box pushed onto a spot shows its on-spot frame from the first frame of
// the push; one leaving a spot keeps it until it arrives (on purpose).
void CBox::OnMoveStarted() {
  if (StandsOnSpot(*this)) frame = BoxFrameOnSpot;
}

void CBox::OnArrived() {
  frame = StandsOnSpot(*this) ? BoxFrameOnSpot : BoxFrameOffSpot;
}

void CSpot::OnArrived() {
  if (!map) return;
  if (CWorldPart* box = map->PartAt(gridX, gridY, PartBox)) box->frame = BoxFrameOnSpot;
}
