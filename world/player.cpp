#include "world/level_map.h"
#include "world/world_part.h"

namespace {

// The wall or else the box of the map in cell (x, y), or null.
CWorldPart* BlockerAt(CLevelMap* map, int x, int y) {
  if (!map) return nullptr;
  if (CWorldPart* wall = map->PartAt(x, y, PartWall)) return wall;
  return map->PartAt(x, y, PartBox);
}

}  // namespace

bool CPlayer::CanMoveTo(int x, int y) {
  if (x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) return false;
  CWorldPart* blocker = BlockerAt(map, x, y);
  if (!blocker) return true;
  if (blocker->type == PartWall) return false;
  if (x < gridX) return blocker->CanMoveTo(x - 1, y);
  if (x > gridX) return blocker->CanMoveTo(x + 1, y);
  if (y < gridY) return blocker->CanMoveTo(x, y - 1);
  if (y > gridY) return blocker->CanMoveTo(x, y + 1);
  return true;
}

void CPlayer::AnimationTick() {
  frame = animPhase + directionFrame;
  animTick++;
  if (animTick == animDelay) {
    animTick = 0;
    animPhase++;
    if (animPhase == animPhases) animPhase = 0;
  }
}

void CPlayer::Animate() {
  if (moving) AnimationTick();
}

// A forced move (undo) faces away from the way it travels, as if stepping back.
void CPlayer::MoveTo(int x, int y, bool force) {
  if (moving) return;
  if (!force && !CanMoveTo(x, y)) {
    // Turns and strains in place: the push pose, one animation tick.
    if (x > gridX) directionFrame = 6;
    if (x < gridX) directionFrame = 2;
    if (y > gridY) directionFrame = 14;
    if (y < gridY) directionFrame = 10;
    AnimationTick();
    return;
  }
  gridX = x;
  gridY = y;
  struct Axis {
    bool applies;
    int* delta;
    int deltaValue;
    int forcedFrame, pushFrame, walkFrame;
    int pushX, pushY;
  };
  const Axis axes[4] = {
      {pixelX < CellSize * x, &dx, speed, 0, 6, 4, x + 1, y},
      {CellSize * x < pixelX, &dx, -speed, 4, 2, 0, x - 1, y},
      {CellSize * y < pixelY, &dy, -speed, 12, 10, 8, x, y - 1},
      {pixelY < CellSize * y, &dy, speed, 8, 14, 12, x, y + 1},
  };
  for (const Axis& axis : axes) {
    if (!axis.applies) continue;
    *axis.delta = axis.deltaValue;
    if (force) {
      directionFrame = axis.forcedFrame;
      continue;
    }
    CWorldPart* pushed = BlockerAt(map, x, y);
    if (pushed) {
      pushed->MoveTo(axis.pushX, axis.pushY, false);
      directionFrame = axis.pushFrame;
    } else {
      directionFrame = axis.walkFrame;
    }
  }
  moving = true;
}
