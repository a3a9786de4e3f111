#include "screens/pack_files.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/pack_credits.h"
#include "app/safe_file.h"

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path) == 0 ? 0 : -1;
}

}  // namespace

bool CreatePackFiles(const char* creator) {
  char path[64];
  mkdir("./levelpacks", 0777);
  PackFilePath(path, sizeof path, nullptr);
  // The usual request: the process umask decides what others may do.
  if (mkdir(path, 0777) != 0) {
    struct stat info;
    bool exists = errno == EEXIST && lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
    sync();
    return exists;
  }
  PackFilePath(path, sizeof path, "colors.txt");
  bool written = WriteFileSafely(path, DefaultThemeText, strlen(DefaultThemeText));
  written = WritePackCredits(creator) && written;
  sync();
  return written;
}

bool DeletePackFiles() {
  if (PackName[0] == '\0') return false;
  char path[64];
  PackFilePath(path, sizeof path, nullptr);
  // Depth first and physical: a link inside the pack (or the pack itself
  // being a link) is removed as a link; what it points to stays.
  bool removed = nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
  sync();
  return removed;
}
