// The generator's backward search: from boxes on their goals, the keeper
// pulls them away, breadth first, and the position farthest from solved
// becomes the start of a level. Played forwards, the pulls are its solution.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_PULL_SEARCH_H
#define PUSHWRIGHT_TOOLS_GENERATOR_PULL_SEARCH_H

#include <cstddef>
#include <vector>

#include "tools/solver/puzzle.h"

struct CPush {
  int cell;  // where the box stands before the push
  int step;  // index into PuzzleSteps
};

struct CPullResult {
  std::vector<int> boxes;  // the start, ascending
  int keeper = 0;
  std::vector<CPush> pushes;  // from the start back to where the search began
  int changes = 0;            // how often the pushes turn to another box
  bool complete = false;      // every position was searched: no shorter way back exists
};

// Searches pulls from boxes, with the keeper on cell keeper or, for keeper -1,
// in every region it could stand in; stops after maxPositions positions. The
// start taken scores highest by pushes and box changes. False when no pull
// can be made at all. A search from a given keeper cell goes on from an
// earlier one: it also scores how far the boxes stand from the goals. With
// goOn, the start taken is one from which the keeper can still pull, so that
// another search can go on from it.
bool PullFarthest(const CPuzzle& puzzle, const std::vector<int>& boxes, int keeper,
                  size_t maxPositions, bool goOn, CPullResult& result);

#endif
