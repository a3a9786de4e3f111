// Kinds of piece on the grid; the codes are also the record types of level files.
#ifndef PUSHWRIGHT_WORLD_PART_TYPE_H
#define PUSHWRIGHT_WORLD_PART_TYPE_H

enum PartType {
  PartPlayer = 1,
  PartBox = 2,
  PartWall = 3,
  PartSpot = 4,
  PartEmpty = 5,  // the editor's eraser marker; never in a level file
  PartFloor = 6
};

const int GridWidth = 20;
const int GridHeight = 15;
const int CellSize = 16;
// The cell a centred level has its middle in, and where the editor's cursor starts.
const int GridCentreX = 9;
const int GridCentreY = 7;

// The two frames of a box's sheet.
const int BoxFrameOffSpot = 0;
const int BoxFrameOnSpot = 1;

#endif
