// pushwright-levels: the level tools beside the game.
#include <cstdio>
#include <cstring>

#include "tools/levels/import.h"

namespace {

const int ExitUsage = 2;

void PrintUsage(FILE* to) {
  fputs("usage: pushwright-levels import FILE PACKDIR\n", to);
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc >= 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc == 4 && strcmp(argv[1], "import") == 0) return ImportLevels(argv[2], argv[3], stdout, stderr);
  PrintUsage(stderr);
  return ExitUsage;
}
