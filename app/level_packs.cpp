#include "app/level_packs.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "app/globals.h"
#include "app/regular_file.h"
#include "app/safe_file.h"
#include "app/theme.h"

namespace {

const int LevelStride = 25;

void ReplaceAll(char* name, char from, char to) {
  for (char* c = name; *c; c++)
    if (*c == from) *c = to;
}

// The one place the selected pack's names are written.
void SetPackNames(const char* displayName) {
  snprintf(PackDisplayName, sizeof PackDisplayName, "%s", displayName);
  snprintf(PackName, sizeof PackName, "%s", displayName);
  SpacesToUnderscores(PackName);
}

bool LevelExists(const std::string& packDir, int level) {
  return FileExists(PackLevelPath(packDir, level).c_str());
}

// Copied whole and written as every level is: the old `to` stays until the
// new one is complete.
bool CopyLevel(int from, int to) {
  char source[LevelPathSize], target[LevelPathSize];
  LevelPath(source, sizeof source, from);
  LevelPath(target, sizeof target, to);
  std::vector<unsigned char> bytes;
  return ReadRegularFile(source, MaxLevelFileBytes, bytes) &&
         WriteFileSafely(target, bytes.data(), bytes.size());
}

// A newline in a name would push the menu lines below it off their panel, and
// other control characters show as nothing sensible: such a folder is no pack.
bool HasControlCharacter(const char* name) {
  for (const char* c = name; *c; c++)
    if ((unsigned char)*c < 0x20 || *c == 0x7F) return true;
  return false;
}

}  // namespace

const char* WhyPackNameUnlisted(const char* name) {
  if (name[0] == '.') return "it begins with a dot";
  if (strlen(name) > PackNameSize - 1) return "it is over 20 characters long";
  if (HasControlCharacter(name)) return "it has control characters";
  return nullptr;
}

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path) == 0 ? 0 : -1;
}

// By name whatever the letters' case, then byte by byte: the same order on
// every file system.
int ComparePackNames(const void* a, const void* b) {
  const char* left = static_cast<const char*>(a);
  const char* right = static_cast<const char*>(b);
  int folded = strcasecmp(left, right);
  return folded != 0 ? folded : strcmp(left, right);
}

}  // namespace

void UnderscoresToSpaces(char* name) { ReplaceAll(name, '_', ' '); }
void SpacesToUnderscores(char* name) { ReplaceAll(name, ' ', '_'); }

void ScanLevelPacks() {
  PackIndex = 0;
  PackCount = 0;
  PackName[0] = '\0';
  PackDisplayName[0] = '\0';
  DIR* directory = opendir("./levelpacks");
  if (!directory) return;
  int taken = 0;
  while (struct dirent* entry = readdir(directory)) {
    if (taken >= MaxPacks || WhyPackNameUnlisted(entry->d_name)) continue;
    char path[512];
    snprintf(path, sizeof path, "./levelpacks/%s", entry->d_name);
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    snprintf(PackList[taken], PackNameSize, "%.20s", entry->d_name);
    UnderscoresToSpaces(PackList[taken]);
    taken++;
  }
  closedir(directory);
  qsort(PackList, (size_t)taken, sizeof PackList[0], ComparePackNames);
  PackCount = taken;
  if (taken > 0) SelectPack(0);
}

void SelectPack(int index) {
  if (index < 0 || index >= PackCount) return;
  PackIndex = index;
  SetPackNames(PackList[index]);
}

bool SelectPackNamed(const char* displayName) {
  for (int i = PackCount - 1; i >= 0; i--) {
    if (strcmp(PackList[i], displayName) != 0) continue;
    SelectPack(i);
    return true;
  }
  return false;
}

void PackFilePath(char* buffer, size_t size, const char* file) {
  if (file)
    snprintf(buffer, size, "./levelpacks/%s/%s", PackName, file);
  else
    snprintf(buffer, size, "./levelpacks/%s", PackName);
}

void LevelPath(char* buffer, size_t size, int level) {
  char directory[LevelPathSize];
  PackFilePath(directory, sizeof directory, nullptr);
  snprintf(buffer, size, "%s", PackLevelPath(directory, level).c_str());
}

void ProgressPath(char* buffer, size_t size) { snprintf(buffer, size, "./%s.dat", PackName); }

bool FileExists(const char* path) {
  FILE* file = OpenRegularFile(path);
  if (!file) return false;
  fclose(file);
  return true;
}

std::string PackLevelPath(const std::string& packDir, int level) {
  std::string path = packDir;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "level" + std::to_string(level) + ".lev";
}

// Strides up, then single steps down: about N/25 + 25 tests for N levels.
int CountPackLevels(const std::string& packDir) {
  int n = 1;
  while (LevelExists(packDir, n)) n += LevelStride;
  while (n != 0 && !LevelExists(packDir, n)) n--;
  return n;
}

void CountLevels() {
  char directory[LevelPathSize];
  PackFilePath(directory, sizeof directory, nullptr);
  LevelCount = CountPackLevels(directory);
}

bool ReadPackCreator(char* creator) {
  creator[0] = '\0';
  char path[64];
  PackFilePath(path, sizeof path, "credits.dat");
  FILE* file = OpenRegularFile(path);
  if (!file) return false;
  int read = fscanf(file, "[Credits]\nCreator='%20[^']'\n", creator);
  fclose(file);
  // A name of NUL bytes reads as a name but shows as nothing: no creator.
  if (read != 1 || creator[0] == '\0') {
    creator[0] = '\0';
    return false;
  }
  return true;
}

bool WritePackCredits(const char* creator) {
  char path[64];
  PackFilePath(path, sizeof path, "credits.dat");
  return WriteCreditsFile(path, creator);
}

bool WriteCreditsFile(const char* path, const char* creator) {
  char text[64];
  int length = snprintf(text, sizeof text, "[Credits]\nCreator='%s'\n", creator);
  if (length < 0 || length >= (int)sizeof text) return false;
  return WriteFileSafely(path, text, (size_t)length);
}

bool CreatePackFiles(const char* displayName, const char* creator) {
  SetPackNames(displayName);
  char path[64];
  mkdir("./levelpacks", 0777);
  PackFilePath(path, sizeof path, nullptr);
  // The usual request: the process umask decides what others may do.
  if (mkdir(path, 0777) != 0) {
    struct stat info;
    bool exists = errno == EEXIST && lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
    sync();
    return exists;
  }
  PackFilePath(path, sizeof path, "colors.txt");
  bool written = WriteFileSafely(path, DefaultThemeText, strlen(DefaultThemeText));
  written = WritePackCredits(creator) && written;
  sync();
  return written;
}

bool DeletePackFiles() {
  if (PackName[0] == '\0') return false;
  char path[64];
  PackFilePath(path, sizeof path, nullptr);
  // Depth first and physical: a link inside the pack (or the pack itself
  // being a link) is removed as a link; what it points to stays.
  bool removed = nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
  sync();
  return removed;
}

// Each level behind the deleted one is copied over the one before it, in
// turn upward, and only then is the last number removed: killed at any
// point, the pack has no gap, at worst one level twice. A copy that fails
// stops the renumbering with every level still there.
LevelDeletion DeletePackLevel(int level) {
  if (level < 1 || level > LevelCount) return LevelNotDeleted;
  for (int n = level; n < LevelCount; n++) {
    if (CopyLevel(n + 1, n)) continue;
    CountLevels();
    return n == level ? LevelNotDeleted : LevelsNotRenumbered;
  }
  char last[LevelPathSize];
  LevelPath(last, sizeof last, LevelCount);
  bool removed = remove(last) == 0;
  sync();
  if (!removed) {
    CountLevels();
    return level == LevelCount ? LevelNotDeleted : LevelsNotRenumbered;
  }
  LevelCount--;
  return LevelDeleted;
}
