// Hours of play in a few minutes: seeded random presses and releases through
// every screen of the whole program, with the level map and the files checked
// after every frame and at the end.
#include <dirent.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/startup.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

const int RandomFrames = 200000;

bool IsAState(int state) {
  switch (state) {
    case StateTitle: case StateCredits: case StateQuit: case StateGame:
    case StateStageSelect: case StateEditor: case StateEditorMenu: return true;
    default: return false;
  }
}

// The level map as the rules keep it: at most 900 parts, in depth order, all its own.
void CheckWorldMap(int frame) {
  ASSERT_LE(WorldMap.count, MaxParts) << "frame " << frame;
  for (int i = 0; i < WorldMap.count; i++) {
    ASSERT_EQ(WorldMap.parts[i]->map, &WorldMap) << "frame " << frame;
    if (i > 0) {
      ASSERT_LE(WorldMap.parts[i - 1]->depth, WorldMap.parts[i]->depth) << "frame " << frame;
    }
  }
}

// Modification times of everything below a directory, links followed.
std::map<std::string, long> Snapshot(const std::string& root) {
  static std::map<std::string, long>* into;
  std::map<std::string, long> times;
  into = &times;
  nftw(root.c_str(), [](const char* path, const struct stat* info, int, struct FTW*) {
    (*into)[path] = (long)info->st_mtime;
    return 0;
  }, 16, 0);
  return times;
}

// Every level file a whole number of records, no half-written file left over.
void CheckPackFiles(const std::string& packs) {
  DIR* directory = opendir(packs.c_str());
  if (!directory) return;
  while (struct dirent* pack = readdir(directory)) {
    if (pack->d_name[0] == '.') continue;
    std::string path = packs + "/" + pack->d_name;
    DIR* inside = opendir(path.c_str());
    if (!inside) continue;
    while (struct dirent* file = readdir(inside)) {
      std::string name = file->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lev") == 0) {
        EXPECT_EQ(ReadBytes(path + "/" + name).size() % 3, 0u) << path << "/" << name;
      }
    }
    closedir(inside);
    EXPECT_TRUE(UnfinishedWrites(path).empty()) << path;
  }
  closedir(directory);
}

TEST(RandomInput, TwoHundredThousandFramesThroughEveryScreen) {
  // The game runs in work/ inside the scratch directory: nothing may appear beside it.
  ScratchDir outer(ScratchDir::Empty);
  outer.MakeDir("work");
  ASSERT_EQ(chdir("work"), 0);
  for (const char* name : {"font.ttf", "font1.ttf", "graphics", "sound", "music"})
    ASSERT_EQ(symlink((std::string(PUSHWRIGHT_GAMEDIR) + "/" + name).c_str(), name), 0);
  ASSERT_EQ(system(("cp -r '" + std::string(PUSHWRIGHT_GAMEDIR) + "/levelpacks' .").c_str()), 0);
  const std::map<std::string, long> gamedirBefore = Snapshot(PUSHWRIGHT_GAMEDIR);

  const char* seedText = getenv("PUSHWRIGHT_RANDOM_SEED");
  unsigned seed = seedText ? (unsigned)strtoul(seedText, nullptr, 10) : 20261220u;
  printf("random input: seed %u\n", seed);
  std::mt19937 random(seed);
  ASSERT_TRUE(StartHeadless(true));

  // Buttons weighted so that every screen is reached and left again.
  const unsigned buttons[] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight, ButtonUp, ButtonDown,
                              ButtonLeft, ButtonRight, ButtonA, ButtonA, ButtonA, ButtonX,
                              ButtonY, ButtonB, ButtonStart, ButtonSelect, ButtonL, ButtonR};
  bool held[ButtonSlots] = {};
  int frames = 0;
  std::map<int, int> framesIn;
  bool ending = false;
  FrameRunner runner(Script(), RandomFrames + 20000);
  runner.OnFrame([&](int frame) {
    frames = frame + 1;
    CheckWorldMap(frame);
    ASSERT_TRUE(IsAState(AppState)) << "frame " << frame << ": " << AppState;
    framesIn[AppState]++;
    SDL_Event event = {};
    if (frame >= RandomFrames) {
      // The end: let go of everything, cancel what asks, and ask to quit.
      ending = true;
      for (unsigned b = 0; b < ButtonSlots; b++)
        if (held[b]) {
          event.type = SDL_KEYUP;
          event.key.keysym.sym = (SDLKey)ButtonMap->GetKey(b);
          SDL_PushEvent(&event);
          held[b] = false;
        }
      event.type = frame % 2 ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.sym = (SDLKey)ButtonMap->GetKey(ButtonX);
      SDL_PushEvent(&event);
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
      return;
    }
    if (random() % 4 != 0) return;
    unsigned button = buttons[random() % (sizeof buttons / sizeof buttons[0])];
    held[button] = !held[button];
    event.type = held[button] ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = (SDLKey)ButtonMap->GetKey(button);
    SDL_PushEvent(&event);
  });
  // Leaving through a menu's quit entry is the player starting the game again.
  runner.Run([&] {
    while (!ending) {
      AppState = StateTitle;
      DispatchLoop();
    }
  });
  ShutDownHeadless();
  printf("random input: %d frames; title %d, credits %d, stage select %d, game %d, editor menu %d, editor %d\n",
         frames, framesIn[StateTitle], framesIn[StateCredits], framesIn[StateStageSelect],
         framesIn[StateGame], framesIn[StateEditorMenu], framesIn[StateEditor]);
  EXPECT_GE(frames, RandomFrames);
  for (int state : {StateTitle, StateCredits, StateStageSelect, StateGame, StateEditorMenu, StateEditor})
    EXPECT_GT(framesIn[state], 0) << "state " << state << " was never reached";

  CheckPackFiles("levelpacks");
  EXPECT_EQ(chdir(".."), 0);
  DIR* beside = opendir(".");
  int entries = 0;
  while (struct dirent* entry = readdir(beside)) {
    if (entry->d_name[0] == '.') continue;
    entries++;
    EXPECT_STREQ(entry->d_name, "work");
  }
  closedir(beside);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(Snapshot(PUSHWRIGHT_GAMEDIR), gamedirBefore) << "the game wrote into its shared files";
}

}  // namespace
