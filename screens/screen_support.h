// Small pieces the screens share: their input state on entry and the level
// files of the selected pack.
#ifndef PUSHWRIGHT_SCREENS_SCREEN_SUPPORT_H
#define PUSHWRIGHT_SCREENS_SCREEN_SUPPORT_H

class CInputState;

// The repeat delay of the menus, the stage select and the game: 0.26 s.
const int MenuRepeatDelay = 13;

// A new input state for a screen that starts now. The one event still
// pending is dropped, so a button held from the last screen does not count.
CInputState* NewScreenInput(int repeatDelay);

// Loads level n of the selected pack into WorldMap; a file that cannot be
// opened leaves the map as it was.
void LoadPackLevel(int level);
// Shows level n of the selected pack in WorldMap. Level 0 (a new level) and a
// level whose file cannot be opened leave the map empty, so a preview never
// shows, nor hands on, a level under a number that is not its own.
void PreviewPackLevel(int level);

// AskQuestion, where a yes given while the program is asked to close does not
// count: the quit wins.
bool Confirmed(const char* question);

#endif
