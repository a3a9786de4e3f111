/*
 * Builds a list of input events, each set for a frame, through calls that chain. Press and Release
 * store a button number and leave the event's key unset, while the other inputs fill in an SDL
 * event and go through Raw. Entries stay in the order of the calls, which need not be the order of
 * frames.
 */
#include <algorithm>

#include "tests/harness/harness.h"

namespace harness {

static SDL_Event Blank(Uint8 type) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = type;
  return event;
}

Script& Script::Press(int frame, unsigned button) {
  entries.push_back({frame, true, button, true, Blank(SDL_KEYDOWN)});
  return *this;
}

Script& Script::Release(int frame, unsigned button) {
  entries.push_back({frame, true, button, false, Blank(SDL_KEYUP)});
  return *this;
}

// Tap(10, button, 3) presses in frame 10 and releases in frame 13.
Script& Script::Tap(int frame, unsigned button, int heldFrames) {
  return Press(frame, button).Release(frame + heldFrames, button);
}

Script& Script::PressKey(int frame, int key) {
  SDL_Event event = Blank(SDL_KEYDOWN);
  event.key.keysym.sym = (SDLKey)key;
  return Raw(frame, event);
}

Script& Script::ReleaseKey(int frame, int key) {
  SDL_Event event = Blank(SDL_KEYUP);
  event.key.keysym.sym = (SDLKey)key;
  return Raw(frame, event);
}

Script& Script::JoystickButton(int frame, int joystick, int button, bool down) {
  SDL_Event event = Blank(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
  event.jbutton.which = (Uint8)joystick;
  event.jbutton.button = (Uint8)button;
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return Raw(frame, event);
}

// The value must lie in -32768 to 32767, or the cast changes it.
Script& Script::JoystickAxis(int frame, int joystick, int axis, int value) {
  SDL_Event event = Blank(SDL_JOYAXISMOTION);
  event.jaxis.which = (Uint8)joystick;
  event.jaxis.axis = (Uint8)axis;
  event.jaxis.value = (Sint16)value;
  return Raw(frame, event);
}

Script& Script::Quit(int frame) { return Raw(frame, Blank(SDL_QUIT)); }

Script& Script::Raw(int frame, const SDL_Event& event) {
  entries.push_back({frame, false, 0, false, event});
  return *this;
}

// One past the latest frame, or 0 for an empty script: a last release in frame 13 gives 14.
int Script::End() const {
  int last = 0;
  for (const Entry& entry : entries) last = std::max(last, entry.frame + 1);
  return last;
}

}  // namespace harness
