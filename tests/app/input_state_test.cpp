// The input snapshot: what SDL's events leave held, axis folding, limits.
#include <gtest/gtest.h>

#include "app/input_state.h"

namespace {

// Tests push made-up events into SDL's queue and then call Update, which stands for one frame. No
// joystick needs to be attached, as the events carry their own device numbers.
class InputStateTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The event queue belongs to SDL's video part, so it is started even though nothing is drawn.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
  }
  void TearDown() override { SDL_Quit(); }

  // SDL_PushEvent only queues the event and leaves SDL's own key table alone, so a key can show as
  // held only if Update takes it from the queue.
  static void Key(SDLKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  static void JoyButton(int joystick, int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = (Uint8)joystick;
    event.jbutton.button = (Uint8)button;
    SDL_PushEvent(&event);
  }
  // The value has to fit the event's signed 16 bit field, -32768 to 32767.
  static void Axis(int joystick, int axis, int value) {
    SDL_Event event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = (Uint8)joystick;
    event.jaxis.axis = (Uint8)axis;
    event.jaxis.value = (Sint16)value;
    SDL_PushEvent(&event);
  }
};

TEST_F(InputStateTest, KeyHeldBetweenDownAndUp) {
  CInputState input(13);
  Key(SDLK_RIGHT, true);
  input.Update();
  EXPECT_TRUE(input.keyHeld[SDLK_RIGHT]);
  input.Update();
  EXPECT_TRUE(input.keyHeld[SDLK_RIGHT]);  // no event: still held
  Key(SDLK_RIGHT, false);
  input.Update();
  EXPECT_FALSE(input.keyHeld[SDLK_RIGHT]);
}

// One Update takes both events in order, so only the last one shows: the key is up again by the
// time keyHeld is read.
TEST_F(InputStateTest, PressAndReleaseBetweenTwoFramesIsNeverSeen) {
  CInputState input(13);
  Key(SDLK_LCTRL, true);
  Key(SDLK_LCTRL, false);
  input.Update();
  EXPECT_FALSE(input.keyHeld[SDLK_LCTRL]);
}

TEST_F(InputStateTest, AxesFoldIntoDirectionButtons) {
  struct Case {
    int axis, value;
    bool down, right, up, left;
  };
  // Axis 0 is left and right, axis 1 up and down, with positive values to the right and down. A
  // direction counts as held from 3201 on; 3200 is still centred.
  const Case cases[] = {
      {0, 3201, false, true, false, false},  {0, -3201, false, false, false, true},
      {1, 3201, true, false, false, false},  {1, -3201, false, false, true, false},
      {0, 3200, false, false, false, false},  // exactly the threshold counts as centred
      {1, -3200, false, false, false, false}, {0, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    // A new state for each row, as a direction from the row before would stay held until its axis
    // was centred.
    CInputState input(13);
    Axis(0, c.axis, c.value);
    input.Update();
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " value " << c.value);
    EXPECT_EQ(input.joystickHeld[0][JoystickAxisDown], c.down);
    EXPECT_EQ(input.joystickHeld[0][JoystickAxisRight], c.right);
    EXPECT_EQ(input.joystickHeld[0][JoystickAxisUp], c.up);
    EXPECT_EQ(input.joystickHeld[0][JoystickAxisLeft], c.left);
  }
}

// A push to one side sets its own direction and does not clear the opposite one. Only a value
// within the threshold, such as 100, releases both, so a jump from 20000 to -20000 leaves right
// and left held together.
TEST_F(InputStateTest, AxisJumpingAcrossKeepsBothDirectionsUntilCentred) {
  CInputState input(13);
  Axis(0, 0, 20000);
  input.Update();
  Axis(0, 0, -20000);
  input.Update();
  EXPECT_TRUE(input.joystickHeld[0][JoystickAxisRight]);
  EXPECT_TRUE(input.joystickHeld[0][JoystickAxisLeft]);
  Axis(0, 0, 100);
  input.Update();
  EXPECT_FALSE(input.joystickHeld[0][JoystickAxisRight]);
  EXPECT_FALSE(input.joystickHeld[0][JoystickAxisLeft]);
}

// Joystick 9 and button 37 are each one past the last valid index. The loops look at the whole
// table, so a write into a neighbouring entry would show too. Joystick 8 with button 36 is the
// last valid pair and must still work.
TEST_F(InputStateTest, OutOfRangeJoystickEventsChangeNothing) {
  CInputState input(13);
  JoyButton(0, 37, true);
  JoyButton(9, 0, true);
  Axis(9, 0, 30000);
  Axis(0, 2, 30000);  // only the first two axes count
  input.Update();
  for (int j = 0; j < MaxJoysticks; j++)
    for (int b = 0; b < JoystickButtons; b++) EXPECT_FALSE(input.joystickHeld[j][b]) << j << "/" << b;
  JoyButton(8, 36, true);
  input.Update();
  EXPECT_TRUE(input.joystickHeld[8][36]);
}

TEST_F(InputStateTest, CountdownCountsFramesAndResetKeepsIt) {
  CInputState input(13);
  EXPECT_EQ(input.countdown, 0);
  EXPECT_EQ(input.repeatDelay, 13);
  // A held button acted on in frame t is next taken in frame t + 13.
  Key(SDLK_UP, true);
  std::vector<int> actions;
  // Each Update lowers a running countdown by one. Acting in frame 0 sets it to 13, the updates of
  // frames 1 to 13 bring it to 0, and frame 13 acts again. The key goes down once and stays held
  // throughout.
  for (int frame = 0; frame < 40; frame++) {
    input.Update();
    if (input.countdown == 0 && input.keyHeld[SDLK_UP]) {
      actions.push_back(frame);
      input.countdown = input.repeatDelay;
    }
  }
  EXPECT_EQ(actions, (std::vector<int>{0, 13, 26, 39}));

  // Two updates follow, so 5 has become 3 when Reset is called. Reset must leave that 3 alone, or
  // a button still held could act again too early, but it clears the keys and the quit request.
  input.countdown = 5;
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  input.Update();
  EXPECT_TRUE(input.quitRequested);
  input.Update();
  EXPECT_TRUE(input.quitRequested);  // never cleared by an update
  input.Reset();
  EXPECT_EQ(input.countdown, 3);
  EXPECT_FALSE(input.quitRequested);
  EXPECT_FALSE(input.keyHeld[SDLK_UP]);
}

TEST_F(InputStateTest, MouseButtonsWithinLimits) {
  CInputState input(6);
  SDL_Event event = {};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = 0;
  event.button.button = 3;
  SDL_PushEvent(&event);
  // One past the last button the state keeps.
  event.button.button = 32;
  SDL_PushEvent(&event);
  input.Update();
  EXPECT_TRUE(input.mouseHeld[0][3]);
  // Counting the whole table shows that button 32 was dropped and not stored under some other
  // index.
  int held = 0;
  for (auto& mouse : input.mouseHeld)
    for (bool b : mouse) held += b;
  EXPECT_EQ(held, 1);
}

// The first state has already taken both events from the queue, and no key-up was sent. The second
// starts with nothing held and finds no events, so neither a key nor a quit request passes from
// one state to the next.
TEST_F(InputStateTest, ANewStateStartsClearEvenWhileAKeyIsDown) {
  {
    CInputState first(13);
    Key(SDLK_LCTRL, true);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    first.Update();
    EXPECT_TRUE(first.quitRequested);
  }
  CInputState next(13);
  next.Update();
  EXPECT_FALSE(next.keyHeld[SDLK_LCTRL]);
  EXPECT_FALSE(next.quitRequested);
}

}  // namespace
