/*
 * Checks the creator's name in a pack's credits.dat, both read from files written by hand and
 * written by the game and read back. PackName selects the folder for reading and writing, so each
 * test makes that folder and sets the name first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "app/level_packs.h"
#include "tests/harness/harness.h"

using namespace harness;

TEST(PackCredits, ReadsTheCreatorBoundedToTwentyCharacters) {
  struct Case {
    std::string file;  // "-": no file
    bool found;
    const char* creator;
  };
  const Case cases[] = {
      {"[Credits]\nCreator='Ziv'\n", true, "Ziv"},
      {"[Credits]\nCreator='Dov Ida'", true, "Dov Ida"},
      {"[Credits]\n\n  Creator='Spaced Out'\n", true, "Spaced Out"},
      {"[Credits]\nCreator='abcdefghijklmnopqrstuvwxyz'\n", true, "abcdefghijklmnopqrst"},
      {"[Credits]\nCreator=''\n", false, ""},
      {"[Credits]\nAuthor='Nobody'\n", false, ""},
      {"", false, ""},
      {"\x01\x02\xff garbage", false, ""},
      {std::string("[Credits]\nCreator='\0\0Ziv'\n", 26), false, ""},
      {"-", false, ""},
  };
  for (const Case& c : cases) {
    ResetGlobalState();
    ScratchDir dir(ScratchDir::Empty);
    dir.MakeDir("levelpacks");
    dir.MakeDir("levelpacks/P");
    snprintf(PackName, sizeof PackName, "P");
    if (c.file != "-") dir.WriteFile("levelpacks/P/credits.dat", c.file);
    // Eight spare bytes filled with 'X' show where writing stopped: 26 letters must be cut to 20
    // and a final zero, leaving index 21 untouched. The fill also proves that a failed read still
    // stores an empty string.
    char creator[CreatorNameSize + 8];
    memset(creator, 'X', sizeof creator);
    EXPECT_EQ(ReadPackCreator(creator), c.found) << c.file;
    EXPECT_STREQ(creator, c.creator);
    EXPECT_EQ(creator[CreatorNameSize], 'X');  // nothing written past the 21 bytes
  }
}

TEST(PackCredits, WritesTheCreditsFile) {
  ResetGlobalState();
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("levelpacks");
  dir.MakeDir("levelpacks/new_pack");
  snprintf(PackName, sizeof PackName, "new_pack");
  ASSERT_TRUE(WritePackCredits("ada lovelace"));
  EXPECT_EQ(dir.ReadFile("levelpacks/new_pack/credits.dat"), "[Credits]\nCreator='ada lovelace'\n");
  // Exactly the size the reader needs, with no spare bytes this time.
  char creator[CreatorNameSize];
  EXPECT_TRUE(ReadPackCreator(creator));
  EXPECT_STREQ(creator, "ada lovelace");
}
