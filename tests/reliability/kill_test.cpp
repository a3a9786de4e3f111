// The game killed outright (power pulled, kill -9) in the middle of saving or
// of deleting a level: afterwards every file is one whole version of itself,
// and the pack's levels run from 1 without a gap.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "app/safe_file.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

const int PackLevels = 20;
const int DeletedLevel = 8;

// A level of n walls: every version has a length of its own, so a torn file
// can never pass for a whole one.
std::string Version(int n) {
  std::string bytes;
  for (int i = 0; i < n; i++) bytes += std::string{(char)PartWall, (char)(i % 20), (char)(i / 20)};
  return bytes;
}

std::string LevelFile(const ScratchDir& dir, int n) {
  return dir.ReadFile("levelpacks/Kill/level" + std::to_string(n) + ".lev");
}

void MakePack(const ScratchDir& dir) {
  system("rm -rf levelpacks/Kill");
  dir.MakeDir("levelpacks");
  dir.MakeDir("levelpacks/Kill");
  for (int n = 1; n <= PackLevels; n++) dir.WriteFile("levelpacks/Kill/level" + std::to_string(n) + ".lev", Version(n));
}

void UsePack() {
  ResetGlobalState();
  ScanLevelPacks();
  CountLevels();
}

// Runs the work in a child process and kills it after the delay (if it is
// still running). True when the kill came before the work was done.
bool KillDuring(const std::function<void()>& work, std::chrono::microseconds delay) {
  pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

std::chrono::microseconds TimeOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

// The pack as a delete leaves it at any moment: levels 1-7 as they were,
// then levels 9 up to some k moved down one, then k again and the rest as
// they were (one level twice), or, once done, the 19 without level 8.
::testing::AssertionResult IsAStepOfTheDelete(const std::vector<int>& shown) {
  std::vector<int> done;
  for (int n = 1; n <= PackLevels; n++)
    if (n != DeletedLevel) done.push_back(n);
  if (shown == done) return ::testing::AssertionSuccess();
  for (int k = DeletedLevel; k <= PackLevels; k++) {
    std::vector<int> step;
    for (int n = 1; n < DeletedLevel; n++) step.push_back(n);
    for (int n = DeletedLevel + 1; n <= k; n++) step.push_back(n);
    for (int n = k; n <= PackLevels; n++) step.push_back(n);
    if (shown == step) return ::testing::AssertionSuccess();
  }
  std::string text;
  for (int n : shown) text += std::to_string(n) + " ";
  return ::testing::AssertionFailure() << "the pack shows the levels " << text;
}

}  // namespace

TEST(KilledWhileSaving, EveryFileIsOneWholeVersion) {
  ScratchDir dir(ScratchDir::Empty);
  MakePack(dir);
  UsePack();
  const int versions = 12;
  std::mt19937 random(20);
  int kills = 0, checked = 0;
  for (int attack = 0; attack < 80; attack++) {
    bool killed = KillDuring([&] {
      for (int round = 0;; round++) {
        std::string level = Version(1 + round % versions);
        WriteFileSafely("./levelpacks/Kill/level1.lev", level.data(), level.size());
        UnlockedLevel = 1 + round % PackLevels;
        SaveProgress();
      }
    }, std::chrono::microseconds(random() % 30000));
    kills += killed;
    std::string level = LevelFile(dir, 1);
    bool whole = false;
    for (int v = 1; v <= versions; v++) whole = whole || level == Version(v);
    EXPECT_TRUE(whole) << "attack " << attack << ": level1.lev of " << level.size() << " bytes";
    if (dir.Exists("Kill.dat")) {
      EXPECT_EQ(dir.ReadFile("Kill.dat").size(), 68u) << "attack " << attack;
      LoadProgress();
      EXPECT_GE(UnlockedLevel, 1);
      checked++;
    }
    CountLevels();
    EXPECT_EQ(LevelCount, PackLevels) << "a file in the making is never a level";
    checked += 1 + PackLevels;
  }
  printf("killed while saving: %d kills, %d files checked, none torn\n", kills, checked);
  EXPECT_GT(kills, 40) << "most kills must fall into the saves";
}

TEST(KilledWhileDeleting, NoLevelIsMissingAtAnyPoint) {
  ScratchDir dir(ScratchDir::Empty);
  MakePack(dir);
  UsePack();
  auto deleteLevel = [] {
    UsePack();
    DeletePackLevel(DeletedLevel);
  };
  // The kills spread over the time a delete takes, which follows the load
  // of the machine: a delete that was done before its kill makes the next
  // kill come sooner, one killed lets the next come later.
  std::chrono::microseconds span = TimeOf(deleteLevel);
  ASSERT_EQ(LevelCount, PackLevels - 1);
  std::mt19937 random(8);
  int kills = 0, checked = 0, twice = 0;
  for (int attack = 0; attack < 60; attack++) {
    MakePack(dir);
    bool killed = KillDuring(deleteLevel, std::chrono::microseconds(random() % (span.count() + 1)));
    kills += killed;
    span = killed ? span + span / 8 : span - span / 4;
    UsePack();
    std::vector<int> shown;
    for (int n = 1; n <= LevelCount; n++) {
      std::string level = LevelFile(dir, n);
      int version = (int)level.size() / 3;
      EXPECT_EQ(level, Version(version)) << "attack " << attack << ": level " << n << " is torn";
      shown.push_back(version);
      checked++;
    }
    EXPECT_FALSE(dir.Exists("levelpacks/Kill/level" + std::to_string(LevelCount + 1) + ".lev"))
        << "attack " << attack << ": a level past a gap";
    EXPECT_TRUE(IsAStepOfTheDelete(shown)) << "attack " << attack;
    twice += LevelCount == PackLevels && shown[DeletedLevel - 1] != DeletedLevel;
  }
  printf("killed while deleting level %d of %d: %d kills (%d with one level twice), %d files checked, "
         "no gap\n", DeletedLevel, PackLevels, kills, twice, checked);
  EXPECT_GT(kills, 15) << "the kills must fall into the deletes";
}
