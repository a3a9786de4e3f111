/*
 * Moves a highlighted part over the grid and changes its kind by deleting it and creating another
 * in the same cell.
 */
#include "screens/editor_cursor.h"

#include "world/world_part.h"

CEditorCursor::CEditorCursor() : part(nullptr), partType(PartEmpty) {
  part = CreatePart(PartEmpty, GridCentreX, GridCentreY);
  part->selected = true;
}

CEditorCursor::~CEditorCursor() { delete part; }

void CEditorCursor::MoveBy(int dx, int dy) {
  int x = part->gridX + dx, y = part->gridY + dy;
  // A step off the grid is dropped, so the cursor stops at the edge instead of wrapping.
  if (x >= 0 && x < GridWidth && y >= 0 && y < GridHeight) part->JumpTo(x, y);
}

void CEditorCursor::MoveUp() { MoveBy(0, -1); }
void CEditorCursor::MoveDown() { MoveBy(0, 1); }
void CEditorCursor::MoveLeft() { MoveBy(-1, 0); }
void CEditorCursor::MoveRight() { MoveBy(1, 0); }

// The kinds run 1..6: player, box, wall, spot, eraser, floor.
void CEditorCursor::NextType() {
  partType = partType == PartFloor ? PartPlayer : (PartType)(partType + 1);
  Rebuild();
}

void CEditorCursor::PrevType() {
  partType = partType == PartPlayer ? PartFloor : (PartType)(partType - 1);
  Rebuild();
}

void CEditorCursor::Rebuild() {
  // The cell is read before the delete, because only the old part holds it.
  int x = part->gridX, y = part->gridY;
  delete part;
  part = CreatePart(partType, x, y);
  part->selected = true;
}
