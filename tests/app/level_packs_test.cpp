// Finding the level packs, their two names, and counting their levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/level_packs.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

// A set, so that tests using it do not depend on the order of the list.
std::set<std::string> Listed() {
  std::set<std::string> names;
  for (int i = 0; i < PackCount; i++) names.insert(PackList[i]);
  return names;
}

TEST(PackNames, ConvertInPlace) {
  // 21 bytes hold the longest name, 20 characters and the final zero.
  char name[21] = "My_Pack_2";
  UnderscoresToSpaces(name);
  EXPECT_STREQ(name, "My Pack 2");
  SpacesToUnderscores(name);
  EXPECT_STREQ(name, "My_Pack_2");
}

TEST(ScanLevelPacks, ListsOnlyUsableDirectories) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("levelpacks");
  dir.MakeDir("levelpacks/My_Pack");
  dir.MakeDir("levelpacks/with space");
  dir.MakeDir("levelpacks/twenty_characters_ok");              // 20 characters
  dir.MakeDir("levelpacks/twenty_one_characters");             // 21 characters
  dir.MakeDir("levelpacks/.hidden");
  dir.WriteFile("levelpacks/plain_file", "not a pack");
  ScanLevelPacks();
  EXPECT_EQ(Listed(), (std::set<std::string>{"My Pack", "with space", "twenty characters ok"}));
  EXPECT_EQ(PackIndex, 0);
  EXPECT_STREQ(PackDisplayName, PackList[0]);
  // PackList holds names as shown, with spaces, while PackName holds the folder form with
  // underscores. Turning the first entry back gives what PackName must be: "My Pack" sorts first,
  // so "My_Pack".
  std::string directory = PackList[0];
  for (char& c : directory)
    if (c == ' ') c = '_';
  EXPECT_EQ(std::string(PackName), directory);
}

TEST(ScanLevelPacks, SortsByNameCaseAsideThenByBytes) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("levelpacks");
  // Sorting goes by the name as shown: "_first" becomes " first", and a space comes before the
  // digits. "10" stands before "9" because characters are compared, not numbers. "A pack" and "a
  // pack" are equal with case aside, so their bytes decide, and 'A' (65) comes before 'a' (97).
  for (const char* name : {"b", "A_pack", "a_pack", "B", "_first", "10", "9", "a"})
    dir.MakeDir(std::string("levelpacks/") + name);
  ScanLevelPacks();
  std::vector<std::string> listed(PackList, PackList + PackCount);
  EXPECT_EQ(listed, (std::vector<std::string>{" first", "10", "9", "a", "A pack", "a pack", "B", "b"}));
  EXPECT_STREQ(PackName, "_first");
}

// Names from a card written elsewhere: a newline or any other control
// character would break the menu line it is shown on, so such a folder is
// not listed; other bytes are.
TEST(ScanLevelPacks, SkipsNamesWithControlCharacters) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("levelpacks");
  for (const char* name : {"Two\nLines", "Tab\there", "Bell\a", "\x1b[2J", "Del\x7f", "\rBack"})
    dir.MakeDir(std::string("levelpacks/") + name);
  // Byte 0xE9 is negative where char is signed, so a plain comparison with 32 would take it for a
  // control character and drop the pack.
  dir.MakeDir("levelpacks/Caf\xe9_Pack");
  ScanLevelPacks();
  EXPECT_EQ(Listed(), (std::set<std::string>{"Caf\xe9 Pack"}));
}

TEST(ScanLevelPacks, TakesTwoHundredAtMost) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("levelpacks");
  // One folder more than the list takes.
  for (int i = 0; i < 201; i++) dir.MakeDir("levelpacks/pack" + std::to_string(i));
  ScanLevelPacks();
  EXPECT_EQ(PackCount, 200);
}

TEST(ScanLevelPacks, NoPacksOrNoDirectoryLeavesEmptyNames) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  // A name left from an earlier pack must be cleared by the scan, first with no levelpacks folder
  // at all and then with an empty one.
  snprintf(PackName, sizeof PackName, "stale");
  ScanLevelPacks();
  EXPECT_EQ(PackCount, 0);
  EXPECT_STREQ(PackName, "");
  dir.MakeDir("levelpacks");
  ScanLevelPacks();
  EXPECT_EQ(PackCount, 0);
  EXPECT_STREQ(PackDisplayName, "");
}

TEST(CountLevels, WalksUpInStridesAndBackDown) {
  struct Case {
    std::vector<std::pair<int, int>> ranges;
    int expected;
  };
  // Levels 1 to 20 and 30 to 40 give 20: the stride from level 1 lands on the absent 26, the count
  // goes back down to the last level before it, and the files from 30 on are not reached.
  const Case cases[] = {
      {{{1, 60}}, 60}, {{{1, 25}}, 25}, {{{1, 26}}, 26}, {{{1, 1}}, 1},
      {{}, 0},         {{{2, 9}}, 0},   // no level 1
      {{{1, 20}, {30, 40}}, 20},        // level 26 is missing
  };
  for (const Case& c : cases) {
    ResetGlobalState();
    // A new folder for each row, or the level files of the row before would be counted too.
    ScratchDir dir(ScratchDir::Empty);
    dir.MakeDir("levelpacks");
    dir.MakeDir("levelpacks/P");
    snprintf(PackName, sizeof PackName, "P");
    for (auto range : c.ranges)
      for (int n = range.first; n <= range.second; n++)
        dir.WriteFile("levelpacks/P/level" + std::to_string(n) + ".lev", "");
    // The level files are empty: counting depends on their being there, not on what they hold.
    CountLevels();
    EXPECT_EQ(LevelCount, c.expected);
  }
}

TEST(LevelPath, HoldsTheLongestNameAndNumber) {
  snprintf(PackName, sizeof PackName, "%s", "abcdefghijklmnopqrst");
  // The longest path has 13 + 20 + 6 + 10 + 4 = 53 characters, 54 bytes with the final zero, so 64
  // are enough.
  char path[64];
  LevelPath(path, sizeof path, 2147483647);
  EXPECT_STREQ(path, "./levelpacks/abcdefghijklmnopqrst/level2147483647.lev");
}

}  // namespace
