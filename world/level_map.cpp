/*
 * Holds a level's parts in one array sorted by depth, so that DrawAll paints lower depths first
 * and later parts cover them. The map owns each part that Add takes and deletes it in RemoveAt,
 * RemoveAll or its destructor, so pointers from PartAt and FirstOf die with the part. Lookups are
 * plain scans of the array.
 */
#include "world/level_map.h"

#include "world/move_history.h"

CLevelMap::CLevelMap() : sortDisabled(false), parts(), count(0), stillLayer(nullptr) {}

CLevelMap::~CLevelMap() {
  RemoveAll();
  SDL_FreeSurface(stillLayer);
}

void CLevelMap::Add(CWorldPart* part) {
  if (!part || count >= MaxParts) return;  // refused: the caller keeps the part
  parts[count++] = part;
  part->map = this;
  if (!sortDisabled) Sort();
}

// Straight insertion sort by depth; equal depths keep the order they were added in.
void CLevelMap::Sort() {
  if (sortDisabled) return;
  for (int i = 1; i < count; i++) {
    CWorldPart* part = parts[i];
    int j = i;
    // Only a strictly greater depth moves up, so a part of depth 1 added to depths 1 and 3 lands
    // second, behind its equal.
    while (j > 0 && parts[j - 1]->depth > part->depth) {
      parts[j] = parts[j - 1];
      j--;
    }
    parts[j] = part;
  }
}

void CLevelMap::RemoveAt(int x, int y, PartType type) {
  int i = 0;
  while (i < count) {
    CWorldPart* part = parts[i];
    if (part->gridX == x && part->gridY == y && part->type == type) {
      delete part;
      // Closing the gap puts the next part at i, so i stays and that part is tested too; stacked
      // matches all go.
      for (int j = i; j < count - 1; j++) parts[j] = parts[j + 1];
      count--;
      parts[count] = nullptr;
    } else {
      i++;
    }
  }
}

CWorldPart* CLevelMap::PartAt(int x, int y, PartType type) const {
  for (int i = 0; i < count; i++)
    if (parts[i]->type == type && parts[i]->gridX == x && parts[i]->gridY == y) return parts[i];
  return nullptr;
}

CWorldPart* CLevelMap::FirstOf(PartType type) const {
  for (int i = 0; i < count; i++)
    if (parts[i]->type == type) return parts[i];
  return nullptr;
}

void CLevelMap::RemoveAll() {
  for (int i = 0; i < count; i++) {
    delete parts[i];
    parts[i] = nullptr;
  }
  count = 0;
}

void CLevelMap::StepAll() {
  for (int i = 0; i < count; i++) parts[i]->Step();
}

void CLevelMap::DrawAll(SDL_Surface* target) {
  for (int i = 0; i < count; i++) parts[i]->Draw(target);
}

// Two boxes stacked on one spot leave another spot open; a level without a
// spot (an empty or unreadable file) has nothing to solve.
bool CLevelMap::IsSolved() {
  bool anySpot = false;
  for (int i = 0; i < count; i++) {
    if (parts[i]->type != PartSpot) continue;
    if (!PartAt(parts[i]->gridX, parts[i]->gridY, PartBox)) return false;
    anySpot = true;
  }
  return anySpot;
}

// Has to run before a move, since Undo goes back to the recorded cell. Parts that stay put are
// recorded as well, so each history gets one entry per call and UndoAll takes back one whole move.
void CLevelMap::RecordHistory() {
  for (int i = 0; i < count; i++)
    if (parts[i]->hasHistory) parts[i]->history->Record(parts[i]->gridX, parts[i]->gridY);
}

void CLevelMap::UndoAll() {
  for (int i = 0; i < count; i++)
    if (parts[i]->hasHistory) parts[i]->history->Undo();
}
