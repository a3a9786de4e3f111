// Boxes that can never move again: pushed against walls and each other, or
// able to move only onto cells from which no goal can be reached.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FREEZE_H
#define PUSHWRIGHT_TOOLS_SOLVER_FREEZE_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

class CFreezeTest {
 public:
  explicit CFreezeTest(const CPuzzle& puzzle);
  // True when the box just pushed to cell is frozen together with boxes off
  // goals that the spare boxes cannot make up for, besides the boxes already
  // lost on cells from which no goal can be reached. board marks the boxes.
  bool IsDeadlock(const uint8_t* board, int cell, int lostBoxes);
  // The boxes the last IsDeadlock found frozen with that box, ascending;
  // none when it can still move.
  const std::vector<int>& Frozen() const { return frozen; }

 private:
  bool IsFrozen(int cell);
  bool IsBlocked(int cell, int step);

  const CPuzzle& puzzle;
  const uint8_t* board;
  std::vector<uint8_t> assumed;  // boxes taken as immovable while their own freeze is tested
  std::vector<int> frozen;
};

#endif
