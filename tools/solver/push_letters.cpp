/*
 * Turns a list of pushes into letters by replaying them on a small board of box flags. Each push
 * needs the board and keeper as the one before left them, since the walk between depends on both.
 */
#include "tools/solver/push_letters.h"

#include <algorithm>

#include "world/moves.h"

namespace {

// The keeper's shortest walk between two cells around the boxes, as letters.
std::string Walk(const CPuzzle& puzzle, const uint8_t* board, int from, int to) {
  std::vector<int> came(PuzzleCells, -1), queue(1, from);
  // The 4 marks the start as visited; it is no direction, and the trace back stops before reading
  // it.
  came[from] = 4;
  for (size_t head = 0; head < queue.size() && came[to] < 0; head++) {
    int cell = queue[head];
    for (int d = 0; d < 4; d++) {
      int next = cell + PuzzleSteps[d];
      if (came[next] >= 0 || puzzle.wall[next] || board[next]) continue;
      came[next] = d;
      queue.push_back(next);
    }
  }
  std::string letters;
  for (int cell = to; cell != from; cell -= PuzzleSteps[came[cell]])
    letters.push_back(LetterOf((MoveDirection)came[cell], false));
  std::reverse(letters.begin(), letters.end());
  return letters;
}

}  // namespace

std::string PushLetters(const CPuzzle& puzzle, const std::vector<uint16_t>& pushes) {
  uint8_t boxes[PuzzleCells] = {};
  for (int cell : puzzle.boxes) boxes[cell] = 1;
  int keeper = puzzle.keeper;
  std::string letters;
  for (uint16_t code : pushes) {
    // Code 202 is cell 50, direction 2: the keeper walks to 49, the box goes to 51 and the keeper
    // ends on 50.
    int from = code / 4, direction = code % 4, step = PuzzleSteps[direction];
    letters += Walk(puzzle, boxes, keeper, from - step);
    letters.push_back(LetterOf((MoveDirection)direction, true));
    boxes[from] = 0;
    boxes[from + step] = 1;
    keeper = from;
  }
  return letters;
}
