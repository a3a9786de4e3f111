// Scripts of button taps spaced so that every tap is taken once: each tap is
// held one frame and the next comes after the screen's repeat delay.
#ifndef PUSHWRIGHT_TESTS_SCREENS_EDITOR_STEPS_H
#define PUSHWRIGHT_TESTS_SCREENS_EDITOR_STEPS_H

#include "app/button_map.h"
#include "tests/harness/harness.h"

namespace screentest {

struct Steps {
  harness::Script script;
  int frame = 3;
  int gap = 15;  // more than the menus' 13 frames, and the editor's 6

  Steps& Tap(unsigned button, int times = 1) {
    for (int i = 0; i < times; i++) {
      script.Tap(frame, button);
      frame += gap;
    }
    return *this;
  }
  Steps& Wait(int frames) {
    frame += frames;
    return *this;
  }
  Steps& Quit() {
    script.Quit(frame);
    frame += gap;
    return *this;
  }
  // Types text (a-z, digits, space) in the name entry and accepts it.
  Steps& Type(const char* text) {
    const char ring[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
    const int size = sizeof ring - 1;
    for (const char* c = text; *c; c++) {
      if (c != text) Tap(ButtonRight);  // a new position starts as an a
      int ups = 0;
      while (ring[ups] != *c) ups++;
      if (ups <= size / 2)
        Tap(ButtonUp, ups);
      else
        Tap(ButtonDown, size - ups);
    }
    return Tap(ButtonA);
  }
};

}  // namespace screentest

#endif
