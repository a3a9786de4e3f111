/*
 * Folds SDL's event queue into tables of what is held now. Each Update counts the repeat delay
 * down by one and then drains the queue; an entry keeps its value until another event or Reset
 * changes it, so a held key needs no further events to stay held.
 */
#include "app/input_state.h"

#include <cstring>

CInputState::CInputState(int repeatDelay) {
  // The tables are plain arrays with no initial values, so they are cleared before anything reads
  // them.
  Reset();
  joystickCount = SDL_NumJoysticks();
  // The handles are not kept: opening is what makes SDL deliver the events.
  for (int j = 0; j < joystickCount; j++) SDL_JoystickOpen(j);
  SDL_JoystickEventState(SDL_ENABLE);
  this->repeatDelay = repeatDelay;
  countdown = 0;
}

// A key that is physically down reads as released after this until SDL reports it pressed again.
// The countdown is not touched.
void CInputState::Reset() {
  memset(joystickHeld, 0, sizeof joystickHeld);
  memset(mouseHeld, 0, sizeof mouseHeld);
  memset(keyHeld, 0, sizeof keyHeld);
  quitRequested = false;
}

void CInputState::StartRepeatDelay() { countdown = repeatDelay; }

void CInputState::Update() {
  // With a repeatDelay of 5, StartRepeatDelay sets 5 and the fifth Update after it reaches 0,
  // where the countdown stays.
  if (countdown > 0) countdown--;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void CInputState::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Stays set until Reset, so a screen may test it at any point after Update.
      quitRequested = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The key symbol is used directly as an index, so values outside the table are dropped.
      if (event.key.keysym.sym >= 0 && event.key.keysym.sym < SDLK_LAST)
        keyHeld[event.key.keysym.sym] = event.type == SDL_KEYDOWN;
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (event.jbutton.button < JoystickButtons && event.jbutton.which < MaxJoysticks)
        joystickHeld[event.jbutton.which][event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
      break;
    case SDL_JOYAXISMOTION:
      if (event.jaxis.which < MaxJoysticks) HandleAxis(event.jaxis);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which < MaxMice && event.button.button < MouseButtons)
        mouseHeld[event.button.which][event.button.button] = event.type == SDL_MOUSEBUTTONDOWN;
      break;
    default:
      break;
  }
}

// A value past the threshold sets its own direction without clearing the
// opposite one; only a centred value clears both.
void CInputState::HandleAxis(const SDL_JoyAxisEvent& motion) {
  int positive, negative;
  if (motion.axis == 0) {
    positive = JoystickAxisRight;
    negative = JoystickAxisLeft;
  } else if (motion.axis == 1) {
    positive = JoystickAxisDown;
    negative = JoystickAxisUp;
  } else {
    // Axes other than the first two have no entries in the table and are ignored.
    return;
  }
  bool* held = joystickHeld[motion.which];
  // Both comparisons are strict: 3201 sets the positive direction, while 3200 and -3200 still
  // count as centred.
  if (motion.value > AxisThreshold) {
    held[positive] = true;
  } else if (motion.value < -AxisThreshold) {
    held[negative] = true;
  } else {
    held[positive] = false;
    held[negative] = false;
  }
}
