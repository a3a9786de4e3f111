// Level files: 3-byte records of type, signed column and signed row.
#include <cstdio>

#include "app/safe_file.h"
#include "world/level_map.h"

namespace {

const int RecordSize = 3;
// Read in bounded pieces, so that a huge file cannot exhaust the memory.
const int ChunkRecords = 300;

bool IsLevelFileType(int type) {
  return type == PartPlayer || type == PartBox || type == PartWall || type == PartSpot ||
         type == PartFloor;
}

}  // namespace

void CLevelMap::Load(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return;
  unsigned char chunk[ChunkRecords * RecordSize];
  size_t read = fread(chunk, 1, sizeof chunk, file);
  if (ferror(file)) {  // opened but unreadable (a directory, say): keep the level
    fclose(file);
    return;
  }
  RemoveAll();
  sortDisabled = true;

  // fread comes back short only at the end of the file, so every piece but
  // the last holds whole records; a trailing partial record is ignored.
  for (;;) {
    for (size_t offset = 0; offset + RecordSize <= read && count < MaxParts; offset += RecordSize) {
      int type = chunk[offset];
      if (!IsLevelFileType(type)) continue;
      int x = (signed char)chunk[offset + 1];
      int y = (signed char)chunk[offset + 2];
      Add(CreatePart(type, x, y));
    }
    if (read < sizeof chunk || count >= MaxParts) break;
    read = fread(chunk, 1, sizeof chunk, file);
  }
  fclose(file);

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
