// Level packs: finding them, their two names, counting their levels.
#ifndef PUSHWRIGHT_APP_LEVEL_PACKS_H
#define PUSHWRIGHT_APP_LEVEL_PACKS_H

#include <cstddef>

void UnderscoresToSpaces(char* name);
void SpacesToUnderscores(char* name);
// Rebuilds PackList from ./levelpacks and selects its first entry (no graphics reload).
void ScanLevelPacks();
// Makes entry i of PackList the selected pack and reloads its graphics.
void SelectPack(int index);
// Sets LevelCount for the selected pack.
void CountLevels();
// "./levelpacks/<PackName>/<file>" into buffer; the pack's directory itself
// for a null file.
void PackFilePath(char* buffer, size_t size, const char* file);
// "./levelpacks/<PackName>/level<n>.lev" into buffer.
void LevelPath(char* buffer, size_t size, int level);

#endif
