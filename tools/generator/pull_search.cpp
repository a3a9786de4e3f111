#include "tools/generator/pull_search.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

// A box change is worth two pushes: it is where a level asks for a plan.
const int ChangeWeight = 2;
// A search that goes on from another start counts how far its boxes stand
// from the goals, so that it carries them on outwards instead of back.
const int SpreadWeight = 3;

struct CNode {
  uint32_t parent;
  uint16_t keeper;  // where the keeper stands after the pull
  int16_t boxCell;  // where the pull left its box; -1 for a position the search began with
  int8_t pushStep;  // the push that undoes the pull
  uint16_t depth, changes;
  bool canPull;  // the position was expanded and has a pull
};

class CPullSearch {
 public:
  CPullSearch(const CPuzzle& puzzle, size_t boxCount) : puzzle(puzzle), boxCount(boxCount) {}

  bool Run(const std::vector<int>& boxes, int keeper, size_t maxPositions, bool goOn,
           CPullResult& result) {
    PlaceBoxes(boxes.data());
    if (keeper >= 0) {
      Add(boxes, {0, (uint16_t)keeper, -1, 0, 0, 0, false});
    } else {
      // Every region the keeper could be left in once the last box is home.
      std::vector<bool> covered(PuzzleCells, false);
      for (int cell = 0; cell < PuzzleCells; cell++) {
        if (puzzle.wall[cell] || board[cell] || covered[cell]) continue;
        Flood(cell);
        for (int c = 0; c < PuzzleCells; c++)
          if (reached[c] == stamp) covered[c] = true;
        Add(boxes, {0, (uint16_t)cell, -1, 0, 0, 0, false});
      }
    }
    ClearBoxes(boxes.data());
    size_t roots = nodes.size();
    for (size_t head = 0; head < nodes.size() && nodes.size() < maxPositions; head++) Expand(head);
    result.complete = nodes.size() < maxPositions;
    if (nodes.size() == roots) return false;
    size_t best = roots;
    int bestScore = -1;
    for (size_t i = roots; i < nodes.size(); i++) {
      if (goOn && !nodes[i].canPull) continue;
      int score = nodes[i].depth + ChangeWeight * nodes[i].changes;
      if (keeper >= 0) score += SpreadWeight * Spread(&boxCells[i * boxCount]);
      if (score > bestScore) best = i, bestScore = score;
    }
    if (bestScore < 0) return false;
    result.boxes.assign(&boxCells[best * boxCount], &boxCells[best * boxCount] + boxCount);
    result.keeper = nodes[best].keeper;
    result.changes = nodes[best].changes;
    result.pushes.clear();
    for (size_t i = best; nodes[i].boxCell >= 0; i = nodes[i].parent)
      result.pushes.push_back({nodes[i].boxCell, nodes[i].pushStep});
    return true;
  }

 private:
  // Pushes each box would need alone to its nearest goal.
  int Spread(const uint16_t* cells) const {
    int sum = 0;
    for (size_t i = 0; i < boxCount; i++) {
      int nearest = PuzzleFar;
      for (size_t g = 0; g < puzzle.goals.size(); g++)
        nearest = std::min(nearest, (int)puzzle.distance[g * PuzzleCells + cells[i]]);
      sum += nearest;
    }
    return sum;
  }

  void PlaceBoxes(const int* cells) {
    for (size_t i = 0; i < boxCount; i++) board[cells[i]] = true;
  }
  void ClearBoxes(const int* cells) {
    for (size_t i = 0; i < boxCount; i++) board[cells[i]] = false;
  }

  // Marks the keeper's region with the current stamp; returns its lowest cell.
  int Flood(int from) {
    stamp++;
    int tail = 0, lowest = from;
    queue[tail++] = from;
    reached[from] = stamp;
    for (int head = 0; head < tail; head++) {
      int at = queue[head];
      lowest = std::min(lowest, at);
      for (int step : PuzzleSteps) {
        int next = at + step;
        if (reached[next] != stamp && !puzzle.wall[next] && !board[next]) {
          reached[next] = stamp;
          queue[tail++] = next;
        }
      }
    }
    return lowest;
  }

  // Adds the position unless it is known; boxes ascending and on the board.
  void Add(const std::vector<int>& boxes, const CNode& node) {
    std::string key(boxCount * 2 + 2, '\0');
    for (size_t i = 0; i < boxCount; i++) {
      key[2 * i] = (char)(boxes[i] & 0xFF);
      key[2 * i + 1] = (char)(boxes[i] >> 8);
    }
    int region = Flood(node.keeper);
    key[2 * boxCount] = (char)(region & 0xFF);
    key[2 * boxCount + 1] = (char)(region >> 8);
    if (!known.emplace(key, (uint32_t)nodes.size()).second) return;
    nodes.push_back(node);
    for (int cell : boxes) boxCells.push_back((uint16_t)cell);
  }

  void Expand(size_t index) {
    const CNode node = nodes[index];
    std::vector<int> boxes(&boxCells[index * boxCount], &boxCells[index * boxCount] + boxCount);
    PlaceBoxes(boxes.data());
    Flood(node.keeper);
    uint32_t region = stamp;
    std::vector<int> children;
    for (size_t b = 0; b < boxCount; b++)
      for (int s = 0; s < 4; s++) {
        int keeper = boxes[b] + PuzzleSteps[s], to = keeper + PuzzleSteps[s];
        if (reached[keeper] != region || puzzle.wall[to] || board[to]) continue;
        children.push_back((int)b * 4 + s);
      }
    nodes[index].canPull = !children.empty();
    for (int child : children) {
      int b = child / 4, s = child % 4;
      int from = boxes[b], cell = from + PuzzleSteps[s], keeper = cell + PuzzleSteps[s];
      std::vector<int> next = boxes;
      next[b] = cell;
      std::sort(next.begin(), next.end());
      board[from] = false;
      board[cell] = true;
      bool sameBox = node.boxCell == from;
      Add(next, {(uint32_t)index, (uint16_t)keeper, (int16_t)cell, (int8_t)(s ^ 2),
                 (uint16_t)(node.depth + 1), (uint16_t)(node.changes + (node.boxCell >= 0 && !sameBox)), false});
      board[cell] = false;
      board[from] = true;
    }
    ClearBoxes(boxes.data());
  }

  const CPuzzle& puzzle;
  size_t boxCount;
  std::vector<CNode> nodes;
  std::vector<uint16_t> boxCells;  // boxCount cells per node
  std::unordered_map<std::string, uint32_t> known;
  bool board[PuzzleCells] = {};
  uint32_t reached[PuzzleCells] = {};
  uint32_t stamp = 0;
  int queue[PuzzleCells];
};

}  // namespace

bool PullFarthest(const CPuzzle& puzzle, const std::vector<int>& boxes, int keeper,
                  size_t maxPositions, bool goOn, CPullResult& result) {
  std::vector<int> sorted = boxes;
  std::sort(sorted.begin(), sorted.end());
  std::unique_ptr<CPullSearch> search(new CPullSearch(puzzle, sorted.size()));
  return search->Run(sorted, keeper, maxPositions, goOn, result);
}
