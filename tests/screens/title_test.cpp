// The title menu: its five lines, the marker, pack switching and where each
// entry leads.
#include <string>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/progress.h"
#include "screens/screens.h"
#include "tests/screens/screen_test_support.h"
#include "ui/text.h"

using namespace harness;
using namespace screentest;

namespace {

const Level Small = {"#####", "#@$.#", "#####"};

// The frame the title screen should show with the marker on the given line.
void DrawExpectedTitle(int line) {
  SDL_BlitSurface(TitleImage, nullptr, FrameSurface, nullptr);
  DrawDialogPanel();
  std::string menu = "Play Selected LevelPack\nLevel Editor\n<" + std::string(PackDisplayName) + ">\nCredits\nQuit";
  DrawFrameText(FontLarge, menu.c_str(), 90, 85, 2);
  std::string marker = std::string(line - 1, '\n') + ">>";
  DrawFrameText(FontLarge, marker.c_str(), 65, 85, 2);
}

// Taps one button after another, each once the repeat delay has run out.
struct Taps {
  std::vector<std::vector<unsigned>> steps;  // buttons pressed together in one frame
  static const int First = 2, Spacing = 15;
  int LastFrame() const { return First + Spacing * ((int)steps.size() - 1); }
  Script ToScript() const {
    Script script;
    for (size_t i = 0; i < steps.size(); i++)
      for (unsigned button : steps[i]) script.Tap(First + Spacing * (int)i, button);
    return script;
  }
};

class TitleTest : public ScreenTest {
 protected:
  // Runs the title screen; returns AppState right after the last tap's frame.
  int Run(const Taps& taps, Script extra = Script()) {
    Script script = taps.ToScript();
    script.entries.insert(script.entries.end(), extra.entries.begin(), extra.entries.end());
    script.Quit(taps.LastFrame() + 5);
    int state = -1;
    FrameRunner runner(script, 400);
    runner.OnFrame([&](int frame) {
      if (frame == taps.LastFrame()) state = AppState;
    });
    AppState = StateTitle;
    runner.Run(TitleScreen);
    return state;
  }
};

struct EntryCase {
  const char* name;
  std::vector<std::vector<unsigned>> steps;
  int state;
};

void PrintTo(const EntryCase& row, std::ostream* out) { *out << row.name; }

const EntryCase EntryCases[] = {
    {"PlayOpensTheStageSelect", {{ButtonA}}, StateStageSelect},
    {"LevelEditorOpensTheEditorMenu", {{ButtonDown}, {ButtonA}}, StateEditorMenu},
    {"PackLineDoesNothingOnA", {{ButtonDown}, {ButtonDown}, {ButtonA}}, StateTitle},
    {"CreditsOpensTheCredits", {{ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonA}}, StateCredits},
    {"QuitEntryQuits", {{ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonA}}, StateQuit},
    {"SelectQuits", {{ButtonSelect}}, StateQuit},
    {"UpOnTheFirstLineStaysThere", {{ButtonUp}, {ButtonA}}, StateStageSelect},
    {"DownOnTheLastLineStaysThere",
     {{ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonUp}, {ButtonA}},
     StateCredits},
    // Select does not start the repeat delay, so ButtonA in the same pass wins.
    {"ButtonAInTheSamePassAsSelectWins", {{ButtonDown}, {ButtonSelect, ButtonA}}, StateEditorMenu},
};

class TitleEntryTest : public TitleTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(TitleEntryTest, LeadsToItsState) {
  MakePack("Alpha", {Small});
  UsePacks("Alpha");
  EditorMode = GetParam().state == StateStageSelect;  // each entry sets its own mode
  EXPECT_EQ(Run(Taps{GetParam().steps}), GetParam().state);
  if (GetParam().state == StateEditorMenu || GetParam().state == StateStageSelect) {
    EXPECT_EQ(EditorMode, GetParam().state == StateEditorMenu);
  }
}

INSTANTIATE_TEST_SUITE_P(Title, TitleEntryTest, testing::ValuesIn(EntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST_F(TitleTest, PlayCountsTheLevelsAndStartsOnTheUnlockedLevel) {
  MakePack("Alpha", {Small, Small, Small});
  UsePacks("Alpha");
  UnlockedLevel = 2;
  LevelCount = 3;
  ASSERT_TRUE(SaveProgress());
  UnlockedLevel = 1;
  LevelCount = 0;
  EditorMode = true;
  SelectedLevel = 0;
  EXPECT_EQ(Run(Taps{{{ButtonA}}}), StateStageSelect);
  EXPECT_EQ(LevelCount, 3);
  EXPECT_EQ(UnlockedLevel, 2);
  EXPECT_EQ(SelectedLevel, 2);
  EXPECT_FALSE(EditorMode);
}

TEST_F(TitleTest, WithoutPacksPlayDoesNothingButTheEditorOpens) {
  ASSERT_EQ(PackCount, 0);
  InstallWatchedSounds();
  EXPECT_EQ(Run(Taps{{{ButtonA}}}), StateTitle);
  EXPECT_EQ(Playing(SoundSelect), 0);
  EXPECT_EQ(Run(Taps{{{ButtonDown}, {ButtonA}}}), StateEditorMenu);
}

TEST_F(TitleTest, QuitRequestWinsOverAButtonOfTheSamePass) {
  MakePack("Alpha", {Small});
  UsePacks("Alpha");
  EXPECT_EQ(Run(Taps{{{ButtonDown}, {ButtonA}}}, Script().Quit(Taps::First + Taps::Spacing)), StateQuit);
}

TEST_F(TitleTest, MarkerStartsOnTheFirstLineAndFollowsUpAndDown) {
  MakePack("Alpha", {Small});
  UsePacks("Alpha");
  // line expected after each frame; the marker moves in the frame of the press.
  Script script;
  script.Tap(2, ButtonDown).Tap(17, ButtonDown).Tap(32, ButtonDown).Tap(47, ButtonDown).Tap(62, ButtonDown);
  script.Tap(77, ButtonUp).Quit(90);
  std::vector<int> lines;
  FrameRunner runner(script, 200);
  runner.OnFrame([&](int frame) {
    if (frame != 1 && frame % 15 != 3) return;
    int found = 0;
    for (int line = 1; line <= 5 && !found; line++) {
      Surface shown = CopySurface(FrameSurface);
      if (DifferenceFromReference([&] { DrawExpectedTitle(line); }) == 0) found = line;
      SDL_BlitSurface(shown.get(), nullptr, FrameSurface, nullptr);
    }
    lines.push_back(found);
  });
  runner.Run(TitleScreen);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 5, 4}));
}

// Folders whose names hold a newline or other control characters are no
// packs: walking the pack line never shows one, so the five lines stay on
// their panel.
TEST_F(TitleTest, OddFolderNamesNeverReachTheMenu) {
  MakePack("Alpha", {Small});
  for (const char* name : {"Two\nLines", "\n\n\n\n\n\n", "Tab\tBell\a", "\x1b[2J"})
    dir.MakeDir(std::string("levelpacks/") + name);
  UsePacks("Alpha");
  Script script;
  script.Tap(2, ButtonDown).Tap(17, ButtonDown);
  for (int i = 0; i < 5; i++) script.Tap(32 + 15 * i, ButtonRight);
  for (int i = 0; i < 5; i++) script.Tap(107 + 15 * i, ButtonLeft);
  script.Quit(190);
  int shownElse = 0;
  FrameRunner runner(script, 300);
  runner.OnFrame([&](int frame) {
    if (frame < 20 || frame % 15 != 3) return;
    if (DifferenceFromReference([&] { DrawExpectedTitle(3); }) != 0) shownElse++;
    EXPECT_STREQ(PackDisplayName, "Alpha") << "frame " << frame;
  });
  runner.Run(TitleScreen);
  EXPECT_EQ(PackCount, 1);
  EXPECT_EQ(shownElse, 0);
}

TEST_F(TitleTest, MenuSoundOnlyWhenTheMarkerMoves) {
  MakePack("Alpha", {Small});
  UsePacks("Alpha");
  InstallWatchedSounds();
  std::vector<int> sounds;
  Script script;
  script.Tap(2, ButtonUp).Tap(17, ButtonDown).Quit(30);
  FrameRunner runner(script, 100);
  runner.OnFrame([&](int frame) {
    if (frame == 2 || frame == 17) sounds.push_back(Playing(SoundMenu));
  });
  runner.Run(TitleScreen);
  EXPECT_EQ(sounds, (std::vector<int>{0, 1}));
}

TEST_F(TitleTest, ChoosingAnEntryPlaysTheSelectSound) {
  MakePack("Alpha", {Small});
  UsePacks("Alpha");
  InstallWatchedSounds();
  EXPECT_EQ(Run(Taps{{{ButtonDown}, {ButtonDown}, {ButtonA}}}), StateTitle);
  EXPECT_EQ(Playing(SoundSelect), 0);  // the pack line is no entry to carry out
  EXPECT_EQ(Run(Taps{{{ButtonDown}, {ButtonDown}, {ButtonDown}, {ButtonA}}}), StateCredits);
  EXPECT_EQ(Playing(SoundSelect), 1);
}

class TitlePackTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    MakePack("Plain_Pack", {Small});
    MakePack("Red_Pack", {Small});
    WritePlainImage("levelpacks/Red_Pack/titlescreen.png", RedTitle);
    dir.WriteFile("levelpacks/Red_Pack/colors.txt",
                  "[TextColor]\nR=250\nG=250\nB=250\n[MenuBoxColor]\nR=200\nG=30\nB=30\nA=255\n"
                  "[MenuBoxBorderColor]\nR=30\nG=200\nB=30\nA=255\n");
    UsePacks("Plain_Pack");
    plainTitle = PixelAt(TitleImage, 5, 5);
    plainIndex = PackIndex;
    ASSERT_FALSE(SameColor(plainTitle, RedTitle));
  }
  // The button that goes from the plain pack to the red one.
  unsigned TowardRed() const { return plainIndex == 0 ? ButtonRight : ButtonLeft; }

  const SDL_Color RedTitle = {220, 20, 20, 0};
  SDL_Color plainTitle;
  int plainIndex = 0;
};

TEST_F(TitlePackTest, SwitchingThePackChangesNameImageAndColoursFromTheNextFrame) {
  Script script;
  script.Tap(2, ButtonDown).Tap(17, ButtonDown).Tap(32, TowardRed()).Quit(40);
  SDL_Color titleAtSwitch = {0, 0, 0, 0}, titleAfter = {0, 0, 0, 0};
  int differenceAfter = -1;
  FrameRunner runner(script, 100);
  runner.OnFrame([&](int frame) {
    if (frame == 32) titleAtSwitch = PixelAt(FrameSurface, 5, 5);
    if (frame == 33) {
      titleAfter = PixelAt(FrameSurface, 5, 5);
      differenceAfter = DifferenceFromReference([] { DrawExpectedTitle(3); });
    }
  });
  runner.Run(TitleScreen);
  EXPECT_STREQ(PackDisplayName, "Red Pack");  // underscores are shown as spaces
  EXPECT_STREQ(PackName, "Red_Pack");
  EXPECT_TRUE(SameColor(titleAtSwitch, plainTitle));
  EXPECT_TRUE(SameColor(titleAfter, RedTitle));
  EXPECT_EQ(MenuBoxColor[0], 200);
  EXPECT_EQ(TextColor.r, 250);
  EXPECT_EQ(differenceAfter, 0);  // the new pack's name, panel and text colours
}

// A title image that is not a PNG, a box sheet that is a directory, and a
// theme whose first section lacks its B line.
TEST_F(TitlePackTest, AnUndecodableImageGivesWayToTheDefaultAndEveryThemeSectionIsRead) {
  MakePack("Broken_Pack", {Small});
  dir.WriteFile("levelpacks/Broken_Pack/titlescreen.png", "\x89PNG\r\n\x1a\nnot an image at all");
  dir.MakeDir("levelpacks/Broken_Pack/box.png");
  dir.WriteFile("levelpacks/Broken_Pack/colors.txt",
                "[TextColor]\nR=250\nG=240\n[MenuBoxColor]\nR=200\nG=30\nB=30\nA=255\n"
                "[MenuBoxBorderColor]\nR=30\nG=200\nB=30\nA=255\n");
  UsePacks("Plain_Pack");
  SDL_Color plainBox = PixelAt(BoxImage, 8, 8);
  UsePacks("Broken_Pack");
  ASSERT_STREQ(PackName, "Broken_Pack");
  int difference = -1;
  SDL_Color title = {0, 0, 0, 0};
  FrameRunner runner(Script().Quit(5), 20);
  runner.OnFrame([&](int frame) {
    if (frame == 2) {
      title = PixelAt(FrameSurface, 5, 5);
      difference = DifferenceFromReference([] { DrawExpectedTitle(1); });
    }
  });
  runner.Run(TitleScreen);
  EXPECT_TRUE(SameColor(title, plainTitle));
  ASSERT_NE(BoxImage, nullptr);
  EXPECT_TRUE(SameColor(PixelAt(BoxImage, 8, 8), plainBox));
  EXPECT_EQ(TextColor.r, 250);
  EXPECT_EQ(TextColor.g, 240);
  EXPECT_EQ(TextColor.b, 33);
  EXPECT_EQ(MenuBoxColor[0], 200);
  EXPECT_EQ(MenuBoxBorderColor[1], 200);
  EXPECT_EQ(difference, 0);
}

TEST_F(TitlePackTest, PackButtonsOnlyActOnThePackLineAndDoNotWrap) {
  Script script;
  // On line 1 the pack button does nothing, but it starts the repeat delay:
  // the Down two frames later is not taken.
  script.Tap(2, TowardRed()).Tap(4, ButtonDown);
  script.Tap(17, ButtonDown).Tap(32, ButtonDown).Tap(47, TowardRed()).Tap(62, TowardRed()).Quit(70);
  std::vector<std::string> packs;
  FrameRunner runner(script, 100);
  runner.OnFrame([&](int frame) {
    if (frame == 5 || frame == 47 || frame == 62) packs.push_back(PackName);
  });
  runner.Run(TitleScreen);
  EXPECT_EQ(packs, (std::vector<std::string>{"Plain_Pack", "Red_Pack", "Red_Pack"}));
}

// The same order on every file system: by name, case aside, then by bytes;
// a leading number puts the packs in the order of their numbers up to 9.
TEST_F(TitleTest, PacksAreListedByName) {
  const std::vector<std::string> sorted = {"1_First_Steps", "10_Last", "2_Dockside", "Alpha", "alpha",
                                           "Beta",          "beta_2",  "gamma",      "zeta",  "Zulu"};
  for (size_t i = sorted.size(); i-- > 0;) MakePack(sorted[i], {Small});
  UsePacks(sorted[0]);
  std::vector<std::string> seen;
  Taps taps{{{ButtonDown}, {ButtonDown}}};
  for (size_t i = 1; i < sorted.size(); i++) taps.steps.push_back({ButtonRight});
  taps.steps.push_back({ButtonRight});  // the last pack stays
  Script script = taps.ToScript();
  script.Quit(taps.LastFrame() + 5);
  FrameRunner runner(script, 400);
  runner.OnFrame([&](int frame) {
    if (frame == 1 || (frame - Taps::First) % Taps::Spacing == 1) seen.push_back(PackName);
  });
  runner.Run(TitleScreen);
  // At the start and after each of the two steps down to the pack line, then
  // after each step right.
  std::vector<std::string> expected = sorted;
  expected.insert(expected.begin(), {sorted[0], sorted[0]});
  expected.push_back(sorted.back());
  EXPECT_EQ(seen, expected);
}

TEST_F(TitleTest, StartsTheTitleMusicWhenNothingPlays) {
  if (!MusicList[0]) GTEST_SKIP() << "no title music staged";
  Mix_HaltMusic();
  SelectedMusic = 3;
  bool playing = false;
  FrameRunner runner(Script().Quit(3), 20);
  runner.OnFrame([&](int) { playing = Mix_PlayingMusic(); });
  runner.Run(TitleScreen);
  EXPECT_TRUE(playing);
  EXPECT_EQ(SelectedMusic, 0);
}

}  // namespace
