// The message and question boxes: drawn once over the caller's frame, closed
// only by their own buttons pressed while they are open.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "tests/ui/ui_support.h"
#include "ui/text.h"

using harness::Script;
using namespace uitest;

namespace {

// Plays scripted input, given by frame number, to the message and question boxes and compares the
// frame in which they close with the expected one; StaysOpen stands for a box still open at the
// frame limit. Two tables cover the buttons and the quit request, one test covers a button already
// down when the box opens, and one compares pixels. The boxes pass a quit request on through the
// global AppState, which the tests therefore set before a run and read after it.
const int StaysOpen = -1;
// Must lie well past the last scripted input, or StaysOpen would prove nothing: the longest
// script, OtherButtons(true), ends at frame 21.
const int BoxFrameLimit = 60;
const char BoxText[] = "Level completed!\nmoves: 1234\n\nPress (A) to continue";

// Every button the boxes do not answer to, as keys and on joystick 0.
Script OtherButtons(bool withX) {
  // Each input has a frame of its own, so if a box closes wrongly, the frame number tells which
  // one did it: the keys take frames 2 to 11, the joystick 12 to 19. Joystick buttons 0 and 2 are
  // left out of these because they act as A and X.
  Script script;
  int frame = 2;
  for (unsigned button : {ButtonB, ButtonY, ButtonStart, ButtonSelect, ButtonL, ButtonR, ButtonUp,
                          ButtonRight, ButtonDown, ButtonLeft})
    script.Tap(frame++, button);
  for (int joystickButton : {1, 3, 4, 5, 6, 7, JoystickAxisUp, JoystickAxisDown})
    script.JoystickButton(frame++, 0, joystickButton, true);
  // The message box must ignore X, but the question box takes it as a no, so only the former is
  // tested with it.
  if (withX) {
    script.Tap(frame, ButtonX);
    script.JoystickButton(frame + 1, 0, 2, true);
  }
  return script;
}

struct BoxCase {
  const char* name;
  Script script;
  int closesAt;
  // Not read for the message box, nor for a question box that stays open.
  bool answer;  // of the question box
  bool quits;   // the box stores StateQuit
};

class Boxes : public HeadlessUi {
 protected:
  void SetUp() override {
    HeadlessUi::SetUp();
    AppState = StateGame;
  }
};

TEST_F(Boxes, MessageBoxClosesOnlyWithButtonAOrAQuitRequest) {
  // The case with a press and a release in frame 3 expects no reaction: the box goes by what is
  // held when it looks, so a tap that is over by then does not count.
  const std::vector<BoxCase> cases = {
      {"A key", Script().Tap(3, ButtonA), 3, false, false},
      {"A on joystick 0", Script().JoystickButton(3, 0, 0, true), 3, false, false},
      {"A on joystick 1 does not count", Script().JoystickButton(3, 1, 0, true), StaysOpen, false,
       false},
      {"A pressed and released between two frames", Script().Press(3, ButtonA).Release(3, ButtonA),
       StaysOpen, false, false},
      {"every other button, ButtonX too", OtherButtons(true), StaysOpen, false, false},
      {"a quit request", Script().Quit(4), 4, false, true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The quit case leaves StateQuit behind, which would spoil the check of a case that follows
    // it.
    AppState = StateGame;
    EXPECT_EQ(RunFrames(
                  c.script, [] { ShowMessageBox(BoxText); }, BoxFrameLimit),
              c.closesAt);
    // A quit request is passed on, so that the program ends.
    EXPECT_EQ(AppState, c.quits ? StateQuit : StateGame);
  }
}

TEST_F(Boxes, QuestionBoxAnswersYesForAAndNoForXOrQuit) {
  // A takes precedence: pressed together with X it answers yes, and together with a quit request
  // it also answers yes while the quit is still passed on. A quit request alone answers no.
  const std::vector<BoxCase> cases = {
      {"A key", Script().Tap(3, ButtonA), 3, true, false},
      {"X key", Script().Tap(3, ButtonX), 3, false, false},
      {"A on joystick 0", Script().JoystickButton(3, 0, 0, true), 3, true, false},
      {"X on joystick 0", Script().JoystickButton(3, 0, 2, true), 3, false, false},
      {"A and X in the same frame", Script().Press(3, ButtonX).Press(3, ButtonA), 3, true, false},
      {"A key and X on the joystick", Script().JoystickButton(3, 0, 2, true).Press(3, ButtonA), 3,
       true, false},
      {"buttons of joystick 1 do not count",
       Script().JoystickButton(3, 1, 0, true).JoystickButton(4, 1, 2, true), StaysOpen, false,
       false},
      {"every other button", OtherButtons(false), StaysOpen, false, false},
      {"a quit request", Script().Quit(4), 4, false, true},
      {"a quit request with A held", Script().Quit(4).Press(4, ButtonA), 4, true, true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppState = StateGame;
    // Starts as the opposite of the expected answer, so a box that closes without giving one fails
    // the check.
    bool answer = !c.answer;
    EXPECT_EQ(RunFrames(
                  c.script, [&] { answer = AskQuestion(BoxText); }, BoxFrameLimit),
              c.closesAt);
    if (c.closesAt != StaysOpen) {
      EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(AppState, c.quits ? StateQuit : StateGame);
  }
}

// The calling screen sees ButtonA go down and opens the box at once; the box
// only closes on a new press after the release.
TEST_F(Boxes, ButtonHeldWhenABoxOpensCountsOnlyWhenPressedAgain) {
  auto fromScreen = [](const std::function<void()>& box) {
    // The box is captured by copy, because the returned function is called after the parameter is
    // gone.
    return [box] {
      CInputState screen(13);
      // Stands in for a calling screen: it leaves the loop while A is still down, so the box opens
      // with the button held.
      do {
        screen.Update();
        WaitFrame();
      } while (!IsButtonHeld(screen, ButtonA));
      box();
    };
  };
  const std::function<void()> boxes[] = {[] { ShowMessageBox(BoxText); },
                                         [] { EXPECT_TRUE(AskQuestion(BoxText)); }};
  for (const auto& box : boxes) {
    // Held from frame 2 and never released, A does not close the box. With a release in frame 6
    // and a new press in frame 9, it closes at 9.
    EXPECT_EQ(RunFrames(Script().Press(2, ButtonA), fromScreen(box), BoxFrameLimit), StaysOpen);
    EXPECT_EQ(RunFrames(Script().Press(2, ButtonA).Release(6, ButtonA).Press(9, ButtonA),
                        fromScreen(box), BoxFrameLimit),
              9);
  }
}

// Both boxes draw the panel and their text over the caller's last frame, show
// it once and redraw nothing while they wait.
TEST_F(Boxes, DrawOnceOverTheCallersFrame) {
  struct Drawing {
    const char* name;
    std::function<void()> box;
    // The two boxes start the same text at different columns, so the expected picture is drawn
    // anew for each.
    int textX;
  };
  const Drawing drawings[] = {{"message", [] { ShowMessageBox(BoxText); }, 62},
                              {"question", [] { AskQuestion(BoxText); }, 65}};
  SetTestTheme();
  for (const Drawing& drawing : drawings) {
    SCOPED_TRACE(drawing.name);
    const Uint32 callerColour = SDL_MapRGB(FrameSurface->format, 30, 90, 30);
    SDL_FillRect(FrameSurface, nullptr, callerColour);
    DrawDialogPanel();
    DrawTextLines(FrameSurface, FontSmall, BoxText, (int)strlen(BoxText), drawing.textX, 85, 2,
                  TextColor);
    // The expected picture is made with the same drawing calls and copied. The frame then goes
    // back to the caller's bare colour and the display to black, so a match can only come from
    // what the box draws and shows.
    Surface expected = CopySurface(FrameSurface);
    SDL_FillRect(FrameSurface, nullptr, callerColour);
    SDL_FillRect(DisplaySurface, nullptr, 0);

    // Differs from the empty string that means "no difference", so the test also fails if frame 0
    // is never reported.
    std::string shownFirst = "not seen";
    const Uint32 scribble = SDL_MapRGB(FrameSurface->format, 255, 0, 255);
    RunFrames(Script().Tap(5, ButtonA), drawing.box, BoxFrameLimit, [&](int frame) {
      if (frame != 0) return;
      shownFirst = FirstDifference(DisplaySurface, expected.get());
      // Painting over the frame after the first showing is a trap: a box that showed it again
      // would bring this colour to the display, and one that redrew the panel would cover it at
      // the pixel checked below.
      SDL_FillRect(FrameSurface, nullptr, scribble);
    });
    EXPECT_EQ(shownFirst, "");
    // Nothing was drawn or shown after the first frame.
    EXPECT_EQ(FirstDifference(DisplaySurface, expected.get()), "");
    EXPECT_TRUE(harness::SameColor(harness::PixelAt(FrameSurface, 160, 120), Rgb(255, 0, 255), 0));
  }
}

}  // namespace
