/*
 * File helpers for the level tools: telling what a path is, making and removing directories,
 * reading a level's bytes and clearing out old level files. MakeDirectories records what it made
 * so that RemoveDirectories can undo just that.
 */
#include "tools/levels/file_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/regular_file.h"
#include "world/level_map.h"

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool MakeDirectories(const std::string& path, std::vector<std::string>& created, std::string& error) {
  // Each pass takes a longer piece: "a/b/c" gives "a", "a/b" and, once no slash is left, the whole
  // path. Starting at 1 steps over the root slash.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (!part.empty() && !IsDirectory(part)) {
      if (mkdir(part.c_str(), 0755) == 0) {
        created.push_back(part);
      } else if (errno != EEXIST) {
        error = "cannot create " + part + ": " + strerror(errno);
        return false;
      }
    }
    if (slash == std::string::npos) break;
  }
  // EEXIST was let through above, so a plain file at this very path is caught only here.
  if (IsDirectory(path)) return true;
  error = path + " is not a directory";
  return false;
}

// "packs/first//" gives "first"; a path of slashes alone comes back unchanged.
std::string BaseName(const std::string& path) {
  size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return path;
  size_t slash = path.find_last_of('/', end);
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(start, end + 1 - start);
}

void RemoveDirectories(const std::vector<std::string>& created) {
  for (auto dir = created.rbegin(); dir != created.rend(); ++dir) rmdir(dir->c_str());
}

bool ReadLevelBytes(const std::string& path, LevelBytes& bytes) {
  const size_t largest = (size_t)MaxParts * 3;
  // One byte more than the largest level tells a larger file.
  return ReadRegularFile(path.c_str(), largest + 1, bytes) && bytes.size() <= largest;
}

long GameLevelNumber(const char* name) {
  // The first digit is checked by hand because strtol would also take "level+3.lev" and
  // "level03.lev".
  if (strncmp(name, "level", 5) != 0 || name[5] < '1' || name[5] > '9') return 0;
  char* end = nullptr;
  long number = strtol(name + 5, &end, 10);
  return strcmp(end, ".lev") == 0 ? number : 0;
}

bool RemoveLevelsAbove(const std::string& packDir, int last, std::string& error) {
  DIR* dir = opendir(packDir.c_str());
  if (!dir) {
    error = "cannot read " + packDir + ": " + strerror(errno);
    return false;
  }
  // The names are gathered first, so the directory does not change while readdir walks it.
  std::vector<std::string> doomed;
  while (dirent* entry = readdir(dir))
    if (GameLevelNumber(entry->d_name) > last) doomed.push_back(packDir + "/" + entry->d_name);
  closedir(dir);
  for (const std::string& path : doomed)
    if (remove(path.c_str()) != 0) {
      error = "cannot remove " + path + ": " + strerror(errno);
      return false;
    }
  return true;
}
