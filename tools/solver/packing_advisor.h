// Advice for the search for any solution: the pushes that bring one box,
// the others standing still, onto a spot the packing order fills next, so
// that a step of packing is one step of the search.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PACKING_ADVISOR_H
#define PUSHWRIGHT_TOOLS_SOLVER_PACKING_ADVISOR_H

#include <cstdint>
#include <vector>

#include "tools/solver/box_path.h"
#include "tools/solver/puzzle.h"

class CPackingAdvisor {
 public:
  explicit CPackingAdvisor(const CPuzzle& puzzle);
  // The fewest pushes (as PushCode) that take one of the boxes nearest a
  // wanted spot there, trying the nearest few; false when none gets there.
  // blocked marks the boxes and walls, keeper is a cell the keeper can walk to.
  bool Advise(const uint8_t* blocked, const uint16_t* boxes, int boxCount, int keeper,
              const std::vector<int>& wanted, std::vector<uint16_t>& pushes);

 private:
  const CPuzzle& puzzle;
  CBoxPath boxPath;
  std::vector<uint8_t> others;  // the walls and the boxes but the one advised
  std::vector<uint16_t> path;
  struct CCandidate {
    int pushes, box, goal;  // pushes at least, as if the box were alone
    bool operator<(const CCandidate& other) const { return pushes < other.pushes; }
  };
  std::vector<CCandidate> nearest;
  std::vector<size_t> wantedGoals;
};

#endif
