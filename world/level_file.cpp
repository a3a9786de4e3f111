// Level files: 3-byte records of type, signed column and signed row.
#include <vector>

#include "app/regular_file.h"
#include "app/safe_file.h"
#include "world/level_map.h"

namespace {

const int RecordSize = 3;

bool IsLevelFileType(int type) {
  return type == PartPlayer || type == PartBox || type == PartWall || type == PartSpot ||
         type == PartFloor;
}

}  // namespace

void CLevelMap::Load(const char* path) {
  std::vector<unsigned char> bytes;
  if (!ReadRegularFile(path, MaxLevelFileBytes, bytes)) return;
  RemoveAll();
  // Keeps Add from sorting after every part; it must be cleared again before the Sort below, which
  // does nothing while it is set.
  sortDisabled = true;
  // A trailing partial record is ignored.
  for (size_t offset = 0; offset + RecordSize <= bytes.size() && count < MaxParts; offset += RecordSize) {
    int type = bytes[offset];
    // Skipped records are gone at the next Save, which writes only the parts.
    if (!IsLevelFileType(type)) continue;
    // Signed, so byte 255 is column -1; FileBytes turns -1 back into 255.
    int x = (signed char)bytes[offset + 1];
    int y = (signed char)bytes[offset + 2];
    // The loop stops at MaxParts, so Add cannot refuse the part for a full map, which would leave
    // it without an owner.
    Add(CreatePart(type, x, y));
  }
  sortDisabled = false;
  Sort();
}

std::vector<unsigned char> CLevelMap::FileBytes() const {
  std::vector<unsigned char> bytes((size_t)count * RecordSize);
  for (int i = 0; i < count; i++) {
    bytes[i * RecordSize] = (unsigned char)parts[i]->type;
    bytes[i * RecordSize + 1] = (unsigned char)parts[i]->gridX;
    bytes[i * RecordSize + 2] = (unsigned char)parts[i]->gridY;
  }
  return bytes;
}

bool CLevelMap::Save(const char* path) {
  std::vector<unsigned char> bytes = FileBytes();
  return WriteFileSafely(path, bytes.data(), bytes.size());
}
