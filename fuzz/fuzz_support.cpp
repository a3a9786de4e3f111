/*
 * Moves the process once into a fresh temporary directory, writes inputs there by relative path,
 * and aborts when a map breaks its invariants.
 */
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/globals.h"

void EnterFuzzDirectory() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/pushwright-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) abort();
  mkdir("levelpacks", 0755);
  mkdir("levelpacks/Fuzz", 0755);
  snprintf(PackName, sizeof PackName, "Fuzz");
  entered = true;
}

void WriteInput(const char* path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path, "wb");
  if (!file) abort();
  // An empty input skips the write and leaves an empty file, since opening with "wb" already
  // truncated the old one.
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
}

void CheckLevelMap(const CLevelMap& map) {
  if (map.count < 0 || map.count > MaxParts) abort();
  for (int i = 0; i < map.count; i++) {
    if (map.parts[i]->map != &map) abort();
    if (i > 0 && map.parts[i - 1]->depth > map.parts[i]->depth) abort();
  }
}
