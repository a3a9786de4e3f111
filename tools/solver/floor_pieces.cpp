#include "tools/solver/floor_pieces.h"

#include <algorithm>
#include <cstring>

static_assert(PuzzleWidth < 32, "a row's cells fit in the bits of a word");

namespace {

// Eight cells of 0 or 1 as the low bits of a word, the first lowest: the
// multiplication gathers the low bit of each byte into the top byte.
uint32_t EightBits(const uint8_t* cells) {
  uint64_t bytes;
  memcpy(&bytes, cells, sizeof bytes);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  bytes = __builtin_bswap64(bytes);  // the first cell in the low byte
#endif
  return (uint32_t)((bytes * 0x0102040810204080ull) >> 56);
}

}  // namespace

CFloorPieces::CFloorPieces(const std::vector<int>& floor) : firstRow(Rows), lastRow(-1) {
  for (int row = 0; row < Rows; row++) {
    floorRow[row] = 0;
    firstColumn[row] = PuzzleWidth;
    lastColumn[row] = -1;
  }
  for (int cell : floor) {
    int row = cell / PuzzleWidth, column = cell % PuzzleWidth;
    floorRow[row] |= (uint32_t)1 << column;
    firstColumn[row] = std::min(firstColumn[row], column);
    lastColumn[row] = std::max(lastColumn[row], column);
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
  }
}

int CFloorPieces::Root(int piece) {
  while (joinedTo[piece] != piece) {
    joinedTo[piece] = joinedTo[joinedTo[piece]];
    piece = joinedTo[piece];
  }
  return piece;
}

int CFloorPieces::Count(const uint8_t* board) {
  int pieces = 0, made = 0, aboveCount = 0;
  int above = 0;  // which of runs holds the row above
  for (int row = firstRow; row <= lastRow; row++) {
    uint32_t boxes = 0;
    for (int column = firstColumn[row] & ~7; column <= lastColumn[row]; column += 8)
      boxes |= EightBits(board + row * PuzzleWidth + column) << column;
    uint32_t free = floorRow[row] & ~boxes;
    int here = 1 - above, count = 0, a = 0;
    while (free != 0) {
      uint32_t lowest = free & (0u - free);
      uint32_t run = ((free + lowest) ^ free) & free;
      uint32_t upToRun = (run + lowest) - 1;  // the run's columns and those left of it
      free &= ~run;
      int piece = -1;
      // The runs above lie in order: those that end left of this run's end
      // are done with; one reaching past it may touch the next run too.
      while (a < aboveCount) {
        uint32_t up = runs[above][a];
        if (up & run) {
          int other = Root(runPiece[above][a]);
          if (piece < 0) {
            piece = other;
          } else if (other != piece) {
            joinedTo[other] = piece;
            pieces--;
          }
        }
        if (up & ~upToRun) break;
        a++;
      }
      if (piece < 0) {
        piece = made++;
        joinedTo[piece] = piece;
        pieces++;
      }
      runs[here][count] = run;
      runPiece[here][count++] = piece;
    }
    above = here;
    aboveCount = count;
  }
  return pieces;
}
