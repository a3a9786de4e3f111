/*
 * Makes a level by trial: an attempt builds a random room, sets goals, searches backwards for a
 * hard start, and ends at the first test it fails. One CPuzzle runs through the attempt, gaining
 * walls, then goals, then boxes and keeper, so the steps of TryOnce depend on their order. The
 * pushes found become letters and rows in CGeneratedLevel, which are read back as a map for the
 * solver and for a last replay. The random stream and the seen keys outlive an attempt.
 */
#include "tools/generator/generator.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "tools/generator/board_key.h"
#include "tools/generator/greedy.h"
#include "tools/generator/pull_search.h"
#include "tools/generator/room.h"
#include "tools/generator/useless_cells.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"
#include "tools/solver/solver.h"
#include "world/moves.h"

namespace {

const size_t SolverMemory = (size_t)1 << 30;

// Shuffles only the first count entries of the floor list: a pick comes from those not yet used,
// so no cell is drawn twice. Three boxes need at least 9 floor cells. Measuring must follow the
// goals, since the live cells depend on them.
bool PlaceGoals(CPuzzle& puzzle, int count, CRandom& random) {
  std::vector<int> floor;
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (!puzzle.wall[cell]) floor.push_back(cell);
  if ((int)floor.size() < 3 * count) return false;  // room to move them, too
  for (int i = 0; i < count; i++) {
    int pick = i + random.Below((int)floor.size() - i);
    std::swap(floor[i], floor[pick]);
    puzzle.goal[floor[i]] = true;
    puzzle.goals.push_back(floor[i]);
  }
  MeasurePuzzle(puzzle);
  return true;
}

// The keeper's walk from one cell to another around the boxes, in letters.
bool Walk(const CPuzzle& puzzle, const std::vector<bool>& box, int from, int to, std::string& letters) {
  // Holds the cell from which another was reached and doubles as the visited mark; the start
  // points to itself so that it counts as visited. Breadth-first order makes the walk a shortest
  // one.
  std::vector<int> came(PuzzleCells, -1);
  std::vector<int> queue(1, from);
  came[from] = from;
  for (size_t head = 0; head < queue.size() && came[to] < 0; head++)
    for (int s = 0; s < 4; s++) {
      int next = queue[head] + PuzzleSteps[s];
      if (came[next] >= 0 || puzzle.wall[next] || box[next]) continue;
      came[next] = queue[head];
      queue.push_back(next);
    }
  if (came[to] < 0) return false;
  std::string back;
  for (int at = to; at != from; at = came[at])
    for (int s = 0; s < 4; s++)
      if (came[at] + PuzzleSteps[s] == at) back.push_back(LetterOf((MoveDirection)s, false));
  letters.append(back.rbegin(), back.rend());
  return true;
}

bool PushesToLetters(const CPuzzle& puzzle, const std::vector<CPush>& pushes, std::string& letters) {
  std::vector<bool> box(PuzzleCells, false);
  for (int cell : puzzle.boxes) box[cell] = true;
  int keeper = puzzle.keeper;
  letters.clear();
  for (const CPush& push : pushes) {
    int step = PuzzleSteps[push.step];
    // The keeper has to stand on the side of the box opposite to the push. A false return can
    // leave letters partly filled.
    if (!box[push.cell] || !Walk(puzzle, box, keeper, push.cell - step, letters)) return false;
    letters.push_back(LetterOf((MoveDirection)push.step, true));
    box[push.cell] = false;
    box[push.cell + step] = true;
    keeper = push.cell;
  }
  return true;
}

// The rows of the level. Walls that touch no floor and join the edge through
// others of their kind are left out, so that the outline follows the room;
// those inside it stay, so that solid blocks show as walls.
std::string Rows(const CPuzzle& puzzle, int width, int height) {
  auto touchesFloor = [&](int cell) {
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++)
        if (!puzzle.wall[cell + dy * PuzzleWidth + dx]) return true;
    return false;
  };
  std::vector<bool> outside(PuzzleCells, false);
  std::vector<int> todo;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      int cell = PuzzleCell(x, y);
      bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      if (edge && !touchesFloor(cell)) outside[cell] = true, todo.push_back(cell);
    }
  while (!todo.empty()) {
    int at = todo.back();
    todo.pop_back();
    for (int step : PuzzleSteps) {
      int next = at + step, x = next % PuzzleWidth - 1, y = next / PuzzleWidth - 1;
      if (x < 0 || y < 0 || x >= width || y >= height || outside[next] || touchesFloor(next)) continue;
      outside[next] = true;
      todo.push_back(next);
    }
  }
  std::vector<bool> box(PuzzleCells, false);
  for (int cell : puzzle.boxes) box[cell] = true;
  std::string rows;
  for (int y = 0; y < height; y++) {
    std::string row;
    for (int x = 0; x < width; x++) {
      int cell = PuzzleCell(x, y);
      char sign = ' ';
      if (puzzle.wall[cell]) sign = outside[cell] ? ' ' : '#';
      else if (cell == puzzle.keeper) sign = puzzle.goal[cell] ? '+' : '@';
      else if (box[cell]) sign = puzzle.goal[cell] ? '*' : '$';
      else if (puzzle.goal[cell]) sign = '.';
      row.push_back(sign);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows += row + "\n";
  }
  return rows;
}

// The backward search, stage after stage while it stops at its limit.
bool SearchStart(const CGeneratorOptions& options, CPuzzle& puzzle, CGeneratedLevel& level,
                 std::vector<CPush>& pushes) {
  CPullResult result;
  if (!PullFarthest(puzzle, puzzle.goals, -1, options.positions, options.stages > 1, result)) return false;
  pushes = result.pushes;
  level.changes = result.changes;
  // Only a complete first search proves this. The stages below run when it was cut short, and a
  // later complete one proves just its own part, so the flag stays false there.
  level.fewestPushes = result.complete;
  for (int stage = 1; stage < options.stages && !result.complete; stage++) {
    CPullResult further;
    bool last = stage + 1 == options.stages;
    if (!PullFarthest(puzzle, result.boxes, result.keeper, options.positions, !last, further)) break;
    // These pushes lead from the new start to the earlier one, so they go in front: a stage of 12
    // before one of 20 gives 32 pushes, played in that order.
    further.pushes.insert(further.pushes.end(), pushes.begin(), pushes.end());
    pushes = further.pushes;
    level.changes += further.changes;
    result = further;
  }
  puzzle.boxes = result.boxes;
  puzzle.keeper = result.keeper;
  return true;
}

// The forward solver proves the level and may find fewer pushes.
void Shorten(const CGeneratorOptions& options, const CLevelMap& map, CGeneratedLevel& level) {
  if (options.solverSeconds <= 0) return;
  CSolverLimits limits;
  limits.seconds = options.solverSeconds;
  limits.memoryBytes = SolverMemory;
  CSolveResult result;
  std::string reason;
  if (!SolveLevel(map, limits, result, reason) || result.status != SolveSolved) return;
  level.positions = result.positions;
  level.fewestPushes = true;
  // Pushes count first and moves break ties: 19 pushes with 90 moves replace 20 with 60, and 20
  // with 60 replace 20 with 64.
  if (result.pushes < level.pushes || (result.pushes == level.pushes && result.moves < level.moves)) {
    level.solution = result.solution;
    level.pushes = result.pushes;
    level.moves = result.moves;
  }
}

bool TryOnce(const CGeneratorOptions& options, CRandom& random, std::set<std::string>& seenKeys,
             CGeneratedLevel& level) {
  std::unique_ptr<CPuzzle> puzzle(new CPuzzle());
  if (!BuildRoom(options.width, options.height, random, *puzzle)) return false;
  if (!PlaceGoals(*puzzle, options.boxes, random)) return false;
  // Walling useless floor may leave new dead ends, and filling those new useless floor.
  for (;;) {
    // Reads the live cells, so walls added by FillDeadEnds are measured before the next round. A
    // further round follows only when a cell was walled, so the loop ends.
    WallUselessCells(*puzzle);
    if (!FillDeadEnds(*puzzle)) break;
    MeasurePuzzle(*puzzle);
  }
  std::vector<CPush> pushes;
  if (!SearchStart(options, *puzzle, level, pushes)) return false;
  if ((int)pushes.size() < options.minPushes) return false;
  // Both start from the keeper cell that SearchStart has just stored, so they cannot run earlier.
  if (CountUselessCells(*puzzle) > 0 || GreedySolves(*puzzle)) return false;
  level.key = BoardKey(*puzzle);
  if (seenKeys.count(level.key)) return false;
  if (!PushesToLetters(*puzzle, pushes, level.solution)) return false;
  level.rows = Rows(*puzzle, options.width, options.height);
  level.pushes = (int)pushes.size();
  level.moves = (int)level.solution.size();

  std::unique_ptr<CLevelMap> map(new CLevelMap());
  if (!BuildGeneratedMap(level, *map)) return false;
  Shorten(options, *map, level);
  // Asked again because Shorten may have cut the count: with a minimum of 10, a level found at 12
  // pushes and solved in 8 is dropped.
  if (level.pushes < options.minPushes) return false;
  // The level as the game will hold it must fall to its solution.
  std::string problem;
  std::unique_ptr<CLevelMap> played(new CLevelMap());
  if (!BuildGeneratedMap(level, *played) || !ReplaySolution(*played, level.solution, problem)) return false;
  // Added only after the last test, so a board that failed is not kept as seen.
  seenKeys.insert(level.key);
  return true;
}

}  // namespace

bool BuildGeneratedMap(const CGeneratedLevel& level, CLevelMap& map) {
  // The stream reads the string's own bytes, so level.rows must stay unchanged until fclose; the
  // cast only drops const, as mode rb does not write.
  FILE* file = fmemopen((void*)level.rows.data(), level.rows.size(), "rb");
  if (!file) return false;
  CNotationReader reader(file);
  CTextLevel text;
  bool read = reader.Next(text);
  fclose(file);
  std::string reason;
  return read && BuildLevelMap(text, map, reason);
}

bool GenerateLevel(const CGeneratorOptions& options, CRandom& random,
                   std::set<std::string>& seenKeys, CGeneratedLevel& level) {
  for (int attempt = 1; attempt <= options.tries; attempt++) {
    // Clears what a failed attempt left behind. The random stream is not rewound, so the next
    // attempt draws on from there. After a false return level may hold such leftovers and is no
    // result.
    level = CGeneratedLevel();
    level.tries = attempt;
    if (TryOnce(options, random, seenKeys, level)) return true;
  }
  return false;
}
