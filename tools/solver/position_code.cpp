/*
 * Numbers the cells in two tables and uses them to pack a position into bytes and back. Encoding
 * looks up a cell's number and Decode turns numbers into cells again, so a code can be read only
 * with tables built from the same puzzle.
 */
#include "tools/solver/position_code.h"

#include <cstring>

CPositionCode::CPositionCode(const CPuzzle& puzzle) : boxBit(PuzzleCells, -1), keeperNumber(PuzzleCells, -1) {
  // The keeper walks, and pushes boxes, only within its floor.
  std::vector<bool> floor = KeeperFloor(puzzle);
  std::vector<bool> box(PuzzleCells, false);
  for (int cell : puzzle.boxes) box[cell] = true;
  // Ascending cells get ascending bits, which is why Decode yields its boxes in order. A box's
  // starting cell gets a bit even off the floor, or Encode would look it up and find -1.
  for (int cell = 0; cell < PuzzleCells; cell++) {
    // Without spare boxes a box never goes where no goal can be reached from.
    if (box[cell] || (floor[cell] && (puzzle.live[cell] || puzzle.Surplus() > 0))) {
      boxBit[cell] = (int16_t)bitCell.size();
      bitCell.push_back((uint16_t)cell);
    }
    if (floor[cell]) {
      keeperNumber[cell] = (int16_t)numberCell.size();
      numberCell.push_back((uint16_t)cell);
    }
  }
  boxBytes = (int)(bitCell.size() + 7) / 8;
  keeperBytes = numberCell.size() > 256 ? 2 : 1;
}

void CPositionCode::Encode(const uint16_t* boxes, int boxCount, int keeper, uint8_t* code) const {
  memset(code, 0, boxBytes);
  // Bit 11, for example, is byte 1 with mask 8.
  for (int i = 0; i < boxCount; i++) code[boxBit[boxes[i]] >> 3] |= (uint8_t)(1 << (boxBit[boxes[i]] & 7));
  SetKeeper(code, keeper);
}

void CPositionCode::SetKeeper(uint8_t* code, int keeper) const {
  int number = keeperNumber[keeper];
  code[boxBytes] = (uint8_t)number;
  if (keeperBytes == 2) code[boxBytes + 1] = (uint8_t)(number >> 8);
}

int CPositionCode::Decode(const uint8_t* code, uint16_t* boxes) const {
  int count = 0;
  for (int byte = 0; byte < boxBytes; byte++)
    for (unsigned bits = code[byte]; bits != 0; bits &= bits - 1)
      boxes[count++] = bitCell[byte * 8 + __builtin_ctz(bits)];
  int number = code[boxBytes] | (keeperBytes == 2 ? code[boxBytes + 1] << 8 : 0);
  return numberCell[number];
}
