/*
 * Links each logical button to a joystick button and an SDL key, and tells from an input snapshot
 * whether that button is held. DefineDefaultButtons fills a map slot by slot; IsKeyHeld and
 * IsButtonHeld look a slot up through the global ButtonMap and use the result as an index into the
 * tables of CInputState. ButtonMap starts as null, so it has to point at a map before either of
 * them is called.
 */
#include "app/button_map.h"

#include <SDL.h>
#include <cstdio>

#include "app/globals.h"
#include "app/input_state.h"

CButtonMap::CButtonMap() {
  for (Slot& slot : slots) {
    slot.description[0] = '\0';
    slot.joystickButton = JoystickNoButton;
    // SDLK_UNKNOWN is 0, which IsKeyHeld rejects, so a slot that was never defined has no held
    // key.
    slot.key = SDLK_UNKNOWN;
    slot.keyName[0] = '\0';
  }
}

bool CButtonMap::DefineButton(unsigned slot, const char* description, int joystickButton, int key,
                              const char* keyName) {
  // The slot is unsigned, so a negative argument becomes a huge number and fails this same test.
  if (slot >= ButtonSlots) return false;
  Slot& s = slots[slot];
  snprintf(s.description, sizeof s.description, "%s", description);
  s.joystickButton = joystickButton;
  s.key = key;
  // A name longer than 14 characters is cut to fit and still terminated.
  snprintf(s.keyName, sizeof s.keyName, "%s", keyName);
  return true;
}

int CButtonMap::GetJoystickButton(unsigned slot) const {
  return slot < ButtonSlots ? slots[slot].joystickButton : -1;
}

int CButtonMap::GetKey(unsigned slot) const { return slot < ButtonSlots ? slots[slot].key : -1; }

const char* CButtonMap::GetKeyName(unsigned slot) const {
  return slot < ButtonSlots ? slots[slot].keyName : "";
}

void DefineDefaultButtons(CButtonMap& map) {
  map.DefineButton(ButtonSelect, "Go back / Quit", 7, SDLK_ESCAPE, "SELECT");
  map.DefineButton(ButtonR, "Next Music / Inc Level +5", 5, SDLK_BACKSPACE, "R");
  map.DefineButton(ButtonL, "Prev Music / Dec Level -5", 4, SDLK_TAB, "L");
  // The four directions name the folded axis entries 32 to 35, which CInputState sets from stick
  // motion, so the stick reads like a button.
  map.DefineButton(ButtonLeft, "Left", JoystickAxisLeft, SDLK_LEFT, "LEFT");
  map.DefineButton(ButtonRight, "Right", JoystickAxisRight, SDLK_RIGHT, "RIGHT");
  map.DefineButton(ButtonDown, "Down", JoystickAxisDown, SDLK_DOWN, "DOWN");
  map.DefineButton(ButtonUp, "Up", JoystickAxisUp, SDLK_UP, "UP");
  map.DefineButton(ButtonA, "Select / Place part", 0, SDLK_LCTRL, "A");
  map.DefineButton(ButtonX, "Center level", 2, SDLK_SPACE, "X");
  map.DefineButton(ButtonY, "New Level / Erase all parts", 3, SDLK_LSHIFT, "Y");
  map.DefineButton(ButtonB, "Hide position / Statistics", 1, SDLK_LALT, "B");
  map.DefineButton(ButtonStart, "Restart / Test level", 6, SDLK_RETURN, "START");
}

bool IsKeyHeld(const CInputState& input, unsigned button) {
  int key = ButtonMap->GetKey(button);
  // The lower bound drops both the -1 of a bad slot and SDLK_UNKNOWN; the upper one keeps the
  // index inside keyHeld.
  return key > 0 && key < SDLK_LAST && input.keyHeld[key];
}

bool IsButtonHeld(const CInputState& input, unsigned button) {
  int joystickButton = ButtonMap->GetJoystickButton(button);
  // Row 0 is the first joystick; the others are not consulted.
  if (joystickButton >= 0 && joystickButton < JoystickButtons && input.joystickHeld[0][joystickButton])
    return true;
  return IsKeyHeld(input, button);
}
