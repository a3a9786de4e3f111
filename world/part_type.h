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

#endif
