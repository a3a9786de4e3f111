// A box on a spot can bar the way: the doorway spot the keeper must cross to
// reach the boxes beyond it, or the first spot of a corridor of spots the
// other boxes must pass to fill the deeper ones. The matching counts no
// pushes for it, yet it must leave its spot and some box come back: that
// costs at least the pushes off the spot and back onto it. Such a box is
// found by walling its spot in: when then some other spot can be reached
// by no other box (a box the keeper can no longer get to stays where it
// is), the box must move.
//
// Why the bound stays admissible and consistent: if the walled level
// leaves a spot no box, no solution keeps the box on its spot, so in every
// solution it leaves it, and whatever spot it ends on costs it at least
// the matching's pushes there, its own spot at least one push off and the
// pushes back. The matching with those costs is then a lower bound. While
// the box stays, each of its descendants finds it again: the keeper stays
// in the same part of the floor round the walled spot, a box it cannot
// reach stays unreachable, and a box that could not reach a spot can reach
// it from none of the cells it can be pushed to. So such boxes are only
// ever added while they stay, and the matching drops by at most one a
// push, as the plain one does; a
// push of such a box off its spot leaves it needing at least the cost it
// was given less one push, since that cost was the least over its first
// pushes. Which spots are walled in is settled once, for the level; and
// the bound, once used, is used from then on, so it only ever rises.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_LEAVING_BOUND_H
#define PUSHWRIGHT_TOOLS_SOLVER_LEAVING_BOUND_H

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/solver/grow_array.h"
#include "tools/solver/matching.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/sided_distance.h"

// Where the plain matching of a position is to be had: found last by a
// matching, the box `moved` of its boxes standing at `at` among the
// position's (as CMatching::Export takes them), or exported already.
struct CPlainMatching {
  explicit CPlainMatching(const CMatching& matching, int moved = 0, int at = 0)
      : matching(&matching), moved(moved), at(at), potentials(nullptr), rows(nullptr) {}
  CPlainMatching(const int16_t* potentials, const uint8_t* rows)
      : matching(nullptr), moved(0), at(0), potentials(potentials), rows(rows) {}
  const CMatching* matching;
  int moved, at;
  const int16_t* potentials;
  const uint8_t* rows;
};

class CLeavingBound {
 public:
  // The walled levels take their memory from the budget; a level without
  // them (no room, more spots than boxes or than 64) keeps `bound`. On
  // trial, the bound is only measured on some positions at first, and
  // then used from there on only if it often rose above the others: on
  // many levels no box ever has to leave its spot, or only to let another
  // take it as cheaply, and the test would only slow the search down.
  CLeavingBound(const CPuzzle& puzzle, CMemoryBudget& budget, bool onTrial = false);
  ~CLeavingBound();
  CLeavingBound(const CLeavingBound&) = delete;
  CLeavingBound& operator=(const CLeavingBound&) = delete;
  // The higher of `bound` and the matching with the boxes that must leave
  // their spots given the pushes off and back. `plain` holds the matching
  // of these boxes (`bound`), which is repaired, not found anew. `others`
  // is the highest of the other bounds, which a trial compares with.
  int Raise(const uint16_t* boxes, int boxCount, int keeper, int bound, const CPlainMatching& plain, int others = 0);
  bool Used() const { return trial == TrialNone || trial == TrialPassed; }

 private:
  // The level with one spot walled in, the keeper in one part of the floor
  // round it.
  struct CWalledSpot {
    std::unique_ptr<CPuzzle> puzzle;
    std::unique_ptr<CSidedDistance> distance;
    std::vector<bool> floor;      // the keeper's: the boxes off it never move
    std::vector<uint64_t> reach;  // by side of a box: the spots it can reach, a bit each as the level numbers them
  };

  enum { TrialNone, TrialRunning, TrialPassed, TrialFailed };

  void WallIn(int g, const std::vector<bool>& floor, const CSidedDistance& open);
  int Measure(const uint16_t* boxes, int boxCount, int keeper, int bound, const CPlainMatching& plain);
  // The spots the box at `cell` can reach with `walled` as the level.
  uint64_t Reach(const CWalledSpot& walled, int cell, int keeper) const;

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  size_t bytes;
  std::vector<std::vector<CWalledSpot>> walled;  // by spot
  std::vector<int> goalAt;                        // by cell: its spot's number, -1 for none
  std::vector<int> leave;                         // by spot: a box's fewest pushes off it and back
  std::unique_ptr<CMatching> matching;  // the plain one's, repaired with the dearer costs
  std::vector<CRaisedCost> raised;
  int trial;
  uint32_t calls, measured, rose;  // on trial: the positions met, measured, and where the bound rose
  std::vector<int16_t> potentials;
  std::vector<uint8_t> rows;
};

#endif
