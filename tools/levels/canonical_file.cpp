/*
 * Checks that a level file is a plain run of three-byte records (type, column, row) in
 * drawing-depth order, without repeats. The first breach found is returned as text; an empty
 * string means none, which also holds for an empty file.
 */
#include "tools/levels/canonical_file.h"

#include <cstdio>
#include <set>
#include <tuple>

#include "app/regular_file.h"
#include "world/level_map.h"

namespace {

const int RecordSize = 3;

int DepthOf(int type) {
  switch (type) {
    case PartFloor: return 1;
    case PartSpot: return 2;
    case PartWall: return 3;
    case PartBox: return 4;
    case PartPlayer: return 5;
  }
  return 0;
}

std::string AtRecord(size_t record, const char* what) {
  return "record " + std::to_string(record + 1) + " " + what;
}

}  // namespace

std::string FindNonCanonical(const std::string& path) {
  FILE* file = OpenRegularFile(path.c_str());
  if (!file) return "it cannot be read";
  // One byte more than the largest level, so that an overlong file shows itself without being read
  // to its end.
  unsigned char bytes[MaxParts * RecordSize + 1];
  size_t size = fread(bytes, 1, sizeof bytes, file);
  bool failed = ferror(file) != 0;
  fclose(file);
  if (failed) return "it cannot be read";
  if (size > (size_t)MaxParts * RecordSize) return "it holds more than 900 parts";
  if (size % RecordSize != 0) return "it ends in part of a record";

  std::set<std::tuple<int, int, int>> seen;
  int lastDepth = 0;
  for (size_t record = 0; record * RecordSize < size; record++) {
    const unsigned char* r = bytes + record * RecordSize;
    // Signed, so a byte of 255 becomes -1 and fails the lower bound below.
    int type = r[0], x = (signed char)r[1], y = (signed char)r[2];
    int depth = DepthOf(type);
    if (depth == 0) return AtRecord(record, "is of no known kind");
    if (x < 0 || x >= GridWidth || y < 0 || y >= GridHeight) return AtRecord(record, "lies outside the grid");
    // Equal depths may follow each other; a wall after a box (3 after 4) is refused.
    if (depth < lastDepth) return AtRecord(record, "is out of drawing-depth order");
    if (!seen.insert(std::make_tuple(type, x, y)).second)
      return AtRecord(record, "repeats a part of its cell");
    lastDepth = depth;
  }
  return std::string();
}
