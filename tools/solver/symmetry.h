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
  // Takes the boxes and the keeper's cell of a position: the least code is then looked for among
  // its images.
  void Enter(const uint16_t* boxes, int boxCount, int keeper);
  // Takes the child the push of a box of that position from one cell to
  // another makes instead. False when the child itself has the least code,
  // which its boxes alone show.
  bool Moved(int from, int to);
  // Writes the least code among the images of the position taken, with the
  // cells of the keeper's region; returns which image that is.
  int Least(const int* region, int regionSize, uint8_t* code);
  // Takes the boxes (ascending again) and the keeper's cell of an image
  // back to the position it was made from.
  void Undo(int image, uint16_t* boxes, int boxCount, int& keeper) const;

 private:
  const CPositionCode& coder;
  std::vector<std::vector<int16_t>> images;  // images[i][cell]; images[0] leaves every cell
  std::vector<int> inverse;                  // the image that takes image i back
  bool Pick();
  int Compare(size_t a, size_t b) const;
  uint8_t* Bytes(std::vector<uint64_t>& codes, size_t image) { return (uint8_t*)&codes[image * words]; }

  int codeBytes, words;
  // The codes of each image of the position entered, and of its child, in
  // whole words; the keeper's part is left out until Least.
  std::vector<uint64_t> entered, moved;
  std::vector<char> picked;  // the images whose boxes alone give the least code
  std::vector<uint16_t> imaged;
};

#endif
