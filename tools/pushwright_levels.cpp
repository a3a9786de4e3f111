// pushwright-levels: the level tools beside the game.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/levels/check.h"
#include "tools/levels/export.h"
#include "tools/levels/import.h"
#include "tools/levels/solve_command.h"

namespace {

const int ExitUsage = 2;
const int ExitUsageSolve = SolveExitError;

const char* const UsageText =
    "usage: pushwright-levels import FILE PACKDIR\n"
    "       pushwright-levels export PACKDIR [N]\n"
    "       pushwright-levels solve FILE|PACKDIR [--level N] [--time SECONDS] [--memory MIB]\n"
    "       pushwright-levels check PACKDIR [--time SECONDS] [--memory MIB]\n"
    "import writes the levels of a file in the standard text notation into PACKDIR as\n"
    "level<n>.lev, numbered on after those already there (exit 0: all written, 1: some\n"
    "skipped, 2: failed). solve prints each solution alone on a line (exit 0: solved,\n"
    "1: unsolvable, 2: gave up at a limit, 3: bad input); the limits default to 10 s\n"
    "and 2048 MiB a level. check exits 1 when any level fails.\n";

bool ParseCount(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  errno = 0;
  value = strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == 0 && value >= low && value <= high;
}

bool ParseSeconds(const char* text, double& value) {
  char* end = nullptr;
  value = strtod(text, &end);
  return end != text && *end == 0 && value > 0 && value <= 1e6;
}

struct COptions {
  int level = 0;
  CSolverLimits limits;
};

// The options after the positional arguments; false on anything unknown.
bool ParseOptions(int argc, char** argv, int first, bool levelAllowed, COptions& options) {
  for (int i = first; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    long long number = 0;
    if (levelAllowed && strcmp(argv[i], "--level") == 0 && ParseCount(argv[i + 1], 1, 1000000, number))
      options.level = (int)number;
    else if (strcmp(argv[i], "--time") == 0 && ParseSeconds(argv[i + 1], options.limits.seconds))
      continue;
    else if (strcmp(argv[i], "--memory") == 0 && ParseCount(argv[i + 1], 1, 1 << 24, number))
      options.limits.memoryBytes = (size_t)number << 20;
    else
      return false;
  }
  return true;
}

int Usage() {
  fputs(UsageText, stderr);
  return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) return Usage();
  const char* command = argv[1];
  if (strcmp(command, "-h") == 0 || strcmp(command, "--help") == 0) {
    fputs(UsageText, stdout);
    return 0;
  }
  if (strcmp(command, "import") == 0 && argc == 4) return ImportLevels(argv[2], argv[3], stdout, stderr);
  if (strcmp(command, "export") == 0 && (argc == 3 || argc == 4)) {
    long long level = 0;
    if (argc == 4 && !ParseCount(argv[3], 1, 1000000, level)) return Usage();
    return ExportLevels(argv[2], (int)level, stdout, stderr);
  }
  COptions options;
  if (strcmp(command, "solve") == 0 && argc >= 3) {
    if (!ParseOptions(argc, argv, 3, true, options)) {
      fputs(UsageText, stderr);
      return ExitUsageSolve;
    }
    return SolveLevels(argv[2], options.level, options.limits, stdout, stderr);
  }
  if (strcmp(command, "check") == 0 && argc >= 3) {
    if (!ParseOptions(argc, argv, 3, false, options)) return Usage();
    return CheckPack(argv[2], options.limits, stdout, stderr);
  }
  return Usage();
}
