#include "tools/solver/floor_pieces.h"

#include <algorithm>

CFloorPieces::CFloorPieces(const std::vector<int>& cells)
    : floor(cells), floorLeft(PuzzleCells, 0), floorAbove(PuzzleCells, 0), pieceOf(PuzzleCells, 0) {
  std::sort(floor.begin(), floor.end());
  std::vector<uint8_t> onFloor(PuzzleCells, 0);
  for (int cell : floor) onFloor[cell] = 1;
  for (int cell : floor) {
    floorLeft[cell] = onFloor[cell - 1];
    floorAbove[cell] = onFloor[cell - PuzzleWidth];
  }
  joinedTo.resize(floor.size());
}

int CFloorPieces::Root(int piece) {
  while (joinedTo[piece] != piece) {
    joinedTo[piece] = joinedTo[joinedTo[piece]];
    piece = joinedTo[piece];
  }
  return piece;
}

int CFloorPieces::Count(const uint8_t* board) {
  int pieces = 0, made = 0;
  for (int cell : floor) {
    if (board[cell]) continue;
    int left = cell - 1, above = cell - PuzzleWidth;
    bool joinsLeft = floorLeft[cell] && !board[left], joinsAbove = floorAbove[cell] && !board[above];
    int piece;
    if (joinsLeft) {
      piece = Root(pieceOf[left]);
      if (joinsAbove) {
        int other = Root(pieceOf[above]);
        if (other != piece) {
          joinedTo[other] = piece;
          pieces--;
        }
      }
    } else if (joinsAbove) {
      piece = Root(pieceOf[above]);
    } else {
      piece = made++;
      joinedTo[piece] = piece;
      pieces++;
    }
    pieceOf[cell] = piece;
  }
  return pieces;
}
