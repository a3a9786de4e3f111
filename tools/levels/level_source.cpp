/*
 * Sends a path to the matching way of reading it (pack directory, single level file or text
 * notation) and hands the levels to the visitor one by one. ForEachLevel makes one map that is
 * refilled from level to level, so a visitor must take what it needs before it returns. Results
 * keep two kinds of false apart: with an error text the reading failed, with an empty one the
 * visitor stopped.
 */
#include "tools/levels/level_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "app/level_packs.h"
#include "app/regular_file.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"

namespace {

// The length test comes first because size() - length is unsigned and would wrap for a text
// shorter than the tail. Case counts: "A.LEV" does not end with ".lev".
bool EndsWith(const std::string& text, const char* tail) {
  size_t length = strlen(tail);
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// Only a plain file is read, never waiting on a pipe or a device.
FILE* OpenForReading(const std::string& path, std::string& error) {
  FILE* file = OpenRegularFile(path.c_str());
  if (file) return file;
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    error = path + " is not a plain file";
  else
    error = "cannot read " + path + ": " + strerror(errno);
  return nullptr;
}

// Loading cannot tell a missing file from an empty level, so look first.
bool VisitLevelFile(const std::string& path, int number, CLevelMap& map, const LevelVisitor& visit,
                    std::string& error) {
  FILE* file = OpenForReading(path, error);
  if (!file) return false;
  fclose(file);
  map.Load(path.c_str());
  CSourceLevel level;
  level.name = path;
  level.path = path;
  level.number = number;
  level.map = &map;
  return visit(level);
}

// A level the game counts but has no file for is visited without a map.
bool VisitPackLevel(const std::string& dir, int number, CLevelMap& map, const LevelVisitor& visit,
                    std::string& error) {
  std::string path = PackLevelPath(dir, number);
  if (FileExists(path.c_str())) return VisitLevelFile(path, number, map, visit, error);
  CSourceLevel level;
  level.name = path;
  level.path = path;
  level.number = number;
  level.refusal = "the file is missing: the game counts the level but cannot load it";
  return visit(level);
}

// With onlyLevel 0 and 12 levels the loop runs from 1 to 12; with onlyLevel 5 it runs from 5 to 5.
bool VisitPack(const std::string& dir, int onlyLevel, CLevelMap& map, const LevelVisitor& visit,
               std::string& error) {
  int count = CountPackLevels(dir);
  if (count == 0) {
    error = dir + " holds no level1.lev";
    return false;
  }
  if (onlyLevel > count) {
    error = dir + " has " + std::to_string(count) + " levels, no level " + std::to_string(onlyLevel);
    return false;
  }
  int first = onlyLevel ? onlyLevel : 1, last = onlyLevel ? onlyLevel : count;
  for (int n = first; n <= last; n++)
    if (!VisitPackLevel(dir, n, map, visit, error)) return false;
  return true;
}

bool VisitNotation(const std::string& path, int onlyLevel, CLevelMap& map, const LevelVisitor& visit,
                   std::string& error) {
  bool standardInput = path == "-";
  std::string shown = standardInput ? StandardInputName : path;
  FILE* file = standardInput ? stdin : OpenForReading(path, error);
  if (!file) return false;
  CNotationReader reader(file);
  CTextLevel text;
  int seen = 0;
  bool stopped = false;
  while (!stopped && reader.Next(text)) {
    seen = text.number;
    // Skipped levels are still parsed, as their numbers come from counting, but no map is built
    // for them.
    if (onlyLevel && text.number != onlyLevel) continue;
    CSourceLevel level;
    level.name = shown + ": " + DescribeTextLevel(text);
    level.number = text.number;
    // A refused level keeps its null map and is visited all the same, with the reason in refusal,
    // so the levels after it still get their turn.
    if (BuildLevelMap(text, map, level.refusal)) level.map = &map;
    stopped = !visit(level);
    if (onlyLevel) break;
  }
  // This asks the stream for its error state, so it must come before fclose.
  bool readWhole = reader.ReadWhole();
  if (!standardInput) fclose(file);
  // A stop by the visitor returns before the checks below can set an error, which is how the
  // caller recognises it.
  if (stopped) return false;
  // A failed read is tested first, since it can also leave too few levels seen. Asking for level 7
  // of a file with 3 ends with seen at 3 and gives the last message.
  if (!readWhole) error = "reading " + shown + " failed";
  else if (seen == 0) error = shown + " holds no level";
  else if (onlyLevel > seen) error = shown + " has " + std::to_string(seen) + " levels, no level " + std::to_string(onlyLevel);
  return error.empty();
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file.
const char* const StandardInputName = "stdin";

bool ForEachLevel(const std::string& path, int onlyLevel, const LevelVisitor& visit,
                  std::string& error) {
  // VisitNotation returns error.empty(), so text left from an earlier call would turn success into
  // failure.
  error.clear();
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  // Tested before stat, so a file really named "-" has to be given as "./-".
  if (path == "-") return VisitNotation(path, onlyLevel, *map, visit, error);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    error = "cannot read " + path + ": " + strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) return VisitPack(path, onlyLevel, *map, visit, error);
  if (!S_ISREG(info.st_mode)) {
    error = path + " is neither a file nor a directory";
    return false;
  }
  if (EndsWith(path, ".lev")) {
    if (onlyLevel > 1) {
      error = path + " is a single level";
      return false;
    }
    return VisitLevelFile(path, 1, *map, visit, error);
  }
  return VisitNotation(path, onlyLevel, *map, visit, error);
}
