#include "app/level_packs.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "app/globals.h"
#include "app/graphics.h"

static void ReplaceAll(char* name, char from, char to) {
  for (char* c = name; *c; c++)
    if (*c == from) *c = to;
}

void UnderscoresToSpaces(char* name) { ReplaceAll(name, '_', ' '); }
void SpacesToUnderscores(char* name) { ReplaceAll(name, ' ', '_'); }

static void CopyPackName(int index) {
  PackIndex = index;
  snprintf(PackDisplayName, sizeof PackDisplayName, "%s", PackList[index]);
  snprintf(PackName, sizeof PackName, "%s", PackList[index]);
  SpacesToUnderscores(PackName);
}

void ScanLevelPacks() {
  PackIndex = 0;
  PackCount = 0;
  PackName[0] = '\0';
  PackDisplayName[0] = '\0';
  DIR* directory = opendir("./levelpacks");
  if (!directory) return;
  int taken = 0;
  while (struct dirent* entry = readdir(directory)) {
    if (entry->d_name[0] == '.' || taken >= MaxPacks) continue;
    if (strlen(entry->d_name) > PackNameSize - 1) continue;
    char path[512];
    snprintf(path, sizeof path, "./levelpacks/%s", entry->d_name);
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    snprintf(PackList[taken], PackNameSize, "%.20s", entry->d_name);
    UnderscoresToSpaces(PackList[taken]);
    taken++;
  }
  closedir(directory);
  PackCount = taken;
  if (taken > 0) CopyPackName(0);
}

void SelectPack(int index) {
  if (index < 0 || index >= PackCount) return;
  CopyPackName(index);
  LoadGraphics();
}

void PackFilePath(char* buffer, size_t size, const char* file) {
  if (file)
    snprintf(buffer, size, "./levelpacks/%s/%s", PackName, file);
  else
    snprintf(buffer, size, "./levelpacks/%s", PackName);
}

void LevelPath(char* buffer, size_t size, int level) {
  snprintf(buffer, size, "./levelpacks/%s/level%d.lev", PackName, level);
}

static bool LevelExists(int level) {
  char path[64];
  LevelPath(path, sizeof path, level);
  return FileExists(path);
}

// Strides of 25 up, then single steps down: about N/25 + 25 tests for N levels.
void CountLevels() {
  LevelCount = 0;
  int n = 1;
  while (LevelExists(n)) n += 25;
  while (n != 0 && !LevelExists(n)) n--;
  LevelCount = n;
}
