#include "app/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const int PathSize = 4096;
const int NameTries = 100;

// Six letters no one can guess ahead; the game's own rand() is left alone
// (its sequence belongs to the music and the progress filler).
void RandomLetters(char* letters, int count) {
  static uint64_t counter = 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t x = ((uint64_t)now.tv_sec << 32) ^ (uint64_t)now.tv_nsec ^ ((uint64_t)getpid() << 16) ^ ++counter;
  x += 0x9E3779B97F4A7C15ull;  // splitmix64
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int i = 0; i < count; i++, x /= 62) letters[i] = alphabet[x % 62];
  letters[count] = '\0';
}

// The folder part of path ("." for a bare name) and the name part.
bool SplitPath(const char* path, char* folder, size_t size, const char** name) {
  const char* slash = strrchr(path, '/');
  *name = slash ? slash + 1 : path;
  if (**name == '\0') return false;
  int length;
  if (!slash)
    length = snprintf(folder, size, ".");
  else if (slash == path)
    length = snprintf(folder, size, "/");
  else
    length = snprintf(folder, size, "%.*s", (int)(slash - path), path);
  return length >= 0 && length < (int)size;
}

// A new file that did not exist before under any name: never a link or a
// file planted beside the target. Descriptor, or -1.
int CreateNewFile(const char* folder, const char* name, char* tempPath, size_t size) {
  for (int attempt = 0; attempt < NameTries; attempt++) {
    char letters[7];
    RandomLetters(letters, 6);
    int length = snprintf(tempPath, size, "%s/.%s.%s", folder, name, letters);
    if (length < 0 || length >= (int)size) return -1;
    int descriptor = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool WriteAll(int descriptor, const void* data, size_t size) {
  const char* bytes = (const char*)data;
  while (size > 0) {
    ssize_t written = write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= (size_t)written;
  }
  return true;
}

// The rename itself reaches the card only with its folder.
void SyncFolder(const char* folder) {
  int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

bool WriteFileSafely(const char* path, const void* data, size_t size) {
  char folder[PathSize];
  const char* name;
  if (!SplitPath(path, folder, sizeof folder, &name)) return false;
  char tempPath[PathSize];
  int descriptor = CreateNewFile(folder, name, tempPath, sizeof tempPath);
  if (descriptor < 0) return false;
  bool written = WriteAll(descriptor, data, size);
  written = fsync(descriptor) == 0 && written;
  written = close(descriptor) == 0 && written;
  if (!written || rename(tempPath, path) != 0) {
    unlink(tempPath);
    return false;
  }
  SyncFolder(folder);
  sync();  // some memory cards' file systems keep the folder's change otherwise
  return true;
}
