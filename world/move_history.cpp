#include "world/move_history.h"

#include "world/world_part.h"

CMoveHistory::CMoveHistory(CWorldPart* owner) : entries(), owner(owner), count(0) {}

// A full history drops its oldest entry: a plain array shifted down, not a ring.
void CMoveHistory::Record(int x, int y) {
  if (count < MaxHistory) {
    entries[count++] = {x, y};
    return;
  }
  for (int i = 0; i < MaxHistory - 1; i++) entries[i] = entries[i + 1];
  entries[MaxHistory - 1] = {x, y};
}

void CMoveHistory::Undo() {
  if (count < 1) return;
  count--;
  owner->MoveTo(entries[count].x, entries[count].y, true);
}
