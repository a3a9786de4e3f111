// credits.dat of any bytes, read as the credits screen reads it.
#include <cstring>

#include "app/level_packs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzDirectory();
  WriteInput("./levelpacks/Fuzz/credits.dat", data, size);
  char creator[CreatorNameSize];
  bool found = ReadPackCreator(creator);
  size_t length = strnlen(creator, sizeof creator);
  if (length >= sizeof creator || (found && length == 0) || (!found && length != 0)) __builtin_trap();
  return 0;
}
