// A pack folder of any entries: each entry of the input plants one name of
// the pack as a file, a pipe, a link or a folder, and the game's readers
// and the level tool's go through the pack without ever waiting.
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "fuzz/fuzz_support.h"
#include "tools/levels/export.h"
#include "tools/levels/pack_layout.h"

namespace {

const char* const Names[] = {"level1.lev", "level2.lev", "level3.lev", "level4.lev", "level26.lev",
                             "Level5.lev", "colors.txt", "credits.dat", "floor.png", "titlescreen.png",
                             "../../Fuzz.dat"};
const int NameCount = sizeof Names / sizeof Names[0];

enum { KindFile, KindPipe, KindZero, KindFolder, KindFolderLink, KindDangling, KindLoop, KindPipeLink, Kinds };

// A name planted twice keeps what came first: never written through a link or into a pipe.
void PlantFile(const char* path, const uint8_t* data, size_t size) {
  int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (file < 0) return;
  if (size > 0 && write(file, data, size) != (ssize_t)size) abort();
  close(file);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void ClearPack() {
  nftw("levelpacks/Fuzz", RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  remove("Fuzz.dat");
  mkdir("levelpacks/Fuzz", 0755);
  mkfifo("levelpacks/pipe", 0644);  // stays for the links to it
}

// Plants the entries; a file takes as many of the bytes that follow as the
// byte after its kind says.
void PlantEntries(const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 2 <= size) {
    std::string path = std::string("levelpacks/Fuzz/") + Names[data[at] % NameCount];
    int kind = data[at + 1] % Kinds;
    at += 2;
    switch (kind) {
      case KindFile: {
        size_t length = at < size ? data[at++] * 4u : 0;
        if (length > size - at) length = size - at;
        PlantFile(path.c_str(), data + at, length);
        at += length;
        break;
      }
      case KindPipe: mkfifo(path.c_str(), 0644); break;
      case KindZero: symlink("/dev/zero", path.c_str()); break;
      case KindFolder: mkdir(path.c_str(), 0755); break;
      case KindFolderLink: symlink("/tmp", path.c_str()); break;
      case KindDangling: symlink("no/such/file", path.c_str()); break;
      case KindLoop: symlink(Names[0], path.c_str()); break;
      case KindPipeLink: symlink("../pipe", path.c_str()); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzDirectory();
  ClearPack();
  PlantEntries(data, size);

  CountLevels();
  static CLevelMap map;
  for (int n = 1; n <= LevelCount && n <= 30; n++) {
    char path[LevelPathSize];
    LevelPath(path, sizeof path, n);
    map.Load(path);
    CheckLevelMap(map);
  }
  char creator[CreatorNameSize];
  ReadPackCreator(creator);
  LevelCount = 30;
  LoadProgress();
  if (UnlockedLevel < 1 || UnlockedLevel > LevelCount) __builtin_trap();
  LoadGraphics();
  FreeGraphics();

  FindLayoutFaults("levelpacks/Fuzz");
  static FILE* nowhere = fopen("/dev/null", "w");
  ExportLevels("levelpacks/Fuzz", 0, nowhere, nowhere);
  return 0;
}
