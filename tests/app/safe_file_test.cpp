// A write that fails half way never destroys the file it replaces, and a
// write never goes through a link planted beside the file or at it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/safe_file.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

bool IsPlainFile(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

TEST(WriteFileSafely, ReplacesTheFileWhole) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("data.bin", "old contents");
  ASSERT_TRUE(WriteFileSafely("./data.bin", "new", 3));
  EXPECT_EQ(dir.ReadFile("data.bin"), "new");
  ASSERT_TRUE(WriteFileSafely("./empty.bin", "", 0));
  EXPECT_TRUE(dir.Exists("empty.bin"));
  ASSERT_TRUE(WriteFileSafely("bare.bin", "x", 1));  // a name without a folder
  EXPECT_EQ(dir.ReadFile("bare.bin"), "x");
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}

TEST(WriteFileSafely, AFullCardKeepsTheOldFile) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("level1.lev", "old level");
  std::string big(10000, 'x');
  bool written;
  {
    FileSizeLimit card(4);
    written = WriteFileSafely("./level1.lev", big.data(), big.size());
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.ReadFile("level1.lev"), "old level");
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}

TEST(WriteFileSafely, AnUnwritablePlaceFailsCleanly) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("plain", "x");
  EXPECT_FALSE(WriteFileSafely("./plain/inside.lev", "abc", 3));  // parent is a file
  dir.MakeDir("a_directory");
  EXPECT_FALSE(WriteFileSafely("./a_directory", "abc", 3));  // target is a directory
  EXPECT_TRUE(UnfinishedWrites(".").empty());
  std::string longPath = "./" + std::string(5000, 'n');
  EXPECT_FALSE(WriteFileSafely(longPath.c_str(), "abc", 3));
  EXPECT_FALSE(WriteFileSafely("./folder/", "abc", 3));  // no name at all
}

// A pack copied from elsewhere may carry links at any name beside its files.
TEST(WriteFileSafely, LinksBesideOrAtTheTargetAreReplacedNeverWrittenThrough) {
  ScratchDir dir(ScratchDir::Empty);
  dir.MakeDir("pack");
  dir.WriteFile("outside", "not the game's");
  const std::string outside = dir.Path() + "/outside";
  for (const char* planted : {"pack/level1.lev.new", "pack/level1.lev.tmp", "pack/.level1.lev"})
    ASSERT_EQ(symlink(outside.c_str(), (dir.Path() + "/" + planted).c_str()), 0) << planted;
  ASSERT_EQ(symlink(outside.c_str(), (dir.Path() + "/pack/level2.lev").c_str()), 0);

  ASSERT_TRUE(WriteFileSafely("./pack/level1.lev", "one", 3));
  ASSERT_TRUE(WriteFileSafely("./pack/level2.lev", "two", 3));
  EXPECT_EQ(dir.ReadFile("outside"), "not the game's");
  EXPECT_TRUE(IsPlainFile(dir.Path() + "/pack/level1.lev"));
  EXPECT_TRUE(IsPlainFile(dir.Path() + "/pack/level2.lev")) << "the link itself is replaced";
  EXPECT_EQ(dir.ReadFile("pack/level1.lev"), "one");
  EXPECT_EQ(dir.ReadFile("pack/level2.lev"), "two");
  EXPECT_TRUE(UnfinishedWrites("pack").empty());
}

// Every write makes a file of its own: ten in a row never meet one another's.
TEST(WriteFileSafely, EachWriteMakesAFileOfItsOwn) {
  ScratchDir dir(ScratchDir::Empty);
  for (int i = 0; i < 10; i++) {
    std::string text = "version " + std::to_string(i);
    ASSERT_TRUE(WriteFileSafely("./same.dat", text.data(), text.size()));
    EXPECT_EQ(dir.ReadFile("same.dat"), text);
  }
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}
