// The progress file: round trips, tampering, and the table behind it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/globals.h"
#include "app/progress.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

// The tests talk to SaveProgress and LoadProgress through the globals PackName, LevelCount and
// UnlockedLevel, so the fixture resets them and sets up a pack of 50 levels before each test. The
// scratch folder is a member and therefore exists before SetUp runs. A file that is not accepted
// shows up as level 1.
class ProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    snprintf(PackName, sizeof PackName, "My_Pack");
    LevelCount = 50;
  }
  int SaveAndLoad(int level) {
    UnlockedLevel = level;
    EXPECT_TRUE(SaveProgress());
    // No pack has a level -99, so a load that leaves UnlockedLevel alone cannot pass for a round
    // trip.
    UnlockedLevel = -99;
    LoadProgress();
    return UnlockedLevel;
  }
  ScratchDir dir{ScratchDir::Empty};
};

// Offsets 0 to 1000 give 1001 overlapping runs, the last ending at byte 1003; two equal runs would
// leave the set smaller.
TEST(ProgressTable, EveryRunOfFourBytesIsItsOwn) {
  std::set<std::string> runs;
  for (int p = 0; p <= 1000; p++) runs.insert(std::string((const char*)ProgressTable + p, 4));
  EXPECT_EQ(runs.size(), 1001u);
}

TEST_F(ProgressTest, RoundTripsEveryLevelOfThePack) {
  for (int level = 1; level <= LevelCount; level++) EXPECT_EQ(SaveAndLoad(level), level);
  EXPECT_EQ(dir.ReadFile("My_Pack.dat").size(), 68u);
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}

TEST_F(ProgressTest, TwoSavesDifferButLoadTheSame) {
  EXPECT_EQ(SaveAndLoad(7), 7);
  std::string first = dir.ReadFile("My_Pack.dat");
  EXPECT_EQ(SaveAndLoad(7), 7);
  EXPECT_NE(dir.ReadFile("My_Pack.dat"), first);
}

TEST_F(ProgressTest, ALevelBeyondThePackGivesOne) {
  ASSERT_EQ(SaveAndLoad(7), 7);
  // Level 7 is still intact in the file, but the pack now ends at 5: the load falls back to 1
  // instead of clamping to 5.
  LevelCount = 5;
  LoadProgress();
  EXPECT_EQ(UnlockedLevel, 1);
}

TEST_F(ProgressTest, AnyChangedByteOrShortFileGivesOne) {
  ASSERT_EQ(SaveAndLoad(9), 9);
  const std::string saved = dir.ReadFile("My_Pack.dat");
  for (size_t i = 0; i < saved.size(); i++) {
    std::string altered = saved;
    altered[i] = (char)(altered[i] ^ 0x10);
    dir.WriteFile("My_Pack.dat", altered);
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, 1) << "byte " << i;
  }
  for (size_t length : {0u, 1u, 64u, 67u}) {
    dir.WriteFile("My_Pack.dat", saved.substr(0, length));
    LoadProgress();
    EXPECT_EQ(UnlockedLevel, 1) << length << " bytes";
  }
  dir.WriteFile("My_Pack.dat", saved + "extra");  // the first 68 bytes are what counts
  LoadProgress();
  EXPECT_EQ(UnlockedLevel, 9);
}

TEST_F(ProgressTest, MissingFileGivesOne) {
  UnlockedLevel = 5;
  LoadProgress();
  EXPECT_EQ(UnlockedLevel, 1);
}

TEST_F(ProgressTest, ProgressDoesNotCarryOverToAnotherPackName) {
  ASSERT_EQ(SaveAndLoad(12), 12);
  std::string saved = dir.ReadFile("My_Pack.dat");
  dir.WriteFile("Other_Pack.dat", saved);
  snprintf(PackName, sizeof PackName, "Other_Pack");
  LoadProgress();
  EXPECT_NE(UnlockedLevel, 12);
}

TEST_F(ProgressTest, LevelsPastTheTableAreStoredAsItsLastLevel) {
  // A pack this long keeps its own limit out of play, so 1500 comes back as 1001 because of the
  // table alone.
  LevelCount = 5000;
  EXPECT_EQ(SaveAndLoad(1001), 1001);
  EXPECT_EQ(SaveAndLoad(1500), 1001);
  EXPECT_EQ(SaveAndLoad(0), 1);
}

TEST_F(ProgressTest, RandomFilesNeverUnlockBeyondThePack) {
  srand(3);
  LevelCount = 10;
  for (int round = 0; round < 500; round++) {
    std::string bytes;
    // Every third round has the full 68 bytes, so the content is judged and not just the length;
    // the others draw 0 to 139 bytes.
    int length = round % 3 == 0 ? 68 : rand() % 140;
    for (int i = 0; i < length; i++) bytes += (char)(rand() % 256);
    dir.WriteFile("My_Pack.dat", bytes);
    LoadProgress();
    EXPECT_GE(UnlockedLevel, 1);
    EXPECT_LE(UnlockedLevel, LevelCount);
  }
}

TEST_F(ProgressTest, NoPackNoFile) {
  PackName[0] = '\0';
  UnlockedLevel = 3;
  EXPECT_FALSE(SaveProgress());
  LoadProgress();
  EXPECT_EQ(UnlockedLevel, 1);
}

}  // namespace
