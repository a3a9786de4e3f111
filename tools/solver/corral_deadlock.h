// Corrals that can never be opened nor filled: areas out of the keeper's
// reach whose boxes round them, searched alone, can neither let the keeper
// in nor fill the area's goals. Such a position can never be solved.
//
// Why that is safe. Take a set S of boxes, those round the corral and any
// others in parts that these alone shut off, and the area C that the keeper
// cannot reach with the boxes of S alone on the level; C holds no other box.
// With the other boxes taken off, the keeper walks and pushes at least as
// freely, so the pushes of the boxes of S in any solution can be made alone.
// Follow a solution until the keeper first stands in C. Until then, a box not
// of S can come into C only from a cell next to it, which is one of a box of
// S (C's other neighbours are walls); with the other boxes gone, the keeper
// could walk through that cell into C at that moment. So either the boxes of
// S alone come to a position from which the keeper reaches C, or no other box
// ever comes into C and the boxes of S alone end up filling C's goals, with
// no more of them off goals than the level has spare boxes. A search of S
// alone that finds neither proves the position dead; one that gives up
// proves nothing, and the position is kept.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_CORRAL_DEADLOCK_H
#define PUSHWRIGHT_TOOLS_SOLVER_CORRAL_DEADLOCK_H

#include <cstdint>
#include <vector>

#include "tools/solver/freeze.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/puzzle.h"

class CCorralDeadlock {
 public:
  // Its searches stop taking new corrals once they have taken `seconds` in
  // all, or when the budget has no room for their verdicts.
  CCorralDeadlock(const CPuzzle& puzzle, CMemoryBudget& budget, double seconds);
  ~CCorralDeadlock();
  CCorralDeadlock(const CCorralDeadlock&) = delete;
  CCorralDeadlock& operator=(const CCorralDeadlock&) = delete;

  // True when the corrals beside the box at `moved`, the one pushed last,
  // can never be opened nor filled; board marks the boxes, region the
  // keeper's cells with regionStamp, and keeper is one of them.
  bool IsDeadlock(const uint8_t* board, const uint32_t* region, uint32_t regionStamp, const uint16_t* boxes,
                  int boxCount, int keeper, int moved);
  // The boxes the last IsDeadlock judged together, ascending (none when it
  // judged none), and the lowest cell the keeper reaches with them alone.
  const std::vector<uint16_t>& JudgedGroup() const { return group; }
  int JudgedLowest() const { return judgedLowest; }

 private:
  // Boxes' cells (9 bits each) and the keeper's lowest cell, in two words.
  struct CCode {
    uint64_t low, high;
    bool operator==(const CCode& other) const { return low == other.low && high == other.high; }
  };

  bool IsDeadGroup(int keeper);
  bool OthersBesideRegion() const;
  bool Clear(bool dead);
  bool Fills(const uint16_t* cells, int count) const;
  bool CanOpenOrFill(const CCode& start);
  int Flood(int from, uint32_t* marks);
  CCode Encode(const uint16_t* cells, int count, int keeper) const;
  void Decode(const CCode& code, uint16_t* cells, int& count, int& keeper) const;
  bool Visit(const CCode& code);
  size_t FindSlot(const CCode& code) const;
  bool Grow();

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  double secondsAllowed, secondsSpent;
  std::vector<uint8_t> floor;
  std::vector<int> floorCells;  // ascending
  // The verdicts: open-addressed codes of judged corrals, the top bit set
  // for a dead one; none is all zero.
  std::vector<CCode> verdicts;
  size_t verdictCount;
  bool full;

  // Work space: the corrals judged, their cells and the boxes of their
  // fences, marked in markOf.
  std::vector<uint32_t> markOf;
  uint32_t mark;
  std::vector<int> cells;
  std::vector<uint16_t> fence, group;
  int judgedLowest;
  const uint16_t* positionBoxes;
  int positionCount;
  const uint32_t* positionRegion;
  uint32_t positionStamp;

  // Work space of the small searches.
  CFreezeTest freeze;
  uint8_t board[PuzzleCells];
  uint8_t blocked[PuzzleCells];
  uint32_t seen[PuzzleCells], reached[PuzzleCells], inCorral[PuzzleCells], stamp, corralStamp;
  int queue[PuzzleCells], floodSize;
  int goalsInCorral;
  std::vector<CCode> visited, open;
  std::vector<size_t> visitedSlots;
};

#endif
