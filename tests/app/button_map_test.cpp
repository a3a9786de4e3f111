/*
 * Pins down the default button assignments and the limits of CButtonMap: which slots exist, what a
 * lookup outside them returns, and how long a stored key name can get.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>

#include "app/button_map.h"

TEST(ButtonMap, DefaultsMatchTheHandheld) {
  CButtonMap map;
  DefineDefaultButtons(map);
  struct Row {
    unsigned slot;
    int joystick;
    int key;
    const char* name;
  };
  const Row rows[] = {
      {ButtonUp, 34, SDLK_UP, "UP"},         {ButtonRight, 33, SDLK_RIGHT, "RIGHT"},
      {ButtonDown, 32, SDLK_DOWN, "DOWN"},   {ButtonLeft, 35, SDLK_LEFT, "LEFT"},
      {ButtonA, 0, SDLK_LCTRL, "A"},         {ButtonX, 2, SDLK_SPACE, "X"},
      {ButtonY, 3, SDLK_LSHIFT, "Y"},        {ButtonB, 1, SDLK_LALT, "B"},
      {ButtonStart, 6, SDLK_RETURN, "START"}, {ButtonSelect, 7, SDLK_ESCAPE, "SELECT"},
      {ButtonL, 4, SDLK_TAB, "L"},           {ButtonR, 5, SDLK_BACKSPACE, "R"},
  };
  // The slot streamed after a check names the failing row.
  for (const Row& row : rows) {
    EXPECT_EQ(map.GetJoystickButton(row.slot), row.joystick) << row.slot;
    EXPECT_EQ(map.GetKey(row.slot), row.key) << row.slot;
    EXPECT_STREQ(map.GetKeyName(row.slot), row.name);
  }
  // Slots 12 and 13 have no row above, but the defaults still give them a joystick number.
  EXPECT_EQ(map.GetJoystickButton(12), 36);
  EXPECT_EQ(map.GetJoystickButton(13), 36);
  // Slot 14 is the first one past the end, and lookups there answer -1.
  EXPECT_EQ(map.GetKey(14), -1);
  EXPECT_EQ(map.GetJoystickButton(14), -1);
}

TEST(ButtonMap, DefineButtonRefusesSlotsAboveThirteenAndBoundsItsTexts) {
  CButtonMap map;
  EXPECT_FALSE(map.DefineButton(14, "x", 1, SDLK_a, "x"));
  // The refused definition must leave no trace, so the lookup still gives -1.
  EXPECT_EQ(map.GetKey(14), -1);
  std::string longText(5000, 'd');
  EXPECT_TRUE(map.DefineButton(13, longText.c_str(), 3, SDLK_b, "a-very-long-key-name"));
  EXPECT_EQ(map.GetKey(13), SDLK_b);
  // The key name passed in has 20 characters, of which the first 14 are kept.
  EXPECT_EQ(strlen(map.GetKeyName(13)), 14u);
}
