// A write that fails half way never destroys the file it replaces.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "app/safe_file.h"
#include "tests/harness/harness.h"

using namespace harness;

TEST(WriteFileSafely, ReplacesTheFileWhole) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("data.bin", "old contents");
  ASSERT_TRUE(WriteFileSafely("./data.bin", "new", 3));
  EXPECT_EQ(dir.ReadFile("data.bin"), "new");
  ASSERT_TRUE(WriteFileSafely("./empty.bin", "", 0));
  EXPECT_TRUE(dir.Exists("empty.bin"));
  EXPECT_FALSE(dir.Exists("data.bin.new"));
}

TEST(WriteFileSafely, AFullCardKeepsTheOldFile) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("level1.lev", "old level");
  // A file size limit stands in for a memory card that fills up mid-write.
  struct rlimit previous;
  getrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string big(10000, 'x');
  bool written = WriteFileSafely("./level1.lev", big.data(), big.size());
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.ReadFile("level1.lev"), "old level");
  EXPECT_FALSE(dir.Exists("level1.lev.new"));
}

TEST(WriteFileSafely, AnUnwritablePlaceFailsCleanly) {
  ScratchDir dir(ScratchDir::Empty);
  dir.WriteFile("plain", "x");
  EXPECT_FALSE(WriteFileSafely("./plain/inside.lev", "abc", 3));  // parent is a file
  dir.MakeDir("a_directory");
  EXPECT_FALSE(WriteFileSafely("./a_directory", "abc", 3));  // target is a directory
  EXPECT_FALSE(dir.Exists("a_directory.new"));
  std::string longPath = "./" + std::string(5000, 'n');
  EXPECT_FALSE(WriteFileSafely(longPath.c_str(), "abc", 3));
}
