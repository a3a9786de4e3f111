// Level files of any bytes: loaded, then stepped and tested by the rules.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzDirectory();
  WriteInput("./level.lev", data, size);
  static CLevelMap map;
  map.Load("./level.lev");
  CheckLevelMap(map);
  size_t records = size / 3;
  if (map.count > (int)records) __builtin_trap();
  for (int frame = 0; frame < 10; frame++) map.StepAll();
  map.IsSolved();
  for (int i = 0; i < map.count; i++) {
    CWorldPart* part = map.parts[i];
    if (part->type == PartPlayer) part->CanMoveTo(part->gridX + 1, part->gridY);
  }
  return 0;
}
