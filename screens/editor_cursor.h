// The level editor's cursor: a cell and the piece that ButtonA places there.
#ifndef PUSHWRIGHT_SCREENS_EDITOR_CURSOR_H
#define PUSHWRIGHT_SCREENS_EDITOR_CURSOR_H

#include "world/part_type.h"

class CWorldPart;

class CEditorCursor {
 public:
  CEditorCursor();
  ~CEditorCursor();
  CEditorCursor(const CEditorCursor&) = delete;
  CEditorCursor& operator=(const CEditorCursor&) = delete;

  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void NextType();
  void PrevType();

  // The piece shown at the cursor: held by no map, highlighted.
  CWorldPart* part;
  // What ButtonA places; PartEmpty is the eraser.
  PartType partType;

 private:
  void MoveBy(int dx, int dy);
  void Rebuild();
};

#endif
