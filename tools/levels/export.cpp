/*
 * Writes a pack's levels to out as text notation, each under a title made of the pack's name and
 * the level's number. A level that has to be skipped, or that comes with a warning, turns the
 * status to ExitRefused while the rest go on; a reading that breaks off gives ExitFailed.
 */
#include "tools/levels/export.h"

#include <vector>

#include "app/level_packs.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_source.h"
#include "tools/levels/notation_writer.h"
#include "tools/levels/tool_exit.h"

int ExportLevels(const char* packDir, int onlyLevel, FILE* out, FILE* err) {
  if (!IsDirectory(packDir)) {
    fprintf(err, "pushwright-levels: %s is not a pack directory\n", packDir);
    return ExitFailed;
  }
  std::string packName = BaseName(packDir);
  // UnderscoresToSpaces is given a plain char pointer, so the name is copied into a writable
  // buffer with its own closing zero.
  std::vector<char> shown(packName.begin(), packName.end());
  shown.push_back(0);
  UnderscoresToSpaces(shown.data());

  int status = ExitDone;
  std::string error;
  bool read = ForEachLevel(packDir, onlyLevel, [&](CSourceLevel& level) {
    if (!level.map) {
      fprintf(err, "%s: skipped: %s\n", level.name.c_str(), level.refusal.c_str());
      status = ExitRefused;
      return true;
    }
    std::string warning;
    std::string title = std::string(shown.data()) + " " + std::to_string(level.number);
    std::string text = LevelToNotation(*level.map, title, warning);
    if (text.empty()) {
      fprintf(err, "%s: skipped: no parts on the grid\n", level.name.c_str());
      status = ExitRefused;
      return true;
    }
    // Unlike the two cases above, a level with a warning is still written.
    if (!warning.empty()) {
      fprintf(err, "%s: %s\n", level.name.c_str(), warning.c_str());
      status = ExitRefused;
    }
    fputs(text.c_str(), out);
    return OutputWorks(out, err);
  }, error);
  if (!read) {
    if (!error.empty()) fprintf(err, "pushwright-levels: %s\n", error.c_str());
    return ExitFailed;
  }
  return status;
}
