// Level files: 3-byte records of type, signed column and signed row.
#include <cstdio>
#include <cstdlib>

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
  RemoveAll();
  sortDisabled = true;

  unsigned char chunk[ChunkRecords * RecordSize];
  size_t carried = 0;  // bytes of a record split across two reads
  size_t read;
  while (count < MaxParts && (read = fread(chunk + carried, 1, sizeof chunk - carried, file)) > 0) {
    size_t available = carried + read;
    size_t whole = available - available % RecordSize;
    for (size_t offset = 0; offset < whole && count < MaxParts; offset += RecordSize) {
      int type = chunk[offset];
      if (!IsLevelFileType(type)) continue;
      int x = (signed char)chunk[offset + 1];
      int y = (signed char)chunk[offset + 2];
      Add(CreatePart(type, x, y));
    }
    carried = available - whole;
    for (size_t i = 0; i < carried; i++) chunk[i] = chunk[whole + i];
  }
  fclose(file);

  sortDisabled = false;
  Sort();
}

bool CLevelMap::Save(const char* path) {
  unsigned char bytes[MaxParts * RecordSize];
  for (int i = 0; i < count; i++) {
    bytes[i * RecordSize] = (unsigned char)parts[i]->type;
    bytes[i * RecordSize + 1] = (unsigned char)parts[i]->gridX;
    bytes[i * RecordSize + 2] = (unsigned char)parts[i]->gridY;
  }
  return WriteFileSafely(path, bytes, (size_t)count * RecordSize);
}
