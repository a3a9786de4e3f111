#include "screens/editor_pieces.h"

namespace {

bool HasPartAt(const CLevelMap& map, int type, int x, int y) {
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    if (part->type == type && part->gridX == x && part->gridY == y) return true;
  }
  return false;
}

void RemovePlayers(CLevelMap& map) {
  int i = 0;
  while (i < map.count) {
    const CWorldPart* part = map.parts[i];
    if (part->type == PartPlayer)
      map.RemoveAt(part->gridX, part->gridY, PartPlayer);  // the gap closes: look at i again
    else
      i++;
  }
}

// The kinds that may not share a cell with a newly placed piece.
void ClearCellFor(CLevelMap& map, int partType, int x, int y) {
  switch (partType) {
    case PartPlayer:
      map.RemoveAt(x, y, PartWall);
      map.RemoveAt(x, y, PartBox);
      RemovePlayers(map);  // a level has one player
      break;
    case PartBox:
      map.RemoveAt(x, y, PartWall);
      map.RemoveAt(x, y, PartBox);
      map.RemoveAt(x, y, PartPlayer);
      break;
    case PartWall:
      for (int type = PartPlayer; type <= PartFloor; type++) map.RemoveAt(x, y, type);
      break;
    case PartSpot:
      map.RemoveAt(x, y, PartWall);
      map.RemoveAt(x, y, PartSpot);
      break;
    case PartFloor:
      map.RemoveAt(x, y, PartFloor);
      map.RemoveAt(x, y, PartWall);
      break;
    default:
      break;
  }
}

}  // namespace

bool PlacePiece(CLevelMap& map, int partType, int x, int y) {
  bool changed = !HasPartAt(map, partType, x, y);
  ClearCellFor(map, partType, x, y);
  // A full map takes nothing; the part is not made at all then.
  if (map.count < MaxParts) map.Add(CreatePart(partType, x, y));
  return changed;
}

bool EraseLayer(CLevelMap& map, int x, int y) {
  // The parts of the cell, in map order: floors, spots, walls, boxes, players.
  const CWorldPart* cell[MaxParts];
  int size = 0;
  for (int i = 0; i < map.count; i++)
    if (map.parts[i]->gridX == x && map.parts[i]->gridY == y) cell[size++] = map.parts[i];
  if (size == 0) return false;

  int first = cell[0]->type;
  int removeType = first;
  if (first == PartFloor || first == PartSpot) {
    // The first part above the bottom layers goes first; spots (over a
    // floor) before the floor itself.
    int passOver = first == PartFloor ? PartSpot : PartFloor;
    bool passedSpot = false;
    removeType = -1;
    for (int i = 1; i < size && removeType < 0; i++) {
      if (cell[i]->type == passOver) {
        passedSpot = passedSpot || passOver == PartSpot;
        continue;
      }
      removeType = cell[i]->type;
    }
    if (removeType < 0) removeType = first == PartFloor && passedSpot ? PartSpot : first;
  } else if (first != PartBox && first != PartPlayer) {
    for (int type = PartPlayer; type <= PartFloor; type++) map.RemoveAt(x, y, type);  // a wall: all
    return true;
  }
  map.RemoveAt(x, y, removeType);
  return true;
}
