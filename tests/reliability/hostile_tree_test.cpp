// A memory card filled by someone else: under levelpacks/ a random tree of
// files, links, pipes, devices and directories, at every name the game and
// the level tool read or write. The pack scan, the stage select, the saves
// and the tool's check, export and solve go through all of it without ever
// waiting, and nothing outside the game folder changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/progress.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "tests/harness/harness.h"
#include "tools/levels/check.h"
#include "tools/levels/export.h"
#include "tools/levels/solve_command.h"

using namespace harness;

namespace {

const int Rounds = 6;

enum EntryKind {
  EntryLevel, EntryRandomBytes, EntryEmpty, EntrySparse, EntryPipe, EntryLinkToZero, EntryLinkToPipe,
  EntryDangling, EntryLoop, EntryLinkOutside, EntryDirectory, EntryLinkToDirectory, EntryKinds
};

// What the game may never touch: a file and a folder beside the game folder.
const char Victim[] = "../outside/victim.txt";
const char VictimText[] = "somebody else's file";

class CHostileTree {
 public:
  explicit CHostileTree(unsigned seed) : random(seed) {}

  void Plant(const std::string& path, int kind) {
    planted++;
    switch (kind) {
      case EntryLevel: Write(path, SmallLevel()); break;
      case EntryRandomBytes: Write(path, RandomBytes(random() % 3000)); break;
      case EntryEmpty: Write(path, ""); break;
      case EntrySparse:
        Write(path, SmallLevel());
        truncate(path.c_str(), 1L << 30);
        break;
      case EntryPipe: mkfifo(path.c_str(), 0644); break;
      case EntryLinkToZero: symlink("/dev/zero", path.c_str()); break;
      case EntryLinkToPipe:
        mkfifo((path + ".fifo").c_str(), 0644);
        symlink((BaseName(path) + ".fifo").c_str(), path.c_str());
        break;
      case EntryDangling: symlink("no/such/file", path.c_str()); break;
      case EntryLoop: symlink(BaseName(path).c_str(), path.c_str()); break;
      case EntryLinkOutside: symlink(VictimPath().c_str(), path.c_str()); break;
      case EntryDirectory: mkdir(path.c_str(), 0755); break;
      case EntryLinkToDirectory: symlink(OutsideFolder().c_str(), path.c_str()); break;
    }
  }
  // Mostly plain levels, so that packs have levels to show around the odd ones.
  int LevelKind() { return random() % 3 == 0 ? (int)(random() % EntryKinds) : EntryLevel; }
  int AnyKind() { return (int)(random() % EntryKinds); }
  unsigned Next(unsigned bound) { return random() % bound; }

  int planted = 0;

 private:
  static std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
  static std::string OutsideFolder() {
    char here[4096];
    return std::string(getcwd(here, sizeof here)) + "/../outside";
  }
  static std::string VictimPath() { return OutsideFolder() + "/victim.txt"; }
  static void Write(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
  std::string SmallLevel() {
    std::string bytes = {6, 1, 1, 6, 2, 1, 6, 3, 1, 4, 3, 1, 2, 2, 1, 1, 1, 1};
    for (int x = 0; x <= 4; x++) bytes += std::string{3, (char)x, 0} + std::string{3, (char)x, 2};
    bytes += std::string{3, 0, 1} + std::string{3, 4, 1};
    return bytes;
  }
  std::string RandomBytes(size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = (char)random();
    return bytes;
  }
  std::mt19937 random;
};

const char* const PackFiles[] = {"colors.txt", "credits.dat", "floor.png", "wall.png", "box.png",
                                 "spot.png", "player.png", "empty.png", "background.png", "titlescreen.png"};

// Packs with every file the game reads planted in some odd way, odd pack
// names and folders that are no folders.
void PlantTree(CHostileTree& tree, int round) {
  mkdir("levelpacks", 0755);
  for (int p = 0; p < 4; p++) {
    std::string name = "Pack_" + std::to_string(round) + "_" + std::to_string(p);
    std::string pack = "levelpacks/" + name;
    mkdir(pack.c_str(), 0755);
    int levels = 1 + (int)tree.Next(12);
    for (int n = 1; n <= levels; n++) tree.Plant(pack + "/level" + std::to_string(n) + ".lev", tree.LevelKind());
    tree.Plant(pack + "/level" + std::to_string(levels + 2) + ".lev", tree.AnyKind());  // past a gap
    for (const char* file : PackFiles) tree.Plant(pack + "/" + file, tree.AnyKind());
    tree.Plant("./" + name + ".dat", tree.AnyKind());  // the progress file
  }
  const int folderKinds[] = {EntryPipe, EntryLinkToDirectory, EntryDangling, EntryLoop, EntryLinkToZero};
  for (int kind : folderKinds) tree.Plant("levelpacks/Odd_" + std::to_string(kind), kind);
  for (const char* odd : {"New\nLine", "Esc\x1b[2J", "Tab\there"}) {
    std::string pack = std::string("levelpacks/") + odd + std::to_string(round);
    mkdir(pack.c_str(), 0755);
    tree.Plant(pack + "/level1.lev", EntryLevel);
  }
}

// Every level of the selected pack previewed one after another, then back.
int WalkTheStageSelect() {
  EditorMode = false;
  UnlockedLevel = LevelCount > 0 ? LevelCount : 1;
  SelectedLevel = 1;
  AppState = StateStageSelect;
  Script script;
  int frame = 2;
  const int gap = MenuRepeatDelay + 2;
  for (int n = 1; n < LevelCount + 1; n++, frame += gap) script.Tap(frame, ButtonRight);
  script.Tap(frame, ButtonL).Tap(frame + gap, ButtonSelect);
  FrameRunner runner(script, frame + 200);
  runner.Run(StageSelectScreen);
  EXPECT_EQ(AppState, StateTitle);
  return LevelCount;
}

struct CToolOutput {
  CToolOutput() : stream(open_memstream(&buffer, &size)) {}
  ~CToolOutput() {
    fclose(stream);
    free(buffer);
  }
  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream;
};

}  // namespace

TEST(HostileTree, NothingWaitsAndNothingOutsideChanges) {
  ScratchDir outer(ScratchDir::Empty);
  outer.MakeDir("outside");
  outer.WriteFile("outside/victim.txt", VictimText);
  outer.MakeDir("game");
  ASSERT_EQ(chdir("game"), 0);
  for (const char* name : {"font.ttf", "font1.ttf", "graphics", "sound", "music"})
    ASSERT_EQ(symlink((std::string(PUSHWRIGHT_GAMEDIR) + "/" + name).c_str(), name), 0);
  ASSERT_TRUE(StartHeadless(true));
  Watchdog watchdog(60);  // a read that waits fails the test instead of hanging CI

  int planted = 0, packsShown = 0, levelsShown = 0, saves = 0, toolRuns = 0;
  for (int round = 0; round < Rounds; round++) {
    CHostileTree tree(1000 + round);
    PlantTree(tree, round);
    planted += tree.planted;

    ScanLevelPacks();
    for (int i = 0; i < PackCount; i++) {
      for (const char* c = PackList[i]; *c; c++) ASSERT_GE((unsigned char)*c, 0x20) << "round " << round;
      SelectPack(i);
      LoadGraphics();
      CountLevels();
      LoadProgress();
      char creator[CreatorNameSize];
      ReadPackCreator(creator);
      levelsShown += WalkTheStageSelect();
      packsShown++;
      // The saves the game makes: progress, and a new level after the last.
      UnlockedLevel = 2;
      SaveProgress();
      char path[LevelPathSize];
      LevelPath(path, sizeof path, LevelCount + 1);
      WorldMap.Save(path);
      saves += 2;
    }

    CSolverLimits hurried;
    hurried.seconds = 0.05;
    hurried.memoryBytes = 64 << 20;
    std::set<std::string> names;
    for (int p = 0; p < 4; p++) names.insert("levelpacks/Pack_" + std::to_string(round) + "_" + std::to_string(p));
    for (int kind : {EntryPipe, EntryLinkToDirectory, EntryLoop}) names.insert("levelpacks/Odd_" + std::to_string(kind));
    for (const std::string& pack : names) {
      CToolOutput out, err;
      CheckPack(pack.c_str(), hurried, out.stream, err.stream);
      ExportLevels(pack.c_str(), 0, out.stream, err.stream);
      SolveLevels(pack.c_str(), 1, hurried, out.stream, err.stream);
      toolRuns += 3;
    }
  }
  ShutDownHeadless();

  EXPECT_EQ(ReadBytes(Victim), VictimText);
  struct stat info;
  ASSERT_EQ(lstat(Victim, &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_GT(levelsShown, 0);
  printf("hostile tree: %d entries planted in %d rounds; %d packs shown with %d levels, %d saves, "
         "%d tool runs; nothing waited, nothing outside changed\n",
         planted, Rounds, packsShown, levelsShown, saves, toolRuns);
  EXPECT_EQ(chdir(".."), 0);
}
