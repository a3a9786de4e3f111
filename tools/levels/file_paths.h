// Paths the level tools are given: directories to read or make, names to show.
// A pack directory's level files and their count come from app/level_packs.h,
// so the tools count a pack as the game does.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_FILE_PATHS_H
#define PUSHWRIGHT_TOOLS_LEVELS_FILE_PATHS_H

#include <string>

bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
// Creates the directory and any missing parents; false with the reason.
bool MakeDirectories(const std::string& path, std::string& error);
// The last component of a path, for titles and messages.
std::string BaseName(const std::string& path);

#endif
