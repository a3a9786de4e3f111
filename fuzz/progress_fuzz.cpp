// Progress files of any bytes never unlock a level the pack does not have.
#include "app/globals.h"
#include "app/progress.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzDirectory();
  WriteInput("./Fuzz.dat", data, size);
  LevelCount = size > 0 ? data[0] * 5 : 0;
  LoadProgress();
  if (UnlockedLevel < 1 || (LevelCount > 0 && UnlockedLevel > LevelCount)) __builtin_trap();
  if (LevelCount == 0 && UnlockedLevel != 1) __builtin_trap();
  return 0;
}
