#include "tools/generator/greedy.h"

#include <algorithm>
#include <vector>

namespace {

struct CGreedyBoard {
  std::vector<bool> box = std::vector<bool>(PuzzleCells, false);
  std::vector<bool> taken = std::vector<bool>(PuzzleCells, false);  // goals with their box
  int keeper = 0;

  bool Blocked(const CPuzzle& puzzle, int cell) const { return puzzle.wall[cell] || box[cell]; }
};

// The cells the keeper can walk to, as marks in reached.
void Reach(const CPuzzle& puzzle, const CGreedyBoard& board, int from, std::vector<bool>& reached) {
  reached.assign(PuzzleCells, false);
  std::vector<int> todo(1, from);
  reached[from] = true;
  while (!todo.empty()) {
    int at = todo.back();
    todo.pop_back();
    for (int step : PuzzleSteps)
      if (!board.Blocked(puzzle, at + step) && !reached[at + step])
        reached[at + step] = true, todo.push_back(at + step);
  }
}

// Breadth-first over the box's cell and the keeper's side of it; the other
// boxes stand still. On success the box stands on goal and the keeper behind it.
bool PushBoxTo(const CPuzzle& puzzle, CGreedyBoard& board, int from, int goal) {
  board.box[from] = false;
  // A position: the box's cell and the cell the keeper stands on after a push.
  std::vector<bool> seen((size_t)PuzzleCells * PuzzleCells, false);
  std::vector<std::pair<int, int>> queue(1, {from, board.keeper});
  std::vector<bool> reached;
  for (size_t head = 0; head < queue.size(); head++) {
    auto [cell, keeper] = queue[head];
    if (cell == goal) {
      board.box[goal] = true;
      board.keeper = keeper;
      return true;
    }
    board.box[cell] = true;
    Reach(puzzle, board, keeper, reached);
    board.box[cell] = false;
    for (int step : PuzzleSteps) {
      int behind = cell - step, to = cell + step;
      if (!reached[behind] || board.Blocked(puzzle, to)) continue;
      size_t position = (size_t)to * PuzzleCells + cell;
      if (seen[position]) continue;
      seen[position] = true;
      queue.push_back({to, cell});
    }
  }
  board.box[from] = true;
  return false;
}

}  // namespace

bool GreedySolves(const CPuzzle& puzzle) {
  CGreedyBoard board;
  board.keeper = puzzle.keeper;
  std::vector<int> left;
  for (int cell : puzzle.boxes) {
    board.box[cell] = true;
    if (puzzle.goal[cell]) board.taken[cell] = true;
    else left.push_back(cell);
  }
  int goalsLeft = 0;
  for (int goal : puzzle.goals) goalsLeft += !board.taken[goal];
  while (goalsLeft > 0) {
    // Each box with its nearest free goal, nearest first.
    std::vector<std::pair<int, std::pair<int, int>>> tries;
    for (int i = 0; i < (int)left.size(); i++) {
      int nearest = -1, distance = PuzzleFar;
      for (int g = 0; g < (int)puzzle.goals.size(); g++) {
        int d = puzzle.distance[(size_t)g * PuzzleCells + left[i]];
        if (!board.taken[puzzle.goals[g]] && d < distance) nearest = puzzle.goals[g], distance = d;
      }
      if (nearest >= 0) tries.push_back({distance, {i, nearest}});
    }
    std::sort(tries.begin(), tries.end());
    bool pushed = false;
    for (const auto& attempt : tries) {
      auto [i, goal] = attempt.second;
      if (!PushBoxTo(puzzle, board, left[i], goal)) continue;
      board.taken[goal] = true;
      left.erase(left.begin() + i);
      goalsLeft--;
      pushed = true;
      break;
    }
    if (!pushed) return false;
  }
  return true;
}
