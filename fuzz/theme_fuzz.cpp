// colors.txt of any bytes.
#include <cstdio>

#include "app/globals.h"
#include "app/theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The stream is opened for reading only, so casting away const never lets the input be changed.
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!file) return 0;
  SetDefaultTheme();
  ReadTheme(file);
  fclose(file);
  if (TextColor.unused != 0) __builtin_trap();
  return 0;
}
