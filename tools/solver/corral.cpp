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
      currentCount(0) {}

CorralVerdict CCorralFinder::Find(const uint8_t* boxBoard, const uint32_t* keeperRegion,
                                  uint32_t keeperStamp, const uint16_t* boxes, int boxCount,
                                  std::vector<int>& fence) {
  board = boxBoard;
  region = keeperRegion;
  regionStamp = keeperStamp;
  if (lastLabel > 0xF0000000u) {  // labels would soon wrap round
    std::fill(corral.begin(), corral.end(), 0);
    std::fill(fenceMark.begin(), fenceMark.end(), 0);
    lastLabel = 0;
  }
  uint32_t firstLabel = lastLabel + 1;
  int fewest = NotPrunable;
  for (int i = 0; i < boxCount; i++)
    for (int step : PuzzleSteps) {
      int cell = boxes[i] + step;
      if (puzzle.wall[cell] || board[cell] || region[cell] == regionStamp || corral[cell] >= firstLabel)
        continue;
      uint32_t label = ++lastLabel;
      if (!Flood(cell, label)) continue;
      int pushes = CountPushes(label);
      if (pushes == 0) return CorralDeadlock;
      if (pushes != NotPrunable && (fewest == NotPrunable || pushes < fewest)) {
        fewest = pushes;
        fence.assign(current, current + currentCount);
      }
    }
  return fewest == NotPrunable ? CorralNone : CorralRestrict;
}

// Marks the corral and collects its fence in current. False when the corral
// is finished and no solution needs to open it.
bool CCorralFinder::Flood(int start, uint32_t label) {
  int tail = 0;
  queue[tail++] = start;
  currentCount = 0;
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
  return hasGoal || (puzzle.Surplus() == 0 && fenceOffGoal);
}

// The fence pushes the keeper can make now, or NotPrunable when some push
// could open the corral another way or only later.
int CCorralFinder::CountPushes(uint32_t label) {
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
          return NotPrunable;
      } else if (!keeperInside && !keeperOnFence && !targetOnFence) {
        return NotPrunable;
      }
    }
  return pushes;
}
