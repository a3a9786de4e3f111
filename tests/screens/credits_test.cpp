// The credits: the text built from the pack's credits file, and the buttons
// that lead back.
#include <string>

#include "app/button_map.h"
#include "app/globals.h"
#include "screens/screens.h"
#include "tests/screens/screen_test_support.h"
#include "ui/text.h"

using namespace harness;
using namespace screentest;

namespace {

// The tests run CreditsScreen on a scripted set of button presses and check two things: the
// picture it draws and the state it leaves in AppState. CreditsTest prepares one pack, and a test
// that needs a credits file writes it before the runner starts. The picture is judged inside a
// frame callback, where DrawExpectedCredits paints a reference from the text built here. One
// parameterised suite varies the file, the other the button, and two single tests cover a quit
// request and a file that changes while the screen is open.
std::string CreditsText(const std::string& lastLine) {
  return "Pushwright Tarvo was created by\n\nthe Pushwright Tarvo team\n\nLevelpack My Pack was created\n" +
         lastLine;
}

// The order matters: the title picture goes down first, the panel over it and the text last, so
// each layer covers the one before.
void DrawExpectedCredits(const std::string& text) {
  SDL_BlitSurface(TitleImage, nullptr, FrameSurface, nullptr);
  DrawDialogPanel();
  DrawFrameText(FontSmall, text.c_str(), 65, 85, 2);
}

class CreditsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MakePack("My_Pack", {{"#@.$#"}});
    UsePacks("My_Pack");
    // The tests call CreditsScreen directly, so the state has to be set by hand; a button that
    // does not leave is recognised by this value staying put.
    AppState = StateCredits;
  }
  void WriteCredits(const std::string& bytes) { dir.WriteFile("levelpacks/My_Pack/credits.dat", bytes); }
};

struct CreditsCase {
  const char* name;
  bool fileExists;
  const char* file;
  const char* lastLine;
};

// GoogleTest picks this up by overload and prints the row's name in a failure, not its raw bytes.
void PrintTo(const CreditsCase& row, std::ostream* out) { *out << row.name; }

// The name counts only as Creator under [Credits]; an empty or absent one becomes "unknown
// person". At most 20 characters are kept: "Abcdefghij Klmnopqrs" is exactly 20 and stays whole,
// while the 36-character name ends at its "t". A missing closing quote does not lose the name.
const CreditsCase CreditsCases[] = {
    {"NamedCreator", true, "[Credits]\nCreator='Dov Ida'\n", "by Dov Ida."},
    {"NoCreditsFile", false, "", "by unknown person."},
    {"EmptyFile", true, "", "by unknown person."},
    {"EmptyName", true, "[Credits]\nCreator=''\n", "by unknown person."},
    {"NoCreatorLine", true, "[Credits]\nAuthor='Dov Ida'\n", "by unknown person."},
    {"NoSectionLine", true, "Creator='Dov Ida'\n", "by unknown person."},
    {"NameOfTwentyCharacters", true, "[Credits]\nCreator='Abcdefghij Klmnopqrs'\n", "by Abcdefghij Klmnopqrs."},
    {"LongerNameIsCut", true, "[Credits]\nCreator='Abcdefghijklmnopqrstuvwxyz0123456789'\n", "by Abcdefghijklmnopqrst."},
    {"NameWithoutClosingQuote", true, "[Credits]\nCreator='Dov", "by Dov."},
};

class CreditsTextTest : public CreditsTest, public testing::WithParamInterface<CreditsCase> {};

TEST_P(CreditsTextTest, ShowsTheCreatorOrAnUnknownPerson) {
  // The test writes a file only for rows that ask for one, which keeps a missing file and an empty
  // file as separate cases.
  if (GetParam().fileExists) WriteCredits(GetParam().file);
  // Starts at -1 so that the test fails if the comparison never ran.
  int difference = -1;
  FrameRunner runner(Script().Tap(3, ButtonA), 50);
  runner.OnFrame([&](int frame) {
    // Frame 1 comes before the A press of frame 3, so the screen is still open when it is
    // compared.
    if (frame == 1)
      difference = DifferenceFromReference([&] { DrawExpectedCredits(CreditsText(GetParam().lastLine)); });
  });
  runner.Run(CreditsScreen);
  EXPECT_EQ(difference, 0);
  EXPECT_EQ(AppState, StateTitle);
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditsTextTest, testing::ValuesIn(CreditsCases),
                         [](const testing::TestParamInfo<CreditsCase>& info) { return info.param.name; });

struct LeaveCase {
  unsigned button;
  bool leaves;
};

void PrintTo(const LeaveCase& row, std::ostream* out) { *out << "button " << row.button; }

class CreditsButtonTest : public CreditsTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(CreditsButtonTest, OnlyTheFiveButtonsLeave) {
  int stateAfterPress = -1;
  // The quit at frame 10 ends the run for buttons that do nothing. A leaving button has already
  // set StateTitle at frame 2, and the final state shows that the later quit did not replace it.
  FrameRunner runner(Script().Tap(2, GetParam().button).Quit(10), 50);
  runner.OnFrame([&](int frame) {
    if (frame == 2) stateAfterPress = AppState;
  });
  runner.Run(CreditsScreen);
  EXPECT_EQ(stateAfterPress, GetParam().leaves ? StateTitle : StateCredits);
  EXPECT_EQ(AppState, GetParam().leaves ? StateTitle : StateQuit);
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditsButtonTest,
                         testing::Values(LeaveCase{ButtonA, true}, LeaveCase{ButtonX, true},
                                         LeaveCase{ButtonY, true}, LeaveCase{ButtonB, true},
                                         LeaveCase{ButtonStart, true}, LeaveCase{ButtonSelect, false},
                                         LeaveCase{ButtonUp, false}, LeaveCase{ButtonDown, false},
                                         LeaveCase{ButtonLeft, false}, LeaveCase{ButtonRight, false},
                                         LeaveCase{ButtonL, false}, LeaveCase{ButtonR, false}));

TEST_F(CreditsTest, QuitRequestEndsTheProgramEvenWithAButtonInTheSamePass) {
  // Both events fall on frame 2, and the quit has to win over the A that would lead to the title.
  FrameRunner runner(Script().Quit(2).Tap(2, ButtonA), 50);
  runner.Run(CreditsScreen);
  EXPECT_EQ(AppState, StateQuit);
  EXPECT_EQ(runner.Frames(), 3);
}

TEST_F(CreditsTest, TheFileIsReadOncePerVisit) {
  WriteCredits("[Credits]\nCreator='Dov Ida'\n");
  int difference = -1;
  FrameRunner runner(Script().Tap(10, ButtonA), 50);
  runner.OnFrame([&](int frame) {
    // The file changes while the screen is open. Frame 8 must still show the first name; reading
    // the file again on a later frame would bring up the second.
    if (frame == 2) WriteCredits("[Credits]\nCreator='Someone Else'\n");
    if (frame == 8) difference = DifferenceFromReference([&] { DrawExpectedCredits(CreditsText("by Dov Ida.")); });
  });
  runner.Run(CreditsScreen);
  EXPECT_EQ(difference, 0);
}

}  // namespace
