#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/deadlock_table.h"
#include "tools/solver/group_pushes.h"
#include "tools/solver/keeper_region.h"

// The table's look-up of smaller groups already judged dead, and the plain
// scan it must agree with: every proper subset of two boxes or more that
// holds the box moved, looked up in the verdicts kept.
struct CDeadlockTableProbe {
  static bool Holds(const CDeadlockTable& table, const uint16_t* cells, int count, int moved, int keeper) {
    return table.HoldsDeadGroup(cells, count, moved, keeper);
  }
  static bool PlainHolds(const CDeadlockTable& table, const uint16_t* cells, int count, int moved, int keeper) {
    if (table.slots == 0) return false;
    for (int mask = 1; mask < (1 << count) - 1; mask++) {
      uint16_t smaller[CDeadlockTable::GroupLargest];
      int n = 0;
      bool holdsMoved = false;
      for (int i = 0; i < count; i++)
        if ((mask >> i) & 1) {
          smaller[n++] = cells[i];
          holdsMoved = holdsMoved || cells[i] == moved;
        }
      if (n < 2 || !holdsMoved) continue;
      uint64_t key = table.Encode(smaller, n, 0);
      size_t slot = table.FindSlot(key);
      if (table.keys[slot] == key && table.IsKnownDead(slot, keeper)) return true;
    }
    return false;
  }
};

namespace {

// Small rooms with corners, walls inside and spots, where groups of boxes
// often jam; the boxes drawn in them only make as many as the spots, the
// positions tried put theirs anywhere.
const char* const Rooms[] = {
    "#######\n#  . ##\n# $$  #\n#.#$  #\n#  @ .#\n#######\n",
    "########\n#.   # #\n# $$ $ #\n#  #@ .#\n#.  $  #\n##  .  #\n########\n",
    "#######\n##  . #\n#  $  #\n# $#$.#\n#.$@  #\n#  . ##\n#######\n",
    "######\n#.  .#\n# $$ #\n#@ $ #\n#. ###\n######\n",
};

// A position of the room: its boxes at random floor cells near one another
// (ascending), the keeper on another floor cell.
struct CPosition {
  std::vector<uint16_t> boxes;
  int keeper;
};

// The room's floor: the cells the keeper walks to with no boxes about.
std::vector<int> FloorCells(const CPuzzle& puzzle) {
  uint8_t walls[PuzzleCells];
  for (int cell = 0; cell < PuzzleCells; cell++) walls[cell] = puzzle.wall[cell];
  uint32_t marks[PuzzleCells] = {};
  int queue[PuzzleCells], count = 0;
  FloodKeeper(puzzle.keeper, walls, marks, 1, queue, count);
  std::vector<int> floor(queue, queue + count);
  std::sort(floor.begin(), floor.end());
  return floor;
}

CPosition RandomPosition(const std::vector<int>& floor, int boxCount, std::mt19937& random) {
  CPosition position;
  int first = floor[random() % floor.size()];
  std::vector<int> near, rest;
  for (int cell : floor) {
    bool close =
        abs(cell % PuzzleWidth - first % PuzzleWidth) <= 2 && abs(cell / PuzzleWidth - first / PuzzleWidth) <= 2;
    (close ? near : rest).push_back(cell);
  }
  std::shuffle(near.begin(), near.end(), random);
  std::shuffle(rest.begin(), rest.end(), random);
  near.insert(near.end(), rest.begin(), rest.end());
  position.boxes.assign(near.begin(), near.begin() + boxCount);
  std::sort(position.boxes.begin(), position.boxes.end());
  position.keeper = near[boxCount + random() % (near.size() - boxCount)];
  return position;
}

// The small searches of the table carry the keeper's region from a parent
// to its children: with a group's boxes alone, pushed in place by the
// group's pushes and the parents taken in any order, the child's region is
// named by the lowest cell a plain flood of the child finds.
TEST(DeadlockTable, SmallSearchesNameTheKeepersRegionAsAPlainFlood) {
  std::mt19937 random(7);
  int compared = 0;
  for (const char* room : Rooms) {
    CPuzzle puzzle;
    PuzzleFromText(room, puzzle);
    std::vector<int> floor = FloorCells(puzzle);
    CFreezeTest freeze(puzzle);
    CKeeperRegions regions;
    uint8_t board[PuzzleCells] = {}, blocked[PuzzleCells];
    for (int cell = 0; cell < PuzzleCells; cell++) blocked[cell] = puzzle.wall[cell];
    uint32_t marks[PuzzleCells] = {}, mark = 0;
    int queue[PuzzleCells], reached = 0;
    for (int start = 0; start < 20; start++) {
      int boxCount = 2 + (int)(random() % 3);
      CPosition first = RandomPosition(floor, boxCount, random);
      std::vector<CPosition> open(1, first);
      for (int parents = 0; parents < 30 && !open.empty(); parents++) {
        size_t taken = random() % open.size();
        CPosition parent = open[taken];
        open.erase(open.begin() + taken);
        int lost = 0;
        for (uint16_t cell : parent.boxes) {
          board[cell] = blocked[cell] = 1;
          lost += !puzzle.live[cell];
        }
        regions.EnterParent(blocked, parent.keeper);
        const uint16_t* cells = parent.boxes.data();
        ForEachGroupPush(puzzle, freeze, board, blocked, regions.reached, regions.regionStamp, cells, boxCount, lost,
                         [&](int i, int from, int to) {
                           int lowest = regions.ChildLowest(blocked, from, to, to - from);
                           EXPECT_EQ(lowest, FloodKeeper(from, blocked, marks, ++mark, queue, reached)) << room;
                           compared++;
                           CPosition child = parent;
                           child.boxes[i] = (uint16_t)to;
                           std::sort(child.boxes.begin(), child.boxes.end());
                           child.keeper = lowest;
                           if (open.size() < 40) open.push_back(child);
                           return false;
                         });
        for (uint16_t cell : parent.boxes) board[cell] = blocked[cell] = 0;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

// The look-up of smaller groups skips those whose boxes do not all touch
// one another and those with a box outside every group judged dead: over
// random positions, with the verdicts the table has kept so far, it says
// what a plain scan of every subset says, for each box moved and each
// keeper's cell; with groups of boxes next to one another, and with groups
// across gaps, whose boxes touch one another across the gaps too.
TEST(DeadlockTable, SmallerGroupsLookedUpAsAPlainScanOfEverySubset) {
  std::mt19937 random(11);
  int alive = 0, dead = 0;
  for (bool acrossGaps : {false, true}) {
    for (const char* room : Rooms) {
      CPuzzle puzzle;
      PuzzleFromText(room, puzzle);
      std::vector<int> floor = FloorCells(puzzle);
      CMemoryBudget budget((size_t)16 << 20);
      CDeadlockTable table(puzzle, budget, 4, 10, acrossGaps);
      for (int round = 0; round < 60; round++) {
        int boxCount = 2 + (int)(random() % 4);
        CPosition position = RandomPosition(floor, boxCount, random);
        uint8_t board[PuzzleCells] = {};
        for (uint16_t cell : position.boxes) board[cell] = 1;
        table.IsDeadlock(board, position.boxes[random() % boxCount], position.keeper);
        for (uint16_t moved : position.boxes)
          for (int keeper : floor) {
            if (board[keeper]) continue;
            const uint16_t* cells = position.boxes.data();
            bool plain = CDeadlockTableProbe::PlainHolds(table, cells, boxCount, moved, keeper);
            ASSERT_EQ(CDeadlockTableProbe::Holds(table, cells, boxCount, moved, keeper), plain)
                << room << (acrossGaps ? " (across gaps)" : "");
            dead += plain;
            alive += !plain;
          }
      }
    }
  }
  EXPECT_GT(dead, 100);
  EXPECT_GT(alive, 100);
}

}  // namespace
