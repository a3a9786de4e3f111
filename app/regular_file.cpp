#include "app/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* OpenRegularFile(const char* path) {
  // Looked at before opening, so that no device is ever opened; checked
  // again on what was opened, in case the entry changed in between.
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  // A plain file never waits; read it the ordinary way from here on.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(descriptor, "rb");
  if (!file) close(descriptor);
  return file;
}

SDL_RWops* OpenRegularFileRW(const char* path) {
  FILE* file = OpenRegularFile(path);
  if (!file) return nullptr;
  SDL_RWops* rw = SDL_RWFromFP(file, 1);
  if (!rw) fclose(file);
  return rw;
}

bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes) {
  bytes.clear();
  FILE* file = OpenRegularFile(path);
  if (!file) return false;
  struct stat info;
  size_t size = fstat(fileno(file), &info) == 0 ? (size_t)info.st_size : maxBytes;
  // Sized by what the file holds now; one that grows meanwhile is cut at its size then.
  bytes.resize(size < maxBytes ? size : maxBytes);
  size_t read = bytes.empty() ? 0 : fread(bytes.data(), 1, bytes.size(), file);
  bool readable = !ferror(file);
  fclose(file);
  bytes.resize(readable ? read : 0);
  return readable;
}
