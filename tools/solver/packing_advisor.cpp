#include "tools/solver/packing_advisor.h"

#include <algorithm>

namespace {

// Boxes tried, nearest first: one further off rarely has the better way in.
const size_t AdvisedBoxes = 2;

}  // namespace

CPackingAdvisor::CPackingAdvisor(const CPuzzle& puzzle) : puzzle(puzzle) {}

bool CPackingAdvisor::Advise(const uint8_t* blocked, const uint16_t* boxes, int boxCount, int keeper,
                             const std::vector<int>& wanted, std::vector<uint16_t>& pushes) {
  // The wanted spots by their place among the level's spots, in that order.
  wantedGoals.clear();
  for (size_t g = 0; g < puzzle.goals.size(); g++)
    if (std::find(wanted.begin(), wanted.end(), puzzle.goals[g]) != wanted.end()) wantedGoals.push_back(g);
  nearest.clear();
  for (int i = 0; i < boxCount; i++) {
    if (puzzle.goal[boxes[i]]) continue;
    for (size_t g : wantedGoals) {
      int distance = puzzle.distance[g * PuzzleCells + boxes[i]];
      if (distance != PuzzleFar) nearest.push_back({distance, boxes[i], puzzle.goals[g]});
    }
  }
  if (nearest.empty()) return false;
  std::sort(nearest.begin(), nearest.end());
  others.assign(blocked, blocked + PuzzleCells);
  bool found = false;
  for (size_t i = 0; i < nearest.size() && i < AdvisedBoxes && !found; i++) {
    others[nearest[i].box] = 0;
    found = boxPath.Find(others.data(), nearest[i].box, keeper, nearest[i].goal, BoxPathNone, PuzzleCells, path) !=
            BoxPathNone;
    others[nearest[i].box] = 1;
  }
  if (found) pushes.swap(path);
  return found;
}
