// The boxes and the text entry keep the selected track going while they wait.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "tests/ui/ui_support.h"
#include "ui/message_box.h"
#include "ui/text_entry.h"

using namespace uitest;

namespace {

class ModalMusic : public HeadlessUi {
 protected:
  ModalMusic() { audio = true; }
};

// A track that ends while a box waits starts again in the next waiting pass;
// the finished flag is left for the calling screen.
TEST_F(ModalMusic, SelectedTrackStartsAgainWhenItStops) {
  ASSERT_TRUE(SoundEnabled);
  Mix_Music* track = SilentTrack(dir);
  ASSERT_NE(track, nullptr) << Mix_GetError();
  Mix_Music* previous = MusicList[1];
  MusicList[1] = track;
  struct Modal {
    const char* name;
    std::function<void()> run;
  };
  const Modal modals[] = {
      {"message box", [] { ShowMessageBox("Level completed!"); }},
      {"question box", [] { AskQuestion("Quit ?"); }},
      {"text entry", [] { delete[] EnterText("", "Enter the Levelpack name:"); }},
  };
  for (const Modal& modal : modals) {
    SCOPED_TRACE(modal.name);
    SelectedMusic = 1;
    Mix_HaltMusic();
    MusicFinished = true;
    std::vector<bool> playing;
    RunFrames(harness::Script().Tap(8, ButtonA), modal.run, 60, [&](int frame) {
      if (frame == 3) Mix_HaltMusic();
      playing.push_back(Mix_PlayingMusic() != 0);
    });
    ASSERT_EQ(playing.size(), 9u);
    EXPECT_TRUE(playing[0]);
    EXPECT_FALSE(playing[3]);
    EXPECT_TRUE(playing[4]);
    EXPECT_TRUE(MusicFinished);
  }
  Mix_HaltMusic();
  MusicList[1] = previous;
  Mix_FreeMusic(track);
}

}  // namespace
