/*
 * Moves and animates the player, pushing a box that stands in the way. CanMoveTo decides whether a
 * step is open, and MoveTo then claims the new cell, sets the velocity and starts the box in the
 * same call. The glide itself is left to the inherited Step, while Animate advances the picture as
 * long as it lasts.
 */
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
  // The side the player comes from gives the push direction: from (3, 5) into a box at (4, 5), the
  // box is asked about (5, 5).
  if (x < gridX) return blocker->CanMoveTo(x - 1, y);
  if (x > gridX) return blocker->CanMoveTo(x + 1, y);
  if (y < gridY) return blocker->CanMoveTo(x, y - 1);
  if (y > gridY) return blocker->CanMoveTo(x, y + 1);
  return true;
}

void CPlayer::AnimationTick() {
  // The frame is set before the counters advance, so a phase lasts animDelay ticks; pushing right
  // in phase 1 shows 4 + 2 + 1 = 7.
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
    if (x > gridX) directionFrame = PlayerPoseRight + PlayerPosePushing;
    if (x < gridX) directionFrame = PlayerPoseLeft + PlayerPosePushing;
    if (y > gridY) directionFrame = PlayerPoseDown + PlayerPosePushing;
    if (y < gridY) directionFrame = PlayerPoseUp + PlayerPosePushing;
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
  const int push = PlayerPosePushing;
  // gridX and gridY are already the new cell, so direction comes from the pixels, still at the old
  // one: from column 3 to 4, 48 < 64 picks the first row, and a box there goes to column 5.
  const Axis axes[4] = {
      {pixelX < CellSize * x, &dx, speed, PlayerPoseLeft, PlayerPoseRight + push, PlayerPoseRight, x + 1, y},
      {CellSize * x < pixelX, &dx, -speed, PlayerPoseRight, PlayerPoseLeft + push, PlayerPoseLeft, x - 1, y},
      {CellSize * y < pixelY, &dy, -speed, PlayerPoseDown, PlayerPoseUp + push, PlayerPoseUp, x, y - 1},
      {pixelY < CellSize * y, &dy, speed, PlayerPoseUp, PlayerPoseDown + push, PlayerPoseDown, x, y + 1},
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
