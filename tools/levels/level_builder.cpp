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

// Marks what the keeper can walk to with the boxes taken away. Returns the
// first level cell from which it would step out of the level, or -1.
int FloodFromKeeper(const CCellGrid& grid, std::vector<bool>& reached) {
  reached.assign(grid.cells.size(), false);
  std::vector<int> queue(1, grid.Find("@+"));
  reached[queue[0]] = true;
  const int steps[4] = {-1, 1, -grid.width, grid.width};
  for (size_t head = 0; head < queue.size(); head++) {
    int cell = queue[head];
    for (int step : steps) {
      int next = cell + step;
      if (reached[next] || grid.cells[next] == '#') continue;
      if (grid.IsOutside(next)) return cell;
      reached[next] = true;
      queue.push_back(next);
    }
  }
  return -1;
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
  int leak = FloodFromKeeper(grid, reached);
  if (leak >= 0) {
    reason = Format("the keeper could walk off it: its wall is open at row %lld, column %lld",
                    leak / grid.width, leak % grid.width);
    return false;
  }

  // Added in depth order and row by row, so the saved file is the same
  // whoever imports the level.
  AddParts(map, grid, PartFloor, ".$*+", &reached);
  AddParts(map, grid, PartSpot, ".*+", nullptr);
  AddParts(map, grid, PartWall, "#", nullptr);
  AddParts(map, grid, PartBox, "$*", nullptr);
  AddParts(map, grid, PartPlayer, "@+", nullptr);
  CentreLevel(map);
  return true;
}
