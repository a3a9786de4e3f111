/*
 * Turns the levels of a notation file, or of standard input, into numbered level files of a pack.
 * The reader yields one text level at a time; BuildLevelMap makes it a map, JudgeSolvable may
 * refuse it, and WriteLevel saves it and notes it in the shared CPackWriter. StartPack has to run
 * before the first write, as it sets the directory, the next number and the levels already held. A
 * refused level is skipped and the reading goes on, while a failed write ends it.
 */
#include "tools/levels/import.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/level_packs.h"
#include "app/regular_file.h"
#include "app/safe_file.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_source.h"
#include "tools/levels/notation_reader.h"
#include "tools/levels/pack_layout.h"
#include "tools/levels/tool_exit.h"

namespace {

const size_t MaxCreatorLength = CreatorNameSize - 1;

// The pack being written: where the next level goes and what it holds.
struct CPackWriter {
  std::string dir;
  bool replace = false;
  int next = 1;
  std::map<LevelBytes, std::string> held;  // the bytes of each level, to its file
  std::vector<std::string> created;        // directories made for the first level
  bool opened = false;
  int written = 0, duplicates = 0;
};

FILE* OpenNotationFile(const char* path, FILE* err) {
  struct stat info;
  if (stat(path, &info) != 0) {
    fprintf(err, "pushwright-levels: cannot read %s: %s\n", path, strerror(errno));
    return nullptr;
  }
  // Checked apart from the opening, so that a directory is reported as not being a file instead of
  // through an errno text.
  if (!S_ISREG(info.st_mode)) {
    fprintf(err, "pushwright-levels: %s is not a file\n", path);
    return nullptr;
  }
  FILE* file = OpenRegularFile(path);
  if (!file) fprintf(err, "pushwright-levels: cannot read %s: %s\n", path, strerror(errno));
  return file;
}

void StartPack(CPackWriter& pack, const char* dir, bool replace) {
  pack.dir = dir;
  pack.replace = replace;
  // A replacing import keeps next at 1 and held empty: the old levels do not count as duplicates,
  // and their files are written over.
  if (replace) return;
  int count = CountPackLevels(dir);
  for (int n = 1; n <= count; n++) {
    std::string path = PackLevelPath(dir, n);
    LevelBytes bytes;
    // A file that cannot be read as a level is left out of the comparison but still counts in the
    // numbering. Of two equal files the lower number is kept, since emplace does not replace an
    // entry.
    if (ReadLevelBytes(path, bytes)) pack.held.emplace(bytes, path);
  }
  pack.next = count + 1;
}

// The directory is made only when there is a level to put in it.
bool OpenPack(CPackWriter& pack, FILE* err) {
  if (pack.opened) return true;
  std::string error;
  if (!MakeDirectories(pack.dir, pack.created, error)) {
    fprintf(err, "pushwright-levels: %s\n", error.c_str());
    return false;
  }
  pack.opened = true;
  return true;
}

// False on a failed write.
bool WriteLevel(CPackWriter& pack, const CLevelMap& map, const std::string& name, FILE* out, FILE* err) {
  LevelBytes bytes = map.FileBytes();
  // held also takes in each level written during this run, so a second copy within the same
  // notation file is caught, even in a replacing import.
  auto same = pack.held.find(bytes);
  if (same != pack.held.end()) {
    fprintf(out, "%s: already in the pack as %s, not written again\n", name.c_str(), same->second.c_str());
    pack.duplicates++;
    return true;
  }
  if (!OpenPack(pack, err)) return false;
  // With next at 3 and files already at 3 and 4, the level goes to 5. A replacing import skips
  // this, since it means to write over them.
  if (!pack.replace)
    while (PathExists(PackLevelPath(pack.dir, pack.next))) pack.next++;  // never overwrite
  std::string path = PackLevelPath(pack.dir, pack.next);
  if (!WriteFileSafely(path.c_str(), bytes.data(), bytes.size())) {
    fprintf(err, "pushwright-levels: cannot write %s\n", path.c_str());
    return false;
  }
  fprintf(out, "%s -> %s\n", name.c_str(), path.c_str());
  pack.held.emplace(bytes, path);
  pack.written++;
  pack.next++;
  return true;
}

// Empty when the level may be written, else why not. undecided tells of a
// level the solver could neither solve nor prove unsolvable in its budget.
std::string JudgeSolvable(const CLevelMap& map, CSolverLimits limits, bool& undecided) {
  // limits is a copy, so the change below does not reach the caller's options.
  undecided = false;
  // Any solution will do here; the quicker search settles more levels in the
  // budget, and an unsolvable level is still proven by searching it all.
  limits.anySolution = true;
  CSolveResult result;
  std::string reason;
  // False means the solver did not take the level on, which refuses it. A search that merely ended
  // without an answer only sets undecided.
  if (!SolveLevel(map, limits, result, reason)) return "the solver cannot take it: " + reason;
  if (result.status == SolveUnsolvable)
    return "the solver proves it unsolvable (every one of its " + std::to_string(result.positions) +
           " positions searched)";
  undecided = result.status != SolveSolved;
  return std::string();
}

// A name the credits file can hold: 20 characters, no quote, nothing unprintable.
std::string CreatorName(const std::string& author) {
  // The cast keeps bytes from 128 up, which would be negative and fall below 32 where char is
  // signed. The limit counts bytes, so a letter that takes two in UTF-8 uses two places. Blanks at
  // the end go last, because the cut can leave some there too.
  std::string name;
  for (char c : author)
    if ((unsigned char)c >= 32 && c != 127 && c != '\'' && name.size() < MaxCreatorLength) name += c;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void AddCredits(const CPackWriter& pack, const std::string& author, FILE* out, FILE* err) {
  std::string path = pack.dir + "/credits.dat", name = CreatorName(author);
  // Credits already there stay, even in a replacing import, and an author with no usable character
  // writes none. A failed write here is reported but does not change the exit status.
  if (name.empty() || PathExists(path)) return;
  if (WriteCreditsFile(path.c_str(), name.c_str()))
    fprintf(out, "%s: Creator='%s', from the file's Author: line\n", path.c_str(), name.c_str());
  else
    fprintf(err, "pushwright-levels: cannot write %s\n", path.c_str());
}

// Runs after the levels are written and old ones removed, so it judges the pack as it now stands.
// It only warns.
void WarnOfTheGamesLimits(const CPackWriter& pack, FILE* err) {
  for (const std::string& problem : FindGameLimitProblems(pack.dir))
    fprintf(err, "pushwright-levels: warning: %s\n", problem.c_str());
}

// After a replacing import, the old levels past the new ones go.
bool RemoveOldLevels(const CPackWriter& pack, FILE* err) {
  std::string error;
  // When replacing, numbering starts at 1 and skips nothing, so the count written is also the last
  // number to keep: 5 new levels over 12 old ones remove 6 to 12.
  if (RemoveLevelsAbove(pack.dir, pack.written, error)) return true;
  fprintf(err, "pushwright-levels: %s\n", error.c_str());
  return false;
}

}  // namespace

int ImportLevels(const char* notationPath, const char* packDir, FILE* out, FILE* err,
                 const CImportOptions& options) {
  bool standardInput = strcmp(notationPath, "-") == 0;
  FILE* file = standardInput ? stdin : OpenNotationFile(notationPath, err);
  if (!file) return ExitFailed;
  // Changed only after the stream is chosen; from here on the name serves messages alone.
  if (standardInput) notationPath = StandardInputName;
  CPackWriter pack;
  StartPack(pack, packDir, options.replace);

  // One map serves every level, as BuildLevelMap empties it before filling it.
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  CNotationReader reader(file);
  CTextLevel level;
  int refused = 0, undecided = 0;
  bool failed = false;
  while (!failed && reader.Next(level)) {
    std::string name = std::string(notationPath) + ": " + DescribeTextLevel(level), reason;
    // Both checks leave reason empty when they have no objection, so an empty reason below means
    // the level may be written. With solving turned off, BuildLevelMap alone decides.
    bool unproven = false;
    if (BuildLevelMap(level, *map, reason) && options.solve) reason = JudgeSolvable(*map, options.limits, unproven);
    if (!reason.empty()) {
      fprintf(err, "%s skipped: %s\n", name.c_str(), reason.c_str());
      refused++;
      continue;
    }
    if (unproven) {
      fprintf(err, "%s: not proven solvable nor unsolvable in %g s; written all the same (--time gives "
                   "the solver longer)\n", name.c_str(), options.limits.seconds);
      undecided++;
    }
    // WriteLevel is also true for a duplicate, so only a real failure ends the loop.
    failed = !WriteLevel(pack, *map, name, out, err) || !OutputWorks(out, err);
  }
  // Next returns false at the end of the input and on a read error alike; this tells the two
  // apart.
  if (!reader.ReadWhole()) {
    fprintf(err, "pushwright-levels: reading %s failed: %s\n", notationPath, strerror(errno));
    failed = true;
  }
  if (!standardInput) fclose(file);
  // level outlives the loop so that its number can tell whether any level was read. A file whose
  // levels were all refused is therefore not reported as holding none.
  if (!failed && level.number == 0) {
    fprintf(err, "pushwright-levels: %s holds no level\n", notationPath);
    failed = true;
  }
  if (pack.written > 0) {
    if (pack.replace && !RemoveOldLevels(pack, err)) failed = true;
    AddCredits(pack, reader.Author(), out, err);
    WarnOfTheGamesLimits(pack, err);
  } else {
    RemoveDirectories(pack.created);  // nothing written: nothing left behind
  }
  fprintf(out, "%d levels written to %s, %d refused, %d already there\n", pack.written, packDir, refused,
          pack.duplicates);
  // Failure outranks refusal, and refusal outranks doubt: 3 levels refused and 2 undecided exit
  // with ExitRefused. Duplicates do not affect the status.
  if (failed) return ExitFailed;
  if (refused > 0) return ExitRefused;
  return undecided > 0 ? ExitGaveUp : ExitDone;
}
