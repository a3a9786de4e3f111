// Loading the music folder, and the track switching of the game.
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "app/sound.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

// Opens the mixer on the dummy audio driver, so loading can run without a sound card. The music is
// freed before the mixer closes, and the mixer closes before SDL quits.
class MusicTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16, 2, 1024), 0);
    dir.MakeDir("music");
  }
  void TearDown() override {
    FreeMusic();
    Mix_CloseAudio();
    SDL_Quit();
  }
  // Files the mixer cannot play still take their slot, empty.
  void AddFiles(int count) {
    for (int i = 0; i < count; i++) dir.WriteFile("music/track" + std::to_string(i) + ".mod", "not music");
  }
  ScratchDir dir{ScratchDir::Empty};
};

// Slot 0 belongs to the title music, so 25 of the 30 files are taken and the count is 26.
TEST_F(MusicTest, TakesTwentyFiveTracksBesidesTheTitle) {
  AddFiles(30);
  LoadMusic();
  EXPECT_EQ(MusicCount, 26);
}

// Two tracks and the title slot make 3; title.mod must not take a second slot among the game
// tracks.
TEST_F(MusicTest, SkipsTheTitleDirectoriesAndDotFiles) {
  AddFiles(2);
  dir.WriteFile("music/title.mod", "not music");
  dir.WriteFile("music/.hidden.mod", "x");
  dir.MakeDir("music/folder");
  LoadMusic();
  EXPECT_EQ(MusicCount, 3);
}

TEST_F(MusicTest, NoMusicFolderLeavesTheTitleSlot) {
  // rmdir succeeds because the folder is still empty.
  ASSERT_EQ(rmdir("music"), 0);
  LoadMusic();
  EXPECT_EQ(MusicCount, 1);
}

TEST_F(MusicTest, SilentGameLoadsNothing) {
  AddFiles(3);
  SoundEnabled = false;
  LoadMusic();
  EXPECT_EQ(MusicCount, 1);
  EXPECT_EQ(MusicList[1], nullptr);
}

TEST_F(MusicTest, NextAndPreviousWrapOverTheGameTracks) {
  // Set by hand, as switching needs only the count: slot 0 is the title and 1 to 3 are game
  // tracks. Next from 3 goes to 1 and previous from 1 goes to 3, both passing over 0.
  MusicCount = 4;
  struct Step {
    void (*operation)();
    int from, to;
  };
  const Step steps[] = {{NextMusic, 3, 1}, {NextMusic, 1, 2}, {PrevMusic, 1, 3}, {PrevMusic, 3, 2}};
  for (const Step& step : steps) {
    SelectedMusic = step.from;
    step.operation();
    EXPECT_EQ(SelectedMusic, step.to);
  }
  MusicCount = 1;  // only the title music
  SelectedMusic = 0;
  NextMusic();
  EXPECT_EQ(SelectedMusic, 1);
  PrevMusic();
  EXPECT_EQ(SelectedMusic, 0);
}

TEST_F(MusicTest, GameMusicNeverChoosesTheTitle) {
  MusicCount = 4;
  // Any track from 1 to 3 is accepted, so many calls are made to give a wrong choice the chance to
  // show.
  for (int i = 0; i < 200; i++) {
    StartGameMusic();
    EXPECT_GE(SelectedMusic, 1);
    EXPECT_LE(SelectedMusic, 3);
  }
  MusicCount = 1;
  SelectedMusic = 0;
  StartGameMusic();
  EXPECT_EQ(SelectedMusic, 0);
}

TEST_F(MusicTest, ContinueMusicConsumesTheFinishedFlag) {
  MusicCount = 1;
  MusicFinished = true;
  ContinueMusic();
  EXPECT_FALSE(MusicFinished);
  OnMusicFinished();
  EXPECT_TRUE(MusicFinished);
}

}  // namespace
