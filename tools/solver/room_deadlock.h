// Rooms joined by doorways, and the groups of boxes a room and its doorways
// hold that, alone on the level with the keeper on his side of them, can
// never all be brought onto spots. A box pushed into a room, into one of its
// doorways or next to one makes such a group with the room's other boxes and
// those in and at its doorways, however far apart they stand: the keeper,
// shut out of the room or shut in, cannot get behind them.
//
// Why no solution with the fewest pushes is lost. Take the boxes of the
// group alone on the level, the others taken off, and the keeper anywhere
// in his region: with fewer boxes the keeper walks everywhere he could
// walk before and more, and every push he could make before he can still
// make. So the pushes a solution makes of the group's boxes can be made
// with those boxes alone, and bring them all onto spots (or all but as many
// as the level has spare boxes). A search of the group alone that finds no
// such end proves that the position has no solution at all, so no solution
// passes through it; one that gives up proves nothing, and the position is
// kept. A box of the group pushed out of the room's window is taken off the
// search as if placed: that makes placing only easier, so a group that
// cannot be placed so cannot be placed at all.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_ROOM_DEADLOCK_H
#define PUSHWRIGHT_TOOLS_SOLVER_ROOM_DEADLOCK_H

#include <chrono>
#include <cstdint>
#include <vector>

#include "tools/solver/freeze.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/keeper_region.h"
#include "tools/solver/puzzle.h"

class CRoomDeadlock {
 public:
  // The most boxes a group judged holds.
  static const int GroupLargest = 8;

  // Its searches stop taking new groups once they have taken `seconds` in
  // all or a fifth of the time since it was made, or when the budget has no
  // room for their verdicts.
  CRoomDeadlock(const CPuzzle& puzzle, CMemoryBudget& budget, double seconds);
  ~CRoomDeadlock();
  CRoomDeadlock(const CRoomDeadlock&) = delete;
  CRoomDeadlock& operator=(const CRoomDeadlock&) = delete;

  // True when the box just pushed from `from` to `to` makes or leaves such a
  // group of a room's; board marks the boxes, keeper is a cell the keeper
  // can walk to.
  bool IsDeadlock(const uint8_t* board, int from, int to, int keeper);

 private:
  static const int CellWords = (PuzzleCells + 63) / 64;
  // Cells of 9 bits, seven in the low word and the rest in the high one,
  // above them the keeper's cell (in a search) or the room's number (in the
  // verdicts).
  struct CCode {
    uint64_t low, high;
    bool operator==(const CCode& other) const { return low == other.low && high == other.high; }
  };
  struct CRoom {
    std::vector<int> cells;   // its own, its doorways' and those next to them: whose boxes make its groups
    std::vector<int> window;  // its own and those near its doorways: where its boxes are followed
  };

  void FindRooms();
  bool IsDeadGroup(int room, const uint16_t* cells, int count, int keeper);
  bool HasTimeLeft() const;
  bool CanPlace(int room, const uint16_t* cells, int count, int keeper);
  size_t FindSlot(const CCode& key) const;
  bool Grow();
  bool Visit(const CCode& code);
  CCode Encode(const uint16_t* cells, int count, int last) const;
  int Decode(const CCode& code, uint16_t* cells) const;

  const CPuzzle& puzzle;
  CMemoryBudget& budget;
  double secondsAllowed, secondsSpent;
  std::chrono::steady_clock::time_point created;
  std::vector<CRoom> rooms;
  std::vector<std::vector<int>> roomsHolding;  // of each cell, the rooms whose groups take its box
  std::vector<int> nearest;    // pushes from each cell to the nearest goal, alone
  // The verdicts: open-addressed codes of the groups met (their cells and
  // room), each with the number of its pair of bit sets of keeper cells: those
  // judged, and those from which the group is dead.
  std::vector<CCode> keys;
  std::vector<uint32_t> sets;
  size_t groupCount;
  bool full;
  CGrowArray<uint64_t> keeperCells;

  // Work space of the small searches.
  CFreezeTest freeze;
  uint8_t board[PuzzleCells];
  uint8_t blocked[PuzzleCells];
  uint32_t seen[PuzzleCells], stamp;
  uint32_t window[PuzzleCells], windowMark;
  CKeeperRegions regions;
  int queue[PuzzleCells], floodSize;
  std::vector<CCode> visited;        // open-addressed codes of one search, none all zero
  std::vector<size_t> visitedSlots;  // the slots it filled
  std::vector<CCode> positions;      // the positions the search stored
  std::vector<uint64_t> open;        // a heap of (estimate << 32) | number of the position
};

#endif
