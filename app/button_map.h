// The logical buttons of the handheld and the keys and joystick buttons that
// stand for them.
#ifndef PUSHWRIGHT_APP_BUTTON_MAP_H
#define PUSHWRIGHT_APP_BUTTON_MAP_H

class CInputState;

enum {
  ButtonUp = 0,
  ButtonRight = 1,
  ButtonDown = 2,
  ButtonLeft = 3,
  ButtonA = 4,
  ButtonX = 5,
  ButtonY = 6,
  ButtonB = 7,
  ButtonStart = 8,
  ButtonSelect = 9,
  ButtonL = 10,
  ButtonR = 11
};

const unsigned ButtonSlots = 14;
const int ButtonDescriptionSize = 1024;
const int ButtonKeyNameSize = 15;

class CButtonMap {
 public:
  CButtonMap();
  bool DefineButton(unsigned slot, const char* description, int joystickButton, int key,
                    const char* keyName);
  int GetJoystickButton(unsigned slot) const;
  int GetKey(unsigned slot) const;
  const char* GetKeyName(unsigned slot) const;

 private:
  struct Slot {
    char description[ButtonDescriptionSize];
    int joystickButton;
    int key;
    char keyName[ButtonKeyNameSize];
  };
  Slot slots[ButtonSlots];
};

// Fills in the built-in definitions of the twelve logical buttons.
void DefineDefaultButtons(CButtonMap& map);

// The key of a logical button is held (every screen reads keys).
bool IsKeyHeld(const CInputState& input, unsigned button);
// The key, or the button on the first joystick, is held (boxes and text entry).
bool IsButtonHeld(const CInputState& input, unsigned button);

#endif
