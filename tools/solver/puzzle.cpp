/*
 * Turns a level's parts into wall, goal and box cells, refusing levels that pushes cannot model,
 * and then measures how many pushes each cell is from each goal. BuildPuzzle ends by calling
 * MeasurePuzzle, which needs walls and goals complete. The floor functions flood from the keeper's
 * start and read only the walls, so they too need a built puzzle.
 */
#include "tools/solver/puzzle.h"

#include <algorithm>
#include <cstdio>

namespace {

bool InGrid(const CWorldPart* part) {
  return part->gridX >= 0 && part->gridX < GridWidth && part->gridY >= 0 &&
         part->gridY < GridHeight;
}

std::string CellReason(const char* what, const CWorldPart* part) {
  char text[100];
  snprintf(text, sizeof text, "%s in cell (%d, %d)", what, part->gridX, part->gridY);
  return text;
}

// Pulls a box backwards from the goal: the cells it can be pushed from, and how far.
void MeasureDistances(CPuzzle& puzzle, int goalIndex) {
  uint16_t* distance = &puzzle.distance[(size_t)goalIndex * PuzzleCells];
  std::vector<int> queue(1, puzzle.goals[goalIndex]);
  // Distance 0 also marks the goal as visited; the search goes breadth first, so the first value a
  // cell gets is its smallest.
  distance[queue[0]] = 0;
  for (size_t head = 0; head < queue.size(); head++) {
    int cell = queue[head];
    for (int step : PuzzleSteps) {
      // To push a box from 49 to 50 the keeper stands on 48, so both 49 and 48 must be free of
      // walls.
      int from = cell - step, keeper = from - step;
      // The test of from comes first: when from lies in the outer ring, keeper can fall outside
      // the array and must not be read.
      if (puzzle.wall[from] || puzzle.wall[keeper] || distance[from] != PuzzleFar) continue;
      distance[from] = distance[cell] + 1;
      queue.push_back(from);
    }
  }
}

}  // namespace

bool BuildPuzzle(const CLevelMap& map, CPuzzle& puzzle, std::string& reason) {
  // Everything starts as wall and only the grid is opened, which leaves the ring closed.
  std::fill(puzzle.wall, puzzle.wall + PuzzleCells, true);
  std::fill(puzzle.goal, puzzle.goal + PuzzleCells, false);
  for (int y = 0; y < GridHeight; y++)
    for (int x = 0; x < GridWidth; x++) puzzle.wall[PuzzleCell(x, y)] = false;
  puzzle.goals.clear();
  puzzle.boxes.clear();
  int keepers = 0;
  std::vector<bool> box(PuzzleCells, false);
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    // Floor parts are skipped before the grid test, so those outside the grid do not reject the
    // level.
    if (part->type == PartFloor) continue;
    if (!InGrid(part)) {
      if (part->type == PartWall) continue;  // the grid's edge stops everything anyway
      reason = CellReason("a piece lies outside the grid", part);
      return false;
    }
    int cell = PuzzleCell(part->gridX, part->gridY);
    if (part->type == PartWall) puzzle.wall[cell] = true;
    if (part->type == PartPlayer) {
      keepers++;
      puzzle.keeper = cell;
    }
    if (part->type == PartSpot) {
      if (puzzle.goal[cell]) {
        reason = CellReason("two spots", part);
        return false;
      }
      puzzle.goal[cell] = true;
      puzzle.goals.push_back(cell);
    }
    if (part->type == PartBox) {
      if (box[cell]) {
        reason = CellReason("two boxes", part);
        return false;
      }
      box[cell] = true;
      puzzle.boxes.push_back(cell);
    }
  }
  // With several keepers the last one's cell was stored, so the count has to be checked before
  // puzzle.keeper is used.
  if (keepers != 1) {
    reason = keepers == 0 ? "the level has no keeper" : "the level has more than one keeper";
    return false;
  }
  // The walls are known only now: a box or the keeper on a wall cannot be
  // modelled by pushes.
  for (int cell : puzzle.boxes)
    if (puzzle.wall[cell]) {
      reason = "a box stands on a wall";
      return false;
    }
  if (puzzle.wall[puzzle.keeper]) {
    reason = "the keeper stands on a wall";
    return false;
  }
  // Spare boxes are allowed; Surplus counts them and is never negative once this test has passed.
  if (puzzle.boxes.size() < puzzle.goals.size()) {
    reason = "the level has more spots than boxes";
    return false;
  }
  // Only the boxes are sorted; the goals keep the order of the parts, which numbers the rows of
  // distance.
  std::sort(puzzle.boxes.begin(), puzzle.boxes.end());
  MeasurePuzzle(puzzle);
  return true;
}

void MeasurePuzzle(CPuzzle& puzzle) {
  // Every entry must start as PuzzleFar, because MeasureDistances takes any other value for a cell
  // already reached.
  puzzle.distance.assign(puzzle.goals.size() * PuzzleCells, PuzzleFar);
  for (int g = 0; g < (int)puzzle.goals.size(); g++) MeasureDistances(puzzle, g);
  for (int cell = 0; cell < PuzzleCells; cell++) {
    puzzle.live[cell] = false;
    for (int g = 0; g < (int)puzzle.goals.size(); g++)
      if (puzzle.distance[(size_t)g * PuzzleCells + cell] != PuzzleFar) puzzle.live[cell] = true;
  }
}

std::vector<bool> KeeperFloor(const CPuzzle& puzzle) {
  std::vector<bool> floor(PuzzleCells, false);
  std::vector<int> queue(1, puzzle.keeper);
  floor[puzzle.keeper] = true;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (floor[next] || puzzle.wall[next]) continue;
      floor[next] = true;
      queue.push_back(next);
    }
  return floor;
}

std::vector<int> KeeperFloorCells(const CPuzzle& puzzle) {
  std::vector<bool> onFloor = KeeperFloor(puzzle);
  std::vector<int> floor;
  // The flood meets cells by their distance from the keeper, so the grid is scanned again to list
  // them in ascending order.
  for (int cell = 0; cell < PuzzleCells; cell++)
    if (onFloor[cell]) floor.push_back(cell);
  return floor;
}
