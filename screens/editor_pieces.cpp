#include "screens/editor_pieces.h"

namespace {

const PartType EveryKind[] = {PartPlayer, PartBox, PartWall, PartSpot, PartEmpty, PartFloor};

void RemoveEveryKind(CLevelMap& map, int x, int y) {
  for (PartType type : EveryKind) map.RemoveAt(x, y, type);
}

void RemovePlayers(CLevelMap& map) {
  while (const CWorldPart* player = map.FirstOf(PartPlayer)) map.RemoveAt(player->gridX, player->gridY, PartPlayer);
}

// The kinds that may not share a cell with a newly placed piece.
void ClearCellFor(CLevelMap& map, PartType partType, int x, int y) {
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
      RemoveEveryKind(map, x, y);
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

bool PlacePiece(CLevelMap& map, PartType partType, int x, int y) {
  bool changed = !map.PartAt(x, y, partType);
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

  PartType first = cell[0]->type;
  PartType removeType = first;
  if (first == PartFloor || first == PartSpot) {
    // The first part above the bottom layers goes first; spots (over a
    // floor) before the floor itself.
    PartType passOver = first == PartFloor ? PartSpot : PartFloor;
    bool passedSpot = false, found = false;
    for (int i = 1; i < size && !found; i++) {
      if (cell[i]->type == passOver) {
        passedSpot = passedSpot || passOver == PartSpot;
        continue;
      }
      removeType = cell[i]->type;
      found = true;
    }
    if (!found) removeType = first == PartFloor && passedSpot ? PartSpot : first;
  } else if (first != PartBox && first != PartPlayer) {
    RemoveEveryKind(map, x, y);  // a wall: all
    return true;
  }
  map.RemoveAt(x, y, removeType);
  return true;
}
