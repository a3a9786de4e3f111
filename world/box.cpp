#include "world/level_map.h"
#include "world/world_part.h"

// Whether a spot of the box's map stands in the box's cell.
static bool StandsOnSpot(const CWorldPart& box) {
  if (!box.map) return false;
  for (int i = 0; i < box.map->count; i++) {
    const CWorldPart* part = box.map->parts[i];
    if (part->type == PartSpot && part->gridX == box.gridX && part->gridY == box.gridY) return true;
  }
  return false;
}

bool CBox::CanMoveTo(int x, int y) {
  if (x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) return false;
  if (!map) return true;
  for (int i = 0; i < map->count; i++) {
    const CWorldPart* part = map->parts[i];
    if (part->gridX == x && part->gridY == y && (part->type == PartWall || part->type == PartBox))
      return false;
  }
  return true;
}

// A box pushed onto a spot shows its on-spot frame from the first frame of
// the push; one leaving a spot keeps it until it arrives (on purpose).
void CBox::OnMoveStarted() {
  if (StandsOnSpot(*this)) frame = 1;
}

void CBox::OnArrived() {
  frame = 0;
  if (StandsOnSpot(*this)) frame = 1;
}

void CSpot::OnArrived() {
  if (!map) return;
  for (int i = 0; i < map->count; i++) {
    CWorldPart* part = map->parts[i];
    if (part->type == PartBox && part->gridX == gridX && part->gridY == gridY) {
      part->frame = 1;
      return;
    }
  }
}
