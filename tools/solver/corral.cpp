#include "tools/solver/corral.h"

#include <algorithm>

namespace {

const int NotPrunable = -1;

}  // namespace

CCorralFinder::CCorralFinder(const CPuzzle& puzzle)
    : puzzle(puzzle),
      board(nullptr),
      region(nullptr),
      regionStamp(0),
      corral(PuzzleCells, 0),
      fenceMark(PuzzleCells, 0),
      lastLabel(0),
      currentCount(0),
      mustOpen(false) {}

CorralVerdict CCorralFinder::Find(const uint8_t* boxBoard, const uint32_t* keeperRegion,
                                  uint32_t keeperStamp, const uint16_t* boxes, int boxCount,
                                  std::vector<int>& fence) {
  board = boxBoard;
  region = keeperRegion;
  regionStamp = keeperStamp;
  if (lastLabel > 0xE0000000u) {  // labels would soon wrap round
    std::fill(corral.begin(), corral.end(), 0);
    std::fill(fenceMark.begin(), fenceMark.end(), 0);
    lastLabel = 0;
  }
  // Each corral alone first; when none can be pruned, corrals joined where a
  // fence push leads from one into another, so that the push stays inside.
  int fewest = NotPrunable, corrals = 0;
  for (int joined = 0; joined < 2 && fewest == NotPrunable && (joined == 0 || corrals > 1); joined++) {
    uint32_t firstLabel = lastLabel + 1;
    for (int i = 0; i < boxCount; i++)
      for (int step : PuzzleSteps) {
        int cell = boxes[i] + step;
        if (puzzle.wall[cell] || board[cell] || region[cell] == regionStamp || corral[cell] >= firstLabel)
          continue;
        uint32_t label = ++lastLabel;
        corrals++;
        currentCount = 0;
        mustOpen = false;
        int pushes = NotPrunable, join = cell;
        do {
          Flood(join, label);
          join = -1;
          if (joined || mustOpen) pushes = CountPushes(label, joined ? &join : nullptr);
        } while (join >= 0);
        if (!mustOpen || pushes == NotPrunable) continue;
        if (pushes == 0) return CorralDeadlock;
        if (fewest == NotPrunable || pushes < fewest) {
          fewest = pushes;
          fence.assign(current, current + currentCount);
        }
      }
  }
  return fewest == NotPrunable ? CorralNone : CorralRestrict;
}

// Adds the cells round start to the corral, its boxes to the fence in
// current, and notes in mustOpen whether a solution has to open it.
void CCorralFinder::Flood(int start, uint32_t label) {
  int tail = 0;
  queue[tail++] = start;
  corral[start] = label;
  bool hasGoal = false, fenceOffGoal = false;
  for (int head = 0; head < tail; head++) {
    int cell = queue[head];
    hasGoal = hasGoal || puzzle.goal[cell];
    for (int step : PuzzleSteps) {
      int next = cell + step;
      if (puzzle.wall[next]) continue;
      if (board[next]) {
        if (fenceMark[next] != label) {
          fenceMark[next] = label;
          current[currentCount++] = next;
          fenceOffGoal = fenceOffGoal || !puzzle.goal[next];
        }
      } else if (corral[next] != label) {
        corral[next] = label;
        queue[tail++] = next;
      }
    }
  }
  // Spare boxes may stay off goals, so then only an empty goal forces it open.
  mustOpen = mustOpen || hasGoal || (puzzle.Surplus() == 0 && fenceOffGoal);
}

// The fence pushes the keeper can make now, or NotPrunable when some push
// could open the corral another way or only later. When join is given and
// that push starts or ends in another corral, join gets a cell of it.
int CCorralFinder::CountPushes(uint32_t label, int* join) {
  int pushes = 0;
  for (int i = 0; i < currentCount; i++)
    for (int step : PuzzleSteps) {
      int box = current[i], keeper = box - step, target = box + step;
      if (puzzle.wall[keeper] || puzzle.wall[target]) continue;
      bool keeperOnFence = board[keeper] && fenceMark[keeper] == label;
      bool keeperInside = !board[keeper] && corral[keeper] == label;
      bool targetInside = !board[target] && corral[target] == label;
      bool targetOnFence = board[target] && fenceMark[target] == label;
      if (targetInside) {
        if (region[keeper] == regionStamp)
          pushes++;
        else if (!keeperOnFence && !keeperInside)
          return Unprunable(keeper, join);
      } else if (!keeperInside && !keeperOnFence && !targetOnFence) {
        return Unprunable(board[keeper] || region[keeper] == regionStamp ? target : keeper, join);
      }
    }
  return pushes;
}

// A push through cell spoils the corral; cell, when free and out of the
// keeper's reach, lies in another corral, which join then names.
int CCorralFinder::Unprunable(int cell, int* join) {
  if (join && !board[cell] && region[cell] != regionStamp) *join = cell;
  return NotPrunable;
}
