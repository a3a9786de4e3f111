// The pushes of the small searches over a few boxes alone (the table of
// small deadlocks, the searches of corrals shut for good and of rooms).
#ifndef PUSHWRIGHT_TOOLS_SOLVER_GROUP_PUSHES_H
#define PUSHWRIGHT_TOOLS_SOLVER_GROUP_PUSHES_H

#include <cstdint>

#include "tools/solver/freeze.h"
#include "tools/solver/puzzle.h"

// Spreads the bits of a small search's code over the slots of its
// open-addressed tables.
inline uint64_t MixCode(uint64_t key) {
  key ^= key >> 29;
  key *= 0xBF58476D1CE4E5B9ull;
  return key ^ (key >> 32);
}

// Calls visit(i, from, to) for each push of the box cells[i] the keeper,
// whose cells reached marks with region, can make, that loses no more boxes
// on cells from which no goal can be reached than the level has to spare and
// freezes none off goals; board and blocked show the box pushed meanwhile.
// Stops, and returns true, when visit does.
template <typename CVisit>
bool ForEachGroupPush(const CPuzzle& puzzle, CFreezeTest& freeze, uint8_t* board, uint8_t* blocked,
                      const uint32_t* reached, uint32_t region, const uint16_t* cells, int count, int lost,
                      CVisit visit) {
  for (int i = 0; i < count; i++)
    for (int step : PuzzleSteps) {
      int from = cells[i], to = from + step;
      if (reached[from - step] != region || blocked[to]) continue;
      int childLost = lost - !puzzle.live[from] + !puzzle.live[to];
      if (childLost > puzzle.Surplus()) continue;
      board[from] = blocked[from] = 0;
      board[to] = blocked[to] = 1;
      bool stop = !freeze.IsDeadlock(board, to, childLost) && visit(i, from, to);
      board[to] = blocked[to] = 0;
      board[from] = blocked[from] = 1;
      if (stop) return true;
    }
  return false;
}

#endif
