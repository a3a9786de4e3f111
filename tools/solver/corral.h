// Corrals: areas the keeper cannot reach, fenced by boxes. When every push of
// a fence box that could ever happen before the fence opens goes into the
// corral, and the keeper can make each of those pushes now, some optimal
// solution begins with one of them; the others need not be tried first.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_CORRAL_H
#define PUSHWRIGHT_TOOLS_SOLVER_CORRAL_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

enum CorralVerdict {
  CorralNone,      // push any box
  CorralRestrict,  // push only the fence boxes returned
  CorralDeadlock   // a corral that must be opened and cannot be
};

class CCorralFinder {
 public:
  explicit CCorralFinder(const CPuzzle& puzzle);
  // region marks the keeper's cells with regionStamp; board the boxes.
  CorralVerdict Find(const uint8_t* board, const uint32_t* region, uint32_t regionStamp,
                     const uint16_t* boxes, int boxCount, std::vector<int>& fence);

 private:
  void Flood(int start, uint32_t label);
  int CountPushes(uint32_t label, int* join);
  int Unprunable(int cell, int* join);

  const CPuzzle& puzzle;
  const uint8_t* board;
  const uint32_t* region;
  uint32_t regionStamp;
  std::vector<uint32_t> corral, fenceMark;  // labels of the corral a cell lies in or fences
  uint32_t lastLabel;
  int queue[PuzzleCells];
  int current[PuzzleCells], currentCount;  // the fence of the corral flooded last
  bool mustOpen;                           // whether a solution has to open it
};

#endif
