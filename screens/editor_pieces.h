// Placing and erasing pieces on a cell of the level being edited.
#ifndef PUSHWRIGHT_SCREENS_EDITOR_PIECES_H
#define PUSHWRIGHT_SCREENS_EDITOR_PIECES_H

#include "world/level_map.h"

// Places a new part of the kind in cell (x, y), after removing what may not
// share the cell with it. True when the level changed in a way worth saving
// (false when a part of that kind stood there already).
bool PlacePiece(CLevelMap& map, PartType partType, int x, int y);
// Removes one layer of cell (x, y): the box or player first, then the spot,
// then the floor; a wall at once. False when the cell held nothing.
bool EraseLayer(CLevelMap& map, int x, int y);

#endif
