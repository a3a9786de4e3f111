#include "tools/solver/fewest_moves.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "tools/solver/push_letters.h"

CFewestMoves::CFewestMoves(const CPuzzle& puzzle, size_t memoryBytes)
    : puzzle(puzzle),
      boxCount((int)puzzle.boxes.size()),
      pushLimit(0),
      moveLimit(0),
      coder(puzzle),
      budget(memoryBytes),
      store(coder.Bytes(), budget),
      moves(budget),
      closed(budget),
      matching(puzzle),
      freeze(puzzle),
      boxes(boxCount),
      childBoxes(boxCount),
      code(coder.Bytes()),
      childCode(coder.Bytes()) {
  memset(board, 0, sizeof board);
}

bool CFewestMoves::Run(int pushes, int moveCount, double seconds, std::vector<uint16_t>& solution) {
  pushLimit = pushes;
  moveLimit = moveCount;
  auto started = std::chrono::steady_clock::now();
  std::vector<uint16_t> start(puzzle.boxes.begin(), puzzle.boxes.end());
  int bound = matching.LowerBound(start.data(), puzzle.keeper);
  if (bound == MatchingImpossible || bound > pushLimit) return false;
  coder.Encode(start.data(), boxCount, puzzle.keeper, code.data());
  if (store.Add(code.data(), store.Hash(code.data()), StateNone, 0, 0, (uint16_t)bound) == StateNone ||
      !moves.Push(0) || !closed.Push(0) || !PushOpen(COpen{bound, bound, 0, 0}))
    return false;
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end());
    COpen entry = open.back();
    open.pop_back();
    uint32_t state = entry.state;
    if (closed[state] || entry.pushes != store.pushes[state] ||
        entry.moveEstimate != (int)moves[state] + store.bound[state])
      continue;
    if (store.bound[state] == 0) {
      solution.clear();
      for (; store.parent[state] != StateNone; state = store.parent[state]) solution.push_back(store.push[state]);
      std::reverse(solution.begin(), solution.end());
      return true;
    }
    closed[state] = 1;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > seconds)
      return false;
    if (!Expand(state)) return false;
  }
  return false;
}

// The keeper's steps from its cell to every cell it can walk to.
void CFewestMoves::WalkFrom(int keeper) {
  std::fill(distance, distance + PuzzleCells, -1);
  int head = 0, tail = 0;
  queue[tail++] = keeper;
  distance[keeper] = 0;
  while (head < tail) {
    int cell = queue[head++];
    for (int step : PuzzleSteps) {
      int next = cell + step;
      if (distance[next] >= 0 || puzzle.wall[next] || board[next]) continue;
      distance[next] = distance[cell] + 1;
      queue[tail++] = next;
    }
  }
}

// False only when the memory budget is spent.
bool CFewestMoves::Expand(uint32_t state) {
  memcpy(code.data(), store.Key(state), code.size());
  int keeper = coder.Decode(code.data(), boxes.data());
  int lost = 0;
  for (int i = 0; i < boxCount; i++) {
    board[boxes[i]] = 1;
    lost += !puzzle.live[boxes[i]];
  }
  WalkFrom(keeper);
  // Without spare boxes each child repairs the parent's matching.
  bool repair = puzzle.Surplus() == 0;
  if (repair) matching.LowerBound(boxes.data(), keeper);
  int pushes = store.pushes[state] + 1;
  bool roomLeft = true;
  for (int i = 0; i < boxCount && roomLeft; i++)
    for (int d = 0; d < 4 && roomLeft; d++) {
      int step = PuzzleSteps[d], from = boxes[i], to = from + step;
      if (distance[from - step] < 0 || puzzle.wall[to] || board[to]) continue;
      int childLost = lost - !puzzle.live[from] + !puzzle.live[to];
      if (childLost > puzzle.Surplus()) continue;
      board[from] = 0;
      board[to] = 1;
      if (!freeze.IsDeadlock(board, to, childLost)) {
        childBoxes = boxes;
        childBoxes[i] = (uint16_t)to;
        std::sort(childBoxes.begin(), childBoxes.end());
        int bound = repair ? matching.LowerBoundAfterMove(i, to, from) : matching.LowerBound(childBoxes.data(), from);
        // Each push still needed is a move too.
        uint32_t moveCount = moves[state] + distance[from - step] + 1;
        if (bound != MatchingImpossible && pushes + bound <= pushLimit && (int)moveCount + bound <= moveLimit) {
          memcpy(childCode.data(), code.data(), code.size());
          coder.MoveBox(childCode.data(), from, to);
          coder.SetKeeper(childCode.data(), from);
          roomLeft = Reach(state, pushes, moveCount, PushCode(from, d), bound);
        }
      }
      board[to] = 0;
      board[from] = 1;
    }
  for (int i = 0; i < boxCount; i++) board[boxes[i]] = 0;
  return roomLeft;
}

// The position in childCode reached from the parent; false only when the
// memory budget is spent.
bool CFewestMoves::Reach(uint32_t parent, int pushes, uint32_t moveCount, uint16_t push, int bound) {
  uint64_t hash = store.Hash(childCode.data());
  uint32_t child = store.Find(childCode.data(), hash);
  if (child == StateNone) {
    child = store.Add(childCode.data(), hash, parent, push, (uint16_t)pushes, (uint16_t)bound);
    if (child == StateNone || !moves.Push(moveCount) || !closed.Push(0)) return false;
  } else if (closed[child] || pushes > store.pushes[child] ||
             (pushes == store.pushes[child] && moveCount >= moves[child])) {
    return true;
  } else {
    store.pushes[child] = (uint16_t)pushes;
    store.parent[child] = parent;
    store.push[child] = push;
    moves[child] = moveCount;
  }
  return PushOpen(COpen{pushes + bound, (int)moveCount + bound, pushes, child});
}

// The open list grows under the budget too.
bool CFewestMoves::PushOpen(const COpen& entry) {
  if (open.size() == open.capacity()) {
    size_t grown = std::max<size_t>(1024, open.capacity() * 2);
    if (!budget.Take((grown - open.capacity()) * sizeof(COpen))) return false;
    open.reserve(grown);
  }
  open.push_back(entry);
  std::push_heap(open.begin(), open.end());
  return true;
}
