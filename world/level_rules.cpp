#include "world/level_rules.h"

LevelVerdict JudgeLevel(const CLevelMap& map) {
  int players = 0, boxes = 0, covered = 0, spots = 0;
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    if (part->type == PartPlayer) players++;
    if (part->type == PartBox) {
      boxes++;
      if (part->frame == BoxFrameOnSpot) covered++;
    }
    if (part->type == PartSpot) spots++;
  }
  if (map.count == 0 || players == 0) return LevelNoPlayer;
  if (boxes < spots) return LevelTooFewBoxes;
  if (spots == covered) return LevelNoOpenSpot;
  return LevelAccepted;
}

bool CentreLevel(CLevelMap& map) {
  if (map.count == 0) return false;
  int minX = GridWidth - 1, minY = GridHeight - 1, maxX = 0, maxY = 0;
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    if (part->gridX < minX) minX = part->gridX;
    if (part->gridY < minY) minY = part->gridY;
    if (part->gridX > maxX) maxX = part->gridX;
    if (part->gridY > maxY) maxY = part->gridY;
  }
  // Truncating division: an even width puts the extra column right of the centre.
  int dx = GridCentreX - (minX + maxX) / 2;
  int dy = GridCentreY - (minY + maxY) / 2;
  // Spots come before boxes in map order, so every box settles its on-spot
  // frame after the spots have arrived at their new cells.
  for (int i = 0; i < map.count; i++) {
    CWorldPart* part = map.parts[i];
    int x = part->gridX + dx, y = part->gridY + dy;
    if (x >= 0 && x < GridWidth && y >= 0 && y < GridHeight) part->JumpTo(x, y);
  }
  return dx != 0 || dy != 0;
}
