// Notation files of any bytes: every level read is built into a game level or
// refused with a reason.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!file) return 0;
  CNotationReader reader(file);
  CTextLevel level;
  static CLevelMap map;
  while (reader.Next(level)) {
    std::string reason;
    bool built = BuildLevelMap(level, map, reason);
    if (built == !reason.empty()) __builtin_trap();
    if (!built && map.count != 0) __builtin_trap();
    CheckLevelMap(map);
  }
  // Each run frees what it made: a run that leaves parts behind would be run
  // again by the fuzzer as a possible leak.
  map.RemoveAll();
  fclose(file);
  return 0;
}
