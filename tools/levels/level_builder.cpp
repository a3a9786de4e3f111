#include "tools/levels/level_builder.h"

#include <cstdio>
#include <vector>

#include "world/level_rules.h"

namespace {

std::string Format(const char* format, long long a, long long b) {
  char text[160];
  snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string DescribeBadCharacter(const CTextLevel& level) {
  char text[160];
  unsigned char c = level.badCharacter;
  if (c > 32 && c < 127)
    snprintf(text, sizeof text, "character '%c' at line %d, column %lld is not in the notation", c,
             level.badLine, level.badColumn);
  else
    snprintf(text, sizeof text, "byte 0x%02X at line %d, column %lld is not in the notation", c,
             level.badLine, level.badColumn);
  return text;
}

// The level's cells, with one ring of outside cells around them.
class CCellGrid {
 public:
  explicit CCellGrid(const CTextLevel& level)
      : width((int)level.width + 2), height((int)level.height + 2), cells(width * height, ' ') {
    for (int y = 0; y < (int)level.height; y++) {
      const std::string& row = level.rows[y];
      for (int x = 0; x < (int)level.width; x++) {
        size_t column = (size_t)(level.leftColumn + x);
        if (column < row.size()) cells[(y + 1) * width + x + 1] = row[column];
      }
    }
  }
  bool IsOutside(int index) const {
    int x = index % width, y = index / width;
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
  }
  int Count(const char* kinds) const {
    int count = 0;
    for (char c : cells)
      for (const char* k = kinds; *k; k++) count += c == *k;
    return count;
  }
  int Find(const char* kinds) const {
    for (int i = 0; i < (int)cells.size(); i++)
      for (const char* k = kinds; *k; k++)
        if (cells[i] == *k) return i;
    return -1;
  }

  int width, height;
  std::vector<char> cells;
};

// Marks the cells reachable from the start cells without crossing a wall.
// When stopAtOutside, the outside ring is never entered and the first cell
// from which a step would leave the level is returned; otherwise -1.
int Flood(const CCellGrid& grid, std::vector<int> queue, bool stopAtOutside, std::vector<bool>& reached) {
  reached.assign(grid.cells.size(), false);
  for (int start : queue) reached[start] = true;
  const int steps[4] = {-1, 1, -grid.width, grid.width};
  int leak = -1;
  for (size_t head = 0; head < queue.size(); head++) {
    int cell = queue[head];
    for (int step : steps) {
      int next = cell + step;
      if (next < 0 || next >= (int)grid.cells.size() || reached[next] || grid.cells[next] == '#') continue;
      if (stopAtOutside && grid.IsOutside(next)) {
        if (leak < 0) leak = cell;
        continue;
      }
      reached[next] = true;
      queue.push_back(next);
    }
  }
  return leak;
}

std::string AtCell(const char* what, const CCellGrid& grid, int cell) {
  return Format(what, cell / grid.width, cell % grid.width);
}

// The first box or goal among the cells, in reading order, or -1; the
// keeper's own cell does not count.
int FindBoxOrGoal(const CCellGrid& grid, const std::vector<bool>& among) {
  for (int i = 0; i < (int)grid.cells.size(); i++)
    if (among[i] && (grid.cells[i] == '$' || grid.cells[i] == '*' || grid.cells[i] == '.')) return i;
  return -1;
}

// The keeper must be shut in by walls (boxes are no walls), and so must
// every box and goal, wherever the keeper can reach.
std::string FindWallRefusal(const CCellGrid& grid, std::vector<bool>& reached) {
  int keeper = grid.Find("@+");
  int leak = Flood(grid, std::vector<int>(1, keeper), true, reached);
  if (leak >= 0) {
    // A keeper whose open ground holds no box nor goal stands outside the walls.
    if (FindBoxOrGoal(grid, reached) < 0)
      return AtCell("the keeper stands outside the walls at row %lld, column %lld", grid, keeper);
    return AtCell("the keeper could walk off it: its wall is open at row %lld, column %lld", grid, leak);
  }
  std::vector<int> ring;
  for (int i = 0; i < (int)grid.cells.size(); i++)
    if (grid.IsOutside(i)) ring.push_back(i);
  std::vector<bool> fromOutside;
  Flood(grid, ring, false, fromOutside);
  int stray = FindBoxOrGoal(grid, fromOutside);
  if (stray < 0) return std::string();
  const char* what = grid.cells[stray] == '.' ? "a goal lies outside the walls at row %lld, column %lld"
                                              : "a box lies outside the walls at row %lld, column %lld";
  return AtCell(what, grid, stray);
}

std::string FindRefusal(const CTextLevel& level) {
  if (level.hasBadCharacter) return DescribeBadCharacter(level);
  if (level.rowCut)
    return Format("it has a row of more than %lld cells, larger than the %lld-column grid",
                  level.width, GridWidth);
  if (level.width > GridWidth || level.height > GridHeight)
    return Format("it is %lldx%lld cells, larger than the 20x15 grid", level.width, level.height);
  if (level.tooBigToKeep) return "its rows are indented too far to be read";
  return std::string();
}

std::string FindPieceRefusal(const CCellGrid& grid) {
  int keepers = grid.Count("@+");
  if (keepers == 0) return "it has no keeper";
  if (keepers > 1) return Format("it has %lld keepers; a level has one", keepers, 0);
  int boxes = grid.Count("$*"), goals = grid.Count(".*+");
  if (boxes < goals) return Format("it has fewer boxes (%lld) than goals (%lld)", boxes, goals);
  if (grid.Count(".+") == 0) return "it has no open goal";
  return std::string();
}

void AddParts(CLevelMap& map, const CCellGrid& grid, int partType, const char* kinds,
              const std::vector<bool>* alsoWhere) {
  for (int i = 0; i < (int)grid.cells.size(); i++) {
    bool wanted = alsoWhere && (*alsoWhere)[i];
    for (const char* k = kinds; *k; k++) wanted = wanted || grid.cells[i] == *k;
    if (wanted) map.Add(CreatePart(partType, i % grid.width - 1, i / grid.width - 1));
  }
}

}  // namespace

bool BuildLevelMap(const CTextLevel& level, CLevelMap& map, std::string& reason) {
  map.RemoveAll();
  reason = FindRefusal(level);
  if (!reason.empty()) return false;
  CCellGrid grid(level);
  reason = FindPieceRefusal(grid);
  if (!reason.empty()) return false;
  std::vector<bool> reached;
  reason = FindWallRefusal(grid, reached);
  if (!reason.empty()) return false;

  // Added in depth order and row by row, so the saved file is the same
  // whoever imports the level; sorted once at the end, not after every part.
  map.sortDisabled = true;
  AddParts(map, grid, PartFloor, ".$*+", &reached);
  AddParts(map, grid, PartSpot, ".*+", nullptr);
  AddParts(map, grid, PartWall, "#", nullptr);
  AddParts(map, grid, PartBox, "$*", nullptr);
  AddParts(map, grid, PartPlayer, "@+", nullptr);
  map.sortDisabled = false;
  map.Sort();
  CentreLevel(map);
  return true;
}
