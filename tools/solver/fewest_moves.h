// Among the solutions with the fewest pushes, one with the fewest moves: A*
// over positions with the keeper on its own cell, costs compared by pushes
// first and then by moves, kept to the positions from which the level can
// still be solved within the pushes known to be enough.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FEWEST_MOVES_H
#define PUSHWRIGHT_TOOLS_SOLVER_FEWEST_MOVES_H

#include <cstdint>
#include <vector>

#include "tools/solver/freeze.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/matching.h"
#include "tools/solver/position_code.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/state_store.h"

class CFewestMoves {
 public:
  CFewestMoves(const CPuzzle& puzzle, size_t memoryBytes);
  // The pushes of a solution with `pushes` pushes, the fewest, and the
  // fewest moves with them, given one with moveCount moves. False when the
  // time or the memory ran out first.
  bool Run(int pushes, int moveCount, double seconds, std::vector<uint16_t>& solution);
  long long Positions() const { return store.Count(); }
  size_t PeakBytes() const { return budget.peak; }

 private:
  struct COpen {
    int pushEstimate, moveEstimate, pushes;
    uint32_t state;
    // The heap's top is the entry that goes first: the lowest estimates,
    // then the most pushes made.
    bool operator<(const COpen& other) const {
      if (pushEstimate != other.pushEstimate) return pushEstimate > other.pushEstimate;
      if (moveEstimate != other.moveEstimate) return moveEstimate > other.moveEstimate;
      return pushes < other.pushes;
    }
  };

  bool Expand(uint32_t state);
  bool Reach(uint32_t parent, int pushes, uint32_t moves, uint16_t push, int bound);
  bool PushOpen(const COpen& entry);
  void WalkFrom(int keeper);

  const CPuzzle& puzzle;
  int boxCount;
  int pushLimit, moveLimit;  // of the solution known
  CPositionCode coder;
  CMemoryBudget budget;
  CStateStore store;  // its pushes are those made, its keeper cells exact
  CGrowArray<uint32_t> moves;
  CGrowArray<uint8_t> closed;
  std::vector<COpen> open;
  CMatching matching;
  CFreezeTest freeze;

  // Work space of one expansion.
  uint8_t board[PuzzleCells];
  int distance[PuzzleCells];  // the keeper's steps to each cell, -1 where it cannot go
  int queue[PuzzleCells];
  std::vector<uint16_t> boxes, childBoxes;
  std::vector<uint8_t> code, childCode;
};

#endif
