#include "tools/levels/import.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "app/level_packs.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_source.h"
#include "tools/levels/notation_reader.h"
#include "tools/levels/tool_exit.h"

namespace {

FILE* OpenRegularFile(const char* path, FILE* err) {
  struct stat info;
  if (stat(path, &info) != 0) {
    fprintf(err, "pushwright-levels: cannot read %s: %s\n", path, strerror(errno));
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    fprintf(err, "pushwright-levels: %s is not a file\n", path);
    return nullptr;
  }
  FILE* file = fopen(path, "rb");
  if (!file) fprintf(err, "pushwright-levels: cannot read %s: %s\n", path, strerror(errno));
  return file;
}

}  // namespace

int ImportLevels(const char* notationPath, const char* packDir, FILE* out, FILE* err) {
  bool standardInput = strcmp(notationPath, "-") == 0;
  FILE* file = standardInput ? stdin : OpenRegularFile(notationPath, err);
  if (!file) return ExitFailed;
  if (standardInput) notationPath = StandardInputName;
  std::string error;
  if (!MakeDirectories(packDir, error)) {
    fprintf(err, "pushwright-levels: %s\n", error.c_str());
    if (!standardInput) fclose(file);
    return ExitFailed;
  }

  std::unique_ptr<CLevelMap> map(new CLevelMap());
  CNotationReader reader(file);
  CTextLevel level;
  int next = CountPackLevels(packDir) + 1, written = 0, refused = 0;
  bool failed = false;
  while (!failed && reader.Next(level)) {
    std::string name = DescribeTextLevel(level), reason;
    if (!BuildLevelMap(level, *map, reason)) {
      fprintf(err, "%s: %s skipped: %s\n", notationPath, name.c_str(), reason.c_str());
      refused++;
      continue;
    }
    while (PathExists(PackLevelPath(packDir, next))) next++;  // never overwrite
    std::string path = PackLevelPath(packDir, next);
    if (!map->Save(path.c_str())) {
      fprintf(err, "pushwright-levels: cannot write %s\n", path.c_str());
      failed = true;
      break;
    }
    fprintf(out, "%s: %s -> %s\n", notationPath, name.c_str(), path.c_str());
    written++;
    next++;
    if (!OutputWorks(out, err)) failed = true;
  }
  if (!reader.ReadWhole()) {
    fprintf(err, "pushwright-levels: reading %s failed: %s\n", notationPath, strerror(errno));
    failed = true;
  }
  if (!standardInput) fclose(file);
  if (!failed && written + refused == 0) {
    fprintf(err, "pushwright-levels: %s holds no level\n", notationPath);
    failed = true;
  }
  fprintf(out, "%d levels written to %s, %d skipped\n", written, packDir, refused);
  if (failed) return ExitFailed;
  return refused > 0 ? ExitRefused : ExitDone;
}
