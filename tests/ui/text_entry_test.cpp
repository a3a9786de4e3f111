// Typing a name with the d-pad: scripts of taps and the names they give.
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/button_map.h"
#include "app/globals.h"
#include "tests/ui/ui_support.h"
#include "ui/text.h"

using harness::Script;
using namespace uitest;

namespace {

// Runs the name entry under scripted input and checks the name it returns, the frame in which it
// closes and the picture it draws. Evenly spaced taps come from a list of buttons and counts,
// while the timing cases place each press and release by hand. Both kinds of script go through one
// helper, which calls the entry inside the frame runner and hands back the name with the closing
// frame. An optional observer sees the frames as they pass, to watch the application state or to
// copy the surfaces.
const int TapSpacing = 14;  // longer than the repeat delay: every tap acts
const char Prompt[] = "Enter the Levelpack name:";

// Taps of (button, how many times), one every TapSpacing frames from frame 1.
Script Taps(const std::vector<std::pair<unsigned, int>>& taps, int* last = nullptr) {
  // The loop has already moved one spacing past the final tap, so that is taken off again for
  // last. Up once and Accept once tap in frames 1 and 15 and give last = 15.
  Script script;
  int frame = 1;
  for (const auto& tap : taps)
    for (int i = 0; i < tap.second; i++, frame += TapSpacing) script.Tap(frame, tap.first);
  if (last) *last = frame - TapSpacing;
  return script;
}

struct Entered {
  std::string name;
  int closedAt;
};

Entered RunEntry(const Script& script, const char* defaultText = "",
                 const std::function<void(int)>& observer = nullptr) {
  // These values are placeholders: the name is replaced only once EnterText has returned, so an
  // entry that never closes shows up as "(still open)" in the failure.
  Entered entered = {"(still open)", -1};
  entered.closedAt = RunFrames(
      script,
      [&] {
        char* name = EnterText(defaultText, Prompt);
        // The caller owns the returned array, so the text is copied into the string before
        // delete[] frees it.
        entered.name = name;
        delete[] name;
      },
      2000, observer);
  return entered;
}

const unsigned Up = ButtonUp, Down = ButtonDown, Left = ButtonLeft, Right = ButtonRight;
const unsigned Accept = ButtonA, Cancel = ButtonX;

struct TypingCase {
  const char* name;
  std::vector<std::pair<unsigned, int>> taps;
  const char* expected;
};

class TextEntry : public HeadlessUi {};

TEST_F(TextEntry, TypedNames) {
  // The cases keep only the c_str() pointer, so this string must outlive them.
  const std::string twentyA(20, 'a');
  // The expected names follow from a ring of 37 characters: a to z, the space, then 0 to 9. Up
  // steps forward and Down back, so 26 Ups from a reach the space, 37 return to a, and 11 Downs
  // also reach the space (37 - 11 = 26). A position reached for the first time by Right starts at
  // a.
  const std::vector<TypingCase> cases = {
      {"ButtonA at once", {{Accept, 1}}, "a"},
      {"Up once", {{Up, 1}, {Accept, 1}}, "b"},
      {"Down once", {{Down, 1}, {Accept, 1}}, "9"},
      {"Down three times", {{Down, 3}, {Accept, 1}}, "7"},
      {"26 Ups give the space", {{Right, 1}, {Up, 26}, {Right, 1}, {Accept, 1}}, "a a"},
      {"27 Ups give 0", {{Up, 27}, {Accept, 1}}, "0"},
      {"37 Ups go round to a", {{Up, 37}, {Accept, 1}}, "a"},
      {"12 Downs reach z", {{Down, 12}, {Accept, 1}}, "z"},
      {"Right 19 times", {{Right, 19}, {Accept, 1}}, twentyA.c_str()},
      {"twenty letters at most", {{Right, 25}, {Up, 1}, {Accept, 1}}, "aaaaaaaaaaaaaaaaaaab"},
      {"abc kept after moving left",
       {{Right, 1}, {Up, 1}, {Right, 1}, {Up, 2}, {Left, 2}, {Accept, 1}},
       "abc"},
      {"Left at the first position", {{Left, 1}, {Up, 1}, {Accept, 1}}, "b"},
      {"moving back picks up the character there",
       {{Up, 3}, {Right, 1}, {Left, 1}, {Up, 1}, {Accept, 1}},
       "ea"},
      {"leading spaces go",
       {{Down, 11},
        {Right, 1},
        {Down, 11},
        {Right, 1},
        {Up, 23},
        {Right, 1},
        {Up, 24},
        {Accept, 1}},
       "xy"},
      {"trailing spaces go",
       {{Up, 23},
        {Right, 1},
        {Up, 24},
        {Right, 1},
        {Down, 11},
        {Right, 1},
        {Down, 11},
        {Accept, 1}},
       "xy"},
      {"spaces inside stay", {{Right, 1}, {Down, 11}, {Right, 1}, {Accept, 1}}, "a a"},
      {"spaces only give an empty name",
       {{Down, 11}, {Right, 1}, {Down, 11}, {Right, 1}, {Down, 11}, {Accept, 1}},
       ""},
      {"ButtonX cancels", {{Up, 1}, {Right, 1}, {Up, 1}, {Cancel, 1}}, ""},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    int last = 0;
    Entered entered = RunEntry(Taps(c.taps, &last));
    EXPECT_EQ(entered.name, c.expected);
    // Every case ends with a single Accept or Cancel, so the entry must close in the very frame of
    // the last tap.
    EXPECT_EQ(entered.closedAt, last);
  }
}

struct ScriptCase {
  const char* name;
  Script script;
  const char* expected;
  int closesAt;
};

TEST_F(TextEntry, TimingAndOtherInputs) {
  const std::string twentyA(20, 'a');
  // One delay of 13 frames is shared by all buttons. When Up and ButtonA go down together in frame
  // 3, Up acts at once and ButtonA, never released, is taken in frame 16. For a held Up, release
  // in frame 40 comes just before the fourth step and leaves d; release in frame 41 lets it
  // through and gives e.
  const std::vector<ScriptCase> cases = {
      {"A and X in the same frame cancel", Script().Press(3, Accept).Press(3, Cancel), "", 3},
      // A held Up acts in frames 1, 14, 27, 40, ...
      {"Up held 39 frames steps three times", Script().Press(1, Up).Release(40, Up).Tap(60, Accept),
       "d", 60},
      {"Up held 40 frames steps four times", Script().Press(1, Up).Release(41, Up).Tap(60, Accept),
       "e", 60},
      {"ButtonA waits for the repeat delay", Script().Tap(1, Up).Tap(10, Accept).Tap(14, Accept),
       "b", 14},
      // Right acts in frames 1, 14, ..., 248; the 20th changes nothing but
      // still holds the next button back until frame 261.
      {"the 20th Right starts the repeat delay",
       Script().Press(1, Right).Release(249, Right).Tap(250, Up, 10).Tap(280, Accept),
       twentyA.c_str(), 280},
      {"an Up after that delay acts",
       Script().Press(1, Right).Release(249, Right).Tap(261, Up).Tap(280, Accept),
       "aaaaaaaaaaaaaaaaaaab", 280},
      {"a direction is acted on before ButtonA",
       Script().Press(3, Up).Press(3, Accept).Release(4, Up), "b", 16},
      {"ButtonA on joystick 0", Script().JoystickButton(2, 0, 0, true), "a", 2},
      {"ButtonX on joystick 0", Script().JoystickButton(2, 0, 2, true), "", 2},
      {"d-pad up on joystick 0",
       Script().JoystickAxis(2, 0, 1, -20000).JoystickAxis(3, 0, 1, 0).Tap(20, Accept), "b", 20},
      {"buttons of joystick 1 do not count",
       Script().JoystickButton(2, 1, 0, true).JoystickButton(3, 1, 2, true).Tap(20, Accept), "a",
       20},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Entered entered = RunEntry(c.script);
    EXPECT_EQ(entered.name, c.expected);
    EXPECT_EQ(entered.closedAt, c.closesAt);
  }
}

// A quit request stores StateQuit at once, but only ButtonA or ButtonX ends the entry.
TEST_F(TextEntry, QuitRequestGoesOnUntilAButton) {
  // Starts from a state other than StateQuit, so the observer can tell when the quit request
  // changes it.
  AppState = StateEditorMenu;
  int quitSeenAt = -1;
  Entered entered = RunEntry(Script().Quit(2).Tap(5, Up).Tap(30, Accept), "", [&](int frame) {
    // Keeps the first frame only; -1 means the state was not seen yet.
    if (quitSeenAt < 0 && AppState == StateQuit) quitSeenAt = frame;
  });
  EXPECT_EQ(quitSeenAt, 2);
  EXPECT_EQ(entered.name, "b");
  EXPECT_EQ(entered.closedAt, 30);
}

TEST_F(TextEntry, CancelGivesTheDefaultText) {
  EXPECT_EQ(RunEntry(Script().Tap(2, Cancel), "pack one").name, "pack one");
  EXPECT_EQ(RunEntry(Script().Tap(2, Cancel), "a default far longer than twenty").name,
            "a default far longer");
  EXPECT_EQ(RunEntry(Script().Tap(2, Cancel), nullptr).name, "");
  // Accept ignores the default text: typing starts from a single a, not from "pack one".
  EXPECT_EQ(RunEntry(Script().Tap(2, Accept), "pack one").name, "a");
}

// The frame: title image, panel, prompt, the name with the underscore two
// pixels below under the current character, and the hint with the key names.
TEST_F(TextEntry, DrawsPromptNameCursorAndHint) {
  SetTestTheme();
  Surface shown, last;
  // Each call replaces both copies, so after the run they hold the last frame observed, with "bc"
  // typed and the cursor on the second character.
  RunEntry(Taps({{Up, 1}, {Right, 1}, {Up, 2}, {Accept, 1}}), "", [&](int) {
    shown = CopySurface(DisplaySurface);
    last = CopySurface(FrameSurface);
  });
  ASSERT_TRUE(shown && last);
  // The frame surface now becomes the canvas for the expected picture; the game's own drawing
  // survives only in the copies.
  SDL_FillRect(FrameSurface, nullptr, 0);
  if (TitleImage) SDL_BlitSurface(TitleImage, nullptr, FrameSurface, nullptr);
  DrawDialogPanel();
  DrawTextLines(FrameSurface, FontSmall, Prompt, (int)strlen(Prompt), 65, 85, 2, TextColor);
  DrawTextLines(FrameSurface, FontMenu, "bc", 2, 85, 110, 2, TextColor);
  // The leading space pushes the underscore under the second character, which works because the
  // menu font gives every typed character the width of a space.
  DrawTextLines(FrameSurface, FontMenu, " _", 2, 85, 112, 2, TextColor);
  const char hint[] = "Use Up,Down,Left,right\n A=Ok X=Cancel";
  DrawTextLines(FrameSurface, FontSmall, hint, (int)strlen(hint), 65, 135, 2, TextColor);
  EXPECT_EQ(FirstDifference(last.get(), FrameSurface), "");
  // The display must match the frame pixel for pixel as well, so a picture that was drawn but not
  // presented fails here.
  EXPECT_EQ(FirstDifference(shown.get(), FrameSurface), "");
}

}  // namespace
