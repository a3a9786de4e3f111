// How many pieces the boxes cut a floor into, found in one pass over its
// rows: each row's free cells fall into runs side by side, and each run joins
// the pieces of the runs above it that it touches, which have been met
// already.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FLOOR_PIECES_H
#define PUSHWRIGHT_TOOLS_SOLVER_FLOOR_PIECES_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CFloorPieces {
 public:
  // floor: its cells in any order; the others are walls.
  explicit CFloorPieces(const std::vector<int>& floor);
  // The pieces of the floor without the cells board marks with 1.
  int Count(const uint8_t* board);

 private:
  static const int Rows = PuzzleCells / PuzzleWidth;
  static const int RowRuns = PuzzleWidth / 2 + 1;  // free runs a row holds at most

  int Root(int piece);

  // Per row, a bit a column: the floor's cells, and the columns it spans.
  uint32_t floorRow[Rows];
  int firstColumn[Rows], lastColumn[Rows];
  int firstRow, lastRow;
  // The runs of the row above and of this one, ascending, and their pieces.
  uint32_t runs[2][RowRuns];
  int runPiece[2][RowRuns];
  int joinedTo[Rows * RowRuns];  // per piece, the piece it was joined into, itself for a root
};

#endif
