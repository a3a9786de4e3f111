#include "app/safe_file.h"

#include <cstdio>
#include <unistd.h>

bool WriteFileSafely(const char* path, const void* data, size_t size) {
  char tempPath[4096];
  int length = snprintf(tempPath, sizeof tempPath, "%s.new", path);
  if (length < 0 || length >= (int)sizeof tempPath) return false;

  FILE* file = fopen(tempPath, "wb");
  if (!file) return false;
  bool written = size == 0 || fwrite(data, 1, size, file) == size;
  written = fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = fclose(file) == 0 && written;
  if (!written || rename(tempPath, path) != 0) {
    remove(tempPath);
    sync();
    return false;
  }
  sync();
  return true;
}
