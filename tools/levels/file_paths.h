// Paths the level tools are given: directories to read or make, names to show.
// A pack directory's level files and their count come from app/level_packs.h,
// so the tools count a pack as the game does.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_FILE_PATHS_H
#define PUSHWRIGHT_TOOLS_LEVELS_FILE_PATHS_H

#include <string>
#include <vector>

using LevelBytes = std::vector<unsigned char>;

bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
// Creates the directory and any missing parents, adding each one made to
// created; false with the reason.
bool MakeDirectories(const std::string& path, std::vector<std::string>& created, std::string& error);
// Removes the directories made, the last made first, as long as they are empty.
void RemoveDirectories(const std::vector<std::string>& created);
// The bytes of a level file; false when it cannot be read or is larger than
// any level.
bool ReadLevelBytes(const std::string& path, LevelBytes& bytes);
// n for a file name the game opens as a level, "level<n>.lev" with n from 1
// and no leading zero; 0 for any other name.
long GameLevelNumber(const char* name);
// Removes every level<n>.lev of the pack with n above last; false with the
// reason when one cannot be removed.
bool RemoveLevelsAbove(const std::string& packDir, int last, std::string& error);
// The last component of a path, for titles and messages.
std::string BaseName(const std::string& path);

#endif
