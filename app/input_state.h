// A screen's snapshot of what is held right now, built from SDL's events.
#ifndef PUSHWRIGHT_APP_INPUT_STATE_H
#define PUSHWRIGHT_APP_INPUT_STATE_H

#include <SDL.h>

const int MaxJoysticks = 9;
const int JoystickButtons = 37;  // 32..35 are the folded axis directions
const int JoystickAxisDown = 32;
const int JoystickAxisRight = 33;
const int JoystickAxisUp = 34;
const int JoystickAxisLeft = 35;
const int JoystickNoButton = 36;
const int AxisThreshold = 3200;
const int MaxMice = 10;
const int MouseButtons = 32;

class CInputState {
 public:
  explicit CInputState(int repeatDelay);
  void Update();
  void Reset();
  // After a button acted: the buttons are looked at again only when the
  // countdown has run out, so a held button repeats every repeatDelay passes.
  void StartRepeatDelay();

  bool joystickHeld[MaxJoysticks][JoystickButtons];
  bool quitRequested;
  bool keyHeld[SDLK_LAST];
  bool mouseHeld[MaxMice][MouseButtons];
  int joystickCount;
  int countdown;
  int repeatDelay;

 private:
  void HandleEvent(const SDL_Event& event);
  void HandleAxis(const SDL_JoyAxisEvent& motion);
};

#endif
