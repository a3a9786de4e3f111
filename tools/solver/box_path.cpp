#include "tools/solver/box_path.h"

#include <algorithm>

#include "tools/solver/push_letters.h"

CBoxPath::CBoxPath(const CPuzzle& puzzle)
    : puzzle(puzzle), seen(PuzzleCells, 0), stamp(0), queue(PuzzleCells), came(PuzzleCells * 4, PuzzleFar) {}

// Marks the keeper's cells with a new stamp, the box on `box`; returns the lowest.
int CBoxPath::Region(const uint8_t* blocked, int box, int keeper) {
  stamp++;
  int tail = 0, lowest = keeper;
  queue[tail++] = keeper;
  seen[keeper] = stamp;
  for (int head = 0; head < tail; head++) {
    int cell = queue[head];
    lowest = std::min(lowest, cell);
    for (int step : PuzzleSteps) {
      int next = cell + step;
      if (seen[next] == stamp || blocked[next] || next == box) continue;
      seen[next] = stamp;
      queue[tail++] = next;
    }
  }
  return lowest;
}

int CBoxPath::Find(const uint8_t* blocked, int box, int keeper, int target, int keeperAfter, int maxPushes,
                   std::vector<uint16_t>& pushes) {
  pushes.clear();
  if (box == target) return 0;
  for (int node : nodes) came[node] = PuzzleFar;
  nodes.clear();
  // A node is a box's cell times 4 plus the direction it came in, the keeper
  // just behind it; the start is the one node with the keeper elsewhere.
  const int start = -1;
  std::vector<int> layer(1, start), next;
  int found = BoxPathNone;
  for (int depth = 0; depth <= maxPushes && !layer.empty() && found == BoxPathNone; depth++) {
    next.clear();
    for (int node : layer) {
      int cell = node == start ? box : node / 4;
      int at = node == start ? keeper : cell - PuzzleSteps[node % 4];
      int lowest = Region(blocked, cell, at);
      if (cell == target && (keeperAfter == BoxPathNone || lowest == keeperAfter)) {
        found = node;
        break;
      }
      for (int d = 0; d < 4; d++) {
        int step = PuzzleSteps[d], child = (cell + step) * 4 + d;
        if (seen[cell - step] != stamp || blocked[cell + step] || came[child] != PuzzleFar) continue;
        came[child] = node == start ? PuzzleFar - 1 : node;
        nodes.push_back(child);
        next.push_back(child);
      }
    }
    layer.swap(next);
  }
  if (found == BoxPathNone) return BoxPathNone;
  for (int node = found; node != PuzzleFar - 1; node = came[node])
    pushes.push_back(PushCode(node / 4 - PuzzleSteps[node % 4], node % 4));
  std::reverse(pushes.begin(), pushes.end());
  return (int)pushes.size();
}
