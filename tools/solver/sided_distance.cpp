#include "tools/solver/sided_distance.h"

#include <algorithm>

CSidedDistance::CSidedDistance(const CPuzzle& puzzle)
    : puzzle(puzzle),
      floor(KeeperFloor(puzzle)),
      part((size_t)PuzzleCells * PuzzleCells, Parts - 1),
      distance(puzzle.goals.size() * PuzzleCells * Parts, PuzzleFar) {
  std::vector<int> queue;
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    uint8_t* parts = &part[(size_t)cell * PuzzleCells];
    int found = 0;
    for (int step : PuzzleSteps) {
      int start = cell + step;
      if (!floor[start] || parts[start] != Parts - 1) continue;
      parts[start] = (uint8_t)found;
      queue.assign(1, start);
      for (size_t head = 0; head < queue.size(); head++)
        for (int next : PuzzleSteps) {
          next += queue[head];
          if (!floor[next] || next == cell || parts[next] != Parts - 1) continue;
          parts[next] = (uint8_t)found;
          queue.push_back(next);
        }
      found++;
    }
  }
  for (int g = 0; g < (int)puzzle.goals.size(); g++) Measure(g);
}

// Pulls the box back from the goal, with the keeper's side: the push that
// brought it to a cell left the keeper on the cell before it, and the keeper
// could stand behind it only if that cell lies in its part of the floor.
void CSidedDistance::Measure(int g) {
  uint16_t* pushes = &distance[(size_t)g * PuzzleCells * Parts];
  const uint16_t* plain = &puzzle.distance[(size_t)g * PuzzleCells];
  int goal = puzzle.goals[g];
  // A box off the keeper's floor never moves: there the plain pushes hold.
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (!floor[cell]) std::fill(pushes + (size_t)cell * Parts, pushes + (size_t)(cell + 1) * Parts, plain[cell]);
  if (!floor[goal]) return;
  std::vector<int> queue;  // cell times Parts plus part
  for (int p = 0; p < Parts; p++) {
    pushes[(size_t)goal * Parts + p] = 0;
    if (p < Parts - 1) queue.push_back(goal * Parts + p);
  }
  for (size_t head = 0; head < queue.size(); head++) {
    int cell = queue[head] / Parts, side = queue[head] % Parts;
    const uint8_t* parts = &part[(size_t)cell * PuzzleCells];
    for (int step : PuzzleSteps) {
      int from = cell - step, keeper = from - step;
      if (parts[from] != side || !floor[keeper]) continue;
      int before = part[(size_t)from * PuzzleCells + keeper];
      uint16_t& known = pushes[(size_t)from * Parts + before];
      if (known != PuzzleFar) continue;
      known = (uint16_t)(pushes[(size_t)cell * Parts + side] + 1);
      queue.push_back(from * Parts + before);
    }
  }
}
