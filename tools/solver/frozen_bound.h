// A box frozen on a spot never moves again: for the rest of the level it is
// a wall. The pushes the other boxes still need are then measured around
// those walls, which can only make them more: a box can no longer be pushed
// through the frozen one's cell, nor the keeper walk there to push from it,
// and a spot the frozen boxes cut off from every box shows the position
// dead.
//
// Why the bound stays admissible and consistent: every solution from the
// position leaves the frozen boxes where they are, so it is a solution of
// the level with them as walls and their spots gone, whose matching bound
// is a lower bound. A push never thaws a frozen box (it cannot move, so it
// is not the box pushed, and what holds it, walls and other frozen boxes,
// stays), and every box on a spot is tested (one found frozen along with
// another is found so alone too), so the frozen set of a child holds its
// parent's. More walls only lengthen the boxes' paths, and
// in one set of walls the matching drops by at most one a push: the bound
// of a child is at least its parent's less the pushes between them.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_FROZEN_BOUND_H
#define PUSHWRIGHT_TOOLS_SOLVER_FROZEN_BOUND_H

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/solver/freeze.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/matching.h"
#include "tools/solver/puzzle.h"

// The parent a position was made from by one push, for the matching of
// the parent to be repaired instead of built again for each child.
struct CFrozenParent {
  uint32_t id;            // a number of its own for each parent
  const uint16_t* boxes;  // its boxes ascending, then its keeper's cell
  int moved, to;          // which of its boxes was pushed, and to where
};

class CFrozenBound {
 public:
  // The levels kept take their memory from the budget.
  CFrozenBound(const CPuzzle& puzzle, CMemoryBudget& budget);
  ~CFrozenBound();
  CFrozenBound(const CFrozenBound&) = delete;
  CFrozenBound& operator=(const CFrozenBound&) = delete;
  // The higher of `bound` (the matching of the bare level) and the matching
  // with the boxes frozen on spots as walls; MatchingImpossible when those
  // walls leave some spot no box. board marks the boxes, listed in boxes,
  // the keeper at `keeper`; parent, when not null, is the position's
  // parent.
  int Raise(const uint8_t* board, const uint16_t* boxes, int boxCount, int keeper, int bound,
            const CFrozenParent* parent = nullptr);

 private:
  // The level with one set of frozen boxes walled in, measured again.
  struct CWalled {
    std::vector<uint16_t> frozen;  // ascending
    std::unique_ptr<CPuzzle> puzzle;
    std::vector<bool> floor;  // the keeper's, around the walls: walls may split the floor
    std::unique_ptr<CMatching> matching;
    // The parent whose matching was found last, which its children repair.
    uint32_t matchedParent = 0;
    bool parentMatched = false;
    int parentBound = 0;
  };

  CWalled* WalledFor(int keeper);
  int RepairedBound(CWalled& walled, const CFrozenParent& parent, int keeper);

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  CFreezeTest freeze;
  std::vector<uint8_t> isFrozen;
  std::vector<uint16_t> frozen, rest;
  // The frozen boxes stay for many pushes: the levels measured for the
  // last sets are kept, in slots chosen by the boxes.
  std::vector<CWalled> kept;
};

#endif
