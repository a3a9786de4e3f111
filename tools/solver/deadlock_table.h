// Small groups of boxes close together that, alone on the level with the
// keeper on its side of them, can never all be brought onto spots. More boxes
// around only make it harder, so no position holding such a group, with the
// keeper on that side, can be solved, whichever boxes make the group: which
// groups are tried changes only how many deadlocks are found. A group is
// tried the first time a push makes it, by a small search over those boxes
// alone, and the verdict is kept for the rest of the search.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_DEADLOCK_TABLE_H
#define PUSHWRIGHT_TOOLS_SOLVER_DEADLOCK_TABLE_H

#include <cstdint>
#include <vector>

#include "tools/solver/freeze.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/keeper_region.h"
#include "tools/solver/puzzle.h"

class CDeadlockTable {
 public:
  static const int GroupLargest = 5;

  // Groups of up to `largest` boxes, at most GroupLargest, each box next to
  // another of the group or, acrossGaps, two cells from it in a line. The
  // table's searches stop taking new groups once they have taken `seconds`
  // in all, or when the budget has no room for their verdicts.
  CDeadlockTable(const CPuzzle& puzzle, CMemoryBudget& budget, int largest, double seconds, bool acrossGaps);
  ~CDeadlockTable();
  CDeadlockTable(const CDeadlockTable&) = delete;
  CDeadlockTable& operator=(const CDeadlockTable&) = delete;

  // True when the box just pushed to `to` belongs to such a group; board
  // marks the boxes, keeper is a cell the keeper can walk to.
  bool IsDeadlock(const uint8_t* board, int to, int keeper);

 private:
  friend struct CDeadlockTableProbe;  // the tests compare its look-ups with a plain scan

  static const int CellWords = (PuzzleCells + 63) / 64;
  struct CGroup {
    uint16_t cells[GroupLargest];  // ascending, unused ones 0
    int count;
  };

  void Extend(const uint8_t* boxes, const CGroup& group, const int* extension, int extensionCount);
  bool IsDeadGroup(const CGroup& group, int keeper);
  size_t FindSlot(uint64_t key) const;
  bool IsNear(int cell, int other) const;
  bool IsKnownDead(size_t slot, int keeper) const;
  bool HoldsDeadGroup(const uint16_t* cells, int count, int moved, int keeper) const;
  bool Grow();
  uint32_t Judge(const CGroup& group);
  bool CanPlace(const CGroup& group, int keeper);
  bool Visit(uint64_t code);
  int Flood(int from, uint32_t* marks, uint32_t mark);
  uint64_t Encode(const uint16_t* cells, int count, int keeper) const;

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  int largestGroup;
  int nearCount;  // of the cells round a box that count as near it
  bool nearDifference[4 * PuzzleWidth + 5];  // by difference of cells, from -2 * PuzzleWidth - 2
  double secondsAllowed, secondsSpent;
  std::vector<int> nearest;  // pushes from each cell to the nearest goal, alone
  // The verdicts: an open-addressed table of group codes, each with
  // GroupAlive or the number of its bit set of the keeper cells from which
  // the group is dead.
  uint64_t* keys;
  uint32_t* verdicts;
  size_t slots, groupCount;
  bool full;
  CGrowArray<uint64_t> deadCells;
  uint8_t inDeadGroup[PuzzleCells];  // whether the cell is one of a group judged dead

  // Work space of the small searches.
  CFreezeTest freeze;
  uint8_t board[PuzzleCells];
  uint8_t blocked[PuzzleCells];
  uint32_t seen[PuzzleCells], stamp;
  CKeeperRegions regions;  // the keeper's in the small searches
  uint32_t window[PuzzleCells], windowMark;  // the cells near the group judged
  uint32_t side[PuzzleCells];  // the keeper's side of the group judged
  int queue[PuzzleCells], floodSize;
  std::vector<uint64_t> visited;  // open-addressed codes of one search, 0 for none
  std::vector<size_t> visitedSlots;  // the slots it filled
  std::vector<uint64_t> open;     // a heap of (estimate << 48) | code
  std::vector<CGroup> groups;
};

#endif
