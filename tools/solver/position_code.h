// Positions packed for the store: one bit for each cell a box can ever stand
// on, in the order of the cells, then the keeper's normalised cell numbered
// among the cells the keeper can ever stand on, in one or two bytes.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_POSITION_CODE_H
#define PUSHWRIGHT_TOOLS_SOLVER_POSITION_CODE_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CPositionCode {
 public:
  explicit CPositionCode(const CPuzzle& puzzle);
  int Bytes() const { return boxBytes + keeperBytes; }
  int BoxBytes() const { return boxBytes; }
  void Encode(const uint16_t* boxes, int boxCount, int keeper, uint8_t* code) const;
  // The boxes' cells in ascending order; returns the keeper's cell.
  int Decode(const uint8_t* code, uint16_t* boxes) const;
  // A box of the coded position going from one cell to another.
  void MoveBox(uint8_t* code, int from, int to) const {
    code[boxBit[from] >> 3] &= (uint8_t) ~(1 << (boxBit[from] & 7));
    code[boxBit[to] >> 3] |= (uint8_t)(1 << (boxBit[to] & 7));
  }
  void SetKeeper(uint8_t* code, int keeper) const;

 private:
  std::vector<int16_t> boxBit, keeperNumber;  // per cell; -1 where none can stand
  std::vector<uint16_t> bitCell, numberCell;
  int boxBytes, keeperBytes;
};

#endif
