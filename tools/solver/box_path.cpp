#include "tools/solver/box_path.h"

#include <algorithm>

#include "tools/solver/push_letters.h"

namespace {

// The keeper's walks flooded one by one before the blocks are numbered.
const int FloodsBeforeBlocks = 3;

}  // namespace

CBoxPath::CBoxPath()
    : seen(PuzzleCells, 0),
      stamp(0),
      queue(PuzzleCells),
      blockOf(PuzzleCells * 4, 0),
      order(PuzzleCells, 0),
      low(PuzzleCells, 0),
      came(PuzzleCells * 4, PuzzleFar) {}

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

// Numbers the blocks of the floor that `root` lies on, with the steps kept
// on a stack until the depth-first walk closes their block.
void CBoxPath::NumberBlocks(const uint8_t* blocked, int root) {
  for (int cell : visits) order[cell] = 0;
  visits.assign(1, root);
  steps.clear();
  int visited = 1, blocks = 0;
  order[root] = low[root] = visited;
  path.assign(1, CVisit{root, 0, -1});
  while (!path.empty()) {
    CVisit& visit = path.back();
    int cell = visit.cell;
    if (visit.next < 4) {
      int d = visit.next++, next = cell + PuzzleSteps[d];
      if (blocked[next] || d == visit.back) continue;
      if (order[next] == 0) {
        steps.push_back(cell * 4 + d);
        order[next] = low[next] = ++visited;
        visits.push_back(next);
        path.push_back(CVisit{next, 0, (d + 2) % 4});
      } else if (order[next] < order[cell]) {
        steps.push_back(cell * 4 + d);
        low[cell] = std::min(low[cell], order[next]);
      }
      continue;
    }
    int down = (visit.back + 2) % 4;
    path.pop_back();
    if (path.empty()) break;
    int parent = path.back().cell;
    low[parent] = std::min(low[parent], low[cell]);
    if (low[cell] < order[parent]) continue;
    // Nothing below cell steps back above parent: a block closes.
    blocks++;
    int top;
    do {
      top = steps.back();
      steps.pop_back();
      blockOf[top] = blocks;
      blockOf[(top / 4 + PuzzleSteps[top % 4]) * 4 + (top % 4 + 2) % 4] = blocks;
    } while (top != parent * 4 + down);
  }
}

// Whether the keeper beside the box on cell, on the side it reaches in
// direction `side`, can walk to the side in direction `otherSide`.
bool CBoxPath::Joined(int cell, int side, int otherSide) const {
  return side == otherSide || blockOf[cell * 4 + side] == blockOf[cell * 4 + otherSide];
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
  int found = BoxPathNone, flooded = 0;
  bool numbered = false;
  for (int depth = 0; depth <= maxPushes && !layer.empty() && found == BoxPathNone; depth++) {
    next.clear();
    for (size_t n = 0; n < layer.size() && found == BoxPathNone; n++) {
      int node = layer[n], cell = node == start ? box : node / 4;
      int at = node == start ? keeper : cell - PuzzleSteps[node % 4];
      // The keeper's walks are flooded one by one at first: the blocks cost
      // a few floods, and many boxes get there in a push or two.
      bool byBlocks = node != start && flooded >= FloodsBeforeBlocks;
      if (byBlocks && !numbered) NumberBlocks(blocked, box);
      numbered = numbered || byBlocks;
      flooded += !byBlocks;
      if (!byBlocks) Region(blocked, cell, at);
      if (cell == target && (keeperAfter == BoxPathNone || Region(blocked, cell, at) == keeperAfter)) {
        found = node;
        break;
      }
      for (int d = 0; d < 4; d++) {
        int step = PuzzleSteps[d], child = (cell + step) * 4 + d;
        bool reached = !byBlocks ? seen[cell - step] == stamp
                                 : !blocked[cell - step] && Joined(cell, (node % 4 + 2) % 4, (d + 2) % 4);
        if (!reached || blocked[cell + step] || came[child] != PuzzleFar) continue;
        came[child] = node == start ? PuzzleFar - 1 : node;
        nodes.push_back(child);
        next.push_back(child);
        // With any keeper's place after, the first child on the target is
        // the one the next layer would meet first: no need to go on.
        if (cell + step == target && keeperAfter == BoxPathNone && depth < maxPushes) {
          found = child;
          break;
        }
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
