// Level packs, the one place that knows them: their two names, which one is
// selected, the paths of their files, counting their levels, their credits,
// making and deleting packs, and deleting a level so that the numbers stay
// without gaps.
// The game and the level tools share the paths and the counting rule.
#ifndef PUSHWRIGHT_APP_LEVEL_PACKS_H
#define PUSHWRIGHT_APP_LEVEL_PACKS_H

#include <cstddef>
#include <string>

// "./levelpacks/" + a 20-character pack name + "/level" + any int + ".lev".
const int LevelPathSize = 13 + 20 + 6 + 11 + 4 + 1;

void UnderscoresToSpaces(char* name);
void SpacesToUnderscores(char* name);

// Why the pack list leaves out a folder of that name, in words; null when it
// lists it.
const char* WhyPackNameUnlisted(const char* name);
// Rebuilds PackList from ./levelpacks (the first 200 packs the directory
// lists, then sorted by name, case aside) and selects its first entry.
void ScanLevelPacks();
// Makes entry i of PackList the selected pack. The pack's images and theme
// are the caller's to load (LoadGraphics).
void SelectPack(int index);
// Selects the last entry of PackList shown under the name; false, with the
// selection unchanged, when there is none.
bool SelectPackNamed(const char* displayName);

// "./levelpacks/<PackName>/<file>" into buffer; the pack's directory itself
// for a null file.
void PackFilePath(char* buffer, size_t size, const char* file);
// "./levelpacks/<PackName>/level<n>.lev" into buffer.
void LevelPath(char* buffer, size_t size, int level);
// "./<PackName>.dat", the selected pack's progress, beside the packs.
void ProgressPath(char* buffer, size_t size);

// Whether a plain file (or a link to one) is there to be read: a pipe, a
// device or a directory is not.
bool FileExists(const char* path);
// "<packDir>/level<n>.lev", for any directory holding level files.
std::string PackLevelPath(const std::string& packDir, int level);
// How many levels the game offers from the directory: it strides up by 25
// while level files exist, then steps down to the last one there, so levels
// 1-30 and 51 count 51, and a pack without level1.lev counts 0.
int CountPackLevels(const std::string& packDir);
// Sets LevelCount for the selected pack.
void CountLevels();

const int CreatorNameSize = 21;

// Reads the selected pack's creator from its credits file ("[Credits]" and
// "Creator='name'") into creator (21 bytes). False when the file is missing
// or holds no creator line with a name; a longer name is cut to its first 20
// characters.
bool ReadPackCreator(char* creator);
// Writes the credits file of the selected pack.
bool WritePackCredits(const char* creator);
// Writes a credits file at path, for any pack directory; the name must fit
// 20 characters.
bool WriteCreditsFile(const char* path, const char* creator);

// Makes the directory of a new pack under the name (which becomes the
// selected pack's name until the packs are scanned again) with the default
// theme and a credits file naming the creator. A directory that exists
// already keeps its files (its theme and credits are somebody's work). False
// when it could not be made.
bool CreatePackFiles(const char* displayName, const char* creator);
// Removes the directory of the selected pack with everything below it. Links
// are removed, never followed; the progress file beside the packs stays.
// False when something could not be removed.
bool DeletePackFiles();

enum LevelDeletion {
  LevelDeleted,          // LevelCount is one less
  LevelNotDeleted,       // nothing changed
  LevelsNotRenumbered    // a level behind it could not move down: every level is still there, one of
                         // them twice; LevelCount counted again
};
// Deletes level n of the selected pack and moves the levels behind it one
// number down, so that a crash at any point leaves no gap.
LevelDeletion DeletePackLevel(int level);

#endif
