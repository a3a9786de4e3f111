/*
 * Checks a pack directory and describes what it finds in sentences, an empty list meaning nothing
 * was found. FindLayoutFaults compares the names in the directory with the game's level count,
 * then goes through the counted levels for gaps and copies. FindGameLimitProblems looks at the
 * pack's name and its number of levels instead.
 */
#include "tools/levels/pack_layout.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <map>

#include "app/level_packs.h"
#include "app/progress.h"
#include "tools/levels/file_paths.h"

namespace {

std::string FileName(int level) { return "level" + std::to_string(level) + ".lev"; }

// "level4.lev" or "level4.lev to level9.lev" for each run of numbers.
std::string NameRuns(const std::vector<int>& levels) {
  // Needs ascending numbers, as a run grows only while the next one is exactly 1 higher. The list
  // 4, 7, 8, 9 gives "level4.lev, level7.lev to level9.lev".
  std::string text;
  for (size_t i = 0; i < levels.size();) {
    size_t end = i;
    while (end + 1 < levels.size() && levels[end + 1] == levels[end] + 1) end++;
    if (!text.empty()) text += ", ";
    text += FileName(levels[i]);
    // A run of two reads better as a plain pair: 4, 5 gives "level4.lev, level5.lev".
    if (end > i) text += (end == i + 1 ? ", " : " to ") + FileName(levels[end]);
    i = end + 1;
  }
  return text;
}

// A name meant as a level file that the game will never open.
bool LooksLikeALevelFile(const char* name) {
  // Letter case is ignored here: "Level03.LEV" has two digits followed by the ending and matches,
  // while "level.lev" fails for want of a digit.
  if (strncasecmp(name, "level", 5) != 0) return false;
  const char* digits = name + 5;
  size_t count = strspn(digits, "0123456789");
  return count > 0 && strcasecmp(digits + count, ".lev") == 0;
}

}  // namespace

std::vector<std::string> FindLayoutFaults(const std::string& packDir) {
  std::vector<std::string> faults;
  int count = CountPackLevels(packDir);
  std::string counted = "the game counts " + std::to_string(count) + " levels";

  std::vector<int> past;
  std::vector<std::string> oddNames;
  if (DIR* dir = opendir(packDir.c_str())) {
    while (dirent* entry = readdir(dir)) {
      // A number within the count needs nothing here, since the loop over 1 to count looks at it;
      // 0 marks a name that is no level to the game.
      long number = GameLevelNumber(entry->d_name);
      if (number > count) past.push_back((int)number);
      else if (number == 0 && LooksLikeALevelFile(entry->d_name)) oddNames.push_back(entry->d_name);
    }
    closedir(dir);
  }
  // readdir returns entries in no set order, while NameRuns needs neighbours side by side.
  std::sort(past.begin(), past.end());
  std::sort(oddNames.begin(), oddNames.end());

  std::vector<int> missing;
  std::map<LevelBytes, int> seen;
  for (int n = 1; n <= count; n++) {
    LevelBytes bytes;
    if (!FileExists(PackLevelPath(packDir, n).c_str())) {  // a pipe in its place is missing too
      missing.push_back(n);
    } else if (ReadLevelBytes(PackLevelPath(packDir, n), bytes)) {
      // emplace leaves an existing entry alone, so the map keeps the lowest number for each
      // content. If levels 2, 5 and 9 are equal, both 5 and 9 are reported as the same as 2.
      auto first = seen.emplace(bytes, n);
      if (!first.second)
        faults.push_back(FileName(n) + " is the same level as " + FileName(first.first->second));
    }
  }
  if (!missing.empty())
    faults.push_back(NameRuns(missing) + (missing.size() > 1 ? " are" : " is") + " missing: " + counted +
                     " and shows a level it cannot load in place of each");
  if (!past.empty())
    faults.push_back(NameRuns(past) + " the game never shows: " + counted + ", as " + FileName(count + 1) +
                     " is missing");
  for (const std::string& name : oddNames)
    faults.push_back(name + " the game never opens: it reads only names such as level1.lev");
  return faults;
}

std::vector<std::string> FindGameLimitProblems(const std::string& packDir) {
  std::vector<std::string> problems;
  std::string name = BaseName(packDir);
  if (const char* why = WhyPackNameUnlisted(name.c_str()))
    problems.push_back("the game lists no pack named \"" + name + "\": " + why);
  // Tested apart from the listing rule above, so one name can give two problems.
  if (name.find(' ') != std::string::npos)
    problems.push_back("the game finds no level of a pack named \"" + name +
                       "\": it looks for underscores in place of the spaces");
  int count = CountPackLevels(packDir);
  if (count > MaxProgressLevel)
    problems.push_back("the pack has " + std::to_string(count) + " levels; the game keeps the progress of " +
                       std::to_string(MaxProgressLevel) + " at most");
  return problems;
}
