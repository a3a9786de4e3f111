/*
 * Draws a map as text in two passes: the parts are first gathered into a grid of cells, then each
 * cell becomes one sign. Gathering first lets parts come in any order and share a cell. Only the
 * rectangle around the parts on the grid is written.
 */
#include "tools/levels/notation_writer.h"

#include <cstdio>

namespace {

struct CCell {
  bool used = false, wall = false, spot = false, box = false, keeper = false;
  int pieces = 0;  // walls, boxes and keepers
};

// The order decides what a crowded cell shows: a wall hides everything, and a keeper hides a box.
char SignOf(const CCell& cell) {
  if (cell.wall) return '#';
  if (cell.keeper) return cell.spot ? '+' : '@';
  if (cell.box) return cell.spot ? '*' : '$';
  return cell.spot ? '.' : ' ';
}

// A title holds no control characters: a line end in a pack's name must not
// start rows of a level on import.
std::string PrintableTitle(const std::string& title) {
  std::string shown;
  for (char c : title)
    if ((unsigned char)c >= 32 && c != 127) shown += c;
  return shown;
}

}  // namespace

std::string LevelToNotation(const CLevelMap& map, const std::string& title, std::string& warning) {
  warning.clear();
  CCell cells[GridHeight][GridWidth];
  // The bounds start inside out, so the first part on the grid sets all four, and right stays -1
  // when there is none.
  int left = GridWidth, right = -1, top = GridHeight, bottom = -1, outside = 0;
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    int x = part->gridX, y = part->gridY;
    if (x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) {
      outside++;
      continue;
    }
    CCell& cell = cells[y][x];
    cell.used = true;
    if (part->type == PartWall) cell.wall = true;
    if (part->type == PartSpot) cell.spot = true;
    if (part->type == PartBox) cell.box = true;
    if (part->type == PartPlayer) cell.keeper = true;
    // Spots are not counted, as a keeper or box on one has its own sign. Two boxes in a cell count
    // as 2 although the flag is set once.
    if (part->type == PartWall || part->type == PartBox || part->type == PartPlayer) cell.pieces++;
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  }
  if (outside > 0) warning = std::to_string(outside) + " parts outside the grid are left out";
  if (right < 0) return std::string();

  std::string text;
  for (int y = top; y <= bottom; y++) {
    std::string row;
    for (int x = left; x <= right; x++) {
      const CCell& cell = cells[y][x];
      // Only the first crowded cell is named, and a warning about parts outside the grid takes
      // precedence.
      if (cell.pieces > 1 && warning.empty()) {
        char where[120];
        snprintf(where, sizeof where, "cell (%d, %d) holds more pieces than the notation shows", x, y);
        warning = where;
      }
      row.push_back(SignOf(cell));
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    text += row + "\n";
  }
  return text + "Title: " + PrintableTitle(title) + "\n\n";
}
