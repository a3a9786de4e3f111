// Level files of a pack directory: "level1.lev", "level2.lev", ...
#ifndef PUSHWRIGHT_TOOLS_LEVELS_PACK_FILES_H
#define PUSHWRIGHT_TOOLS_LEVELS_PACK_FILES_H

#include <string>

std::string PackLevelPath(const std::string& packDir, int level);
// The levels of the pack: level1.lev up to the first number without a file.
int CountPackLevels(const std::string& packDir);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
// Creates the directory and any missing parents; false with the reason.
bool MakeDirectories(const std::string& path, std::string& error);
// The last component of a path, for titles and messages.
std::string BaseName(const std::string& path);

#endif
