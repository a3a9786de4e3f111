// How many pieces the boxes cut a floor into, found in one pass over its
// cells in order: each free cell joins the pieces of the free cells to its
// left and above it, which have been met already.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FLOOR_PIECES_H
#define PUSHWRIGHT_TOOLS_SOLVER_FLOOR_PIECES_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CFloorPieces {
 public:
  // floor: its cells in any order; the others are walls.
  explicit CFloorPieces(const std::vector<int>& floor);
  // The pieces of the floor without the cells board marks.
  int Count(const uint8_t* board);

 private:
  int Root(int piece);

  std::vector<int> floor;  // ascending
  std::vector<uint8_t> floorLeft, floorAbove;  // whether the cell to the left, above, is floor
  std::vector<int> pieceOf;  // per cell, a piece it was joined to
  std::vector<int> joinedTo;  // per piece, the piece it was joined into, itself for a root
};

#endif
