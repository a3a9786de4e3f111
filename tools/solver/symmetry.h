// Levels whose floor and goals look the same mirrored or turned: a position
// and its image need as many pushes, so the search keeps one of them, the
// image with the least code, and remembers which image it keeps.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_SYMMETRY_H
#define PUSHWRIGHT_TOOLS_SOLVER_SYMMETRY_H

#include <cstdint>
#include <vector>

#include "tools/solver/position_code.h"
#include "tools/solver/puzzle.h"

class CSymmetry {
 public:
  CSymmetry(const CPuzzle& puzzle, const CPositionCode& coder);
  // Whether the level has an image besides itself.
  bool Any() const { return images.size() > 1; }
  int Images() const { return (int)images.size(); }
  // Writes the least code among the images of the position, its boxes and
  // the cells of the keeper's region; returns which image that is.
  int Least(const uint16_t* boxes, int boxCount, const int* region, int regionSize, uint8_t* code);
  // Takes the boxes (ascending again) and the keeper's cell of an image
  // back to the position it was made from.
  void Undo(int image, uint16_t* boxes, int boxCount, int& keeper) const;

 private:
  const CPositionCode& coder;
  std::vector<std::vector<int16_t>> images;  // images[i][cell]; images[0] leaves every cell
  std::vector<int> inverse;                  // the image that takes image i back
  std::vector<uint16_t> imaged;
  std::vector<uint8_t> trial;
};

#endif
