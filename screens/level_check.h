// The checks a level must pass before the editor saves or test-plays it.
#ifndef PUSHWRIGHT_SCREENS_LEVEL_CHECK_H
#define PUSHWRIGHT_SCREENS_LEVEL_CHECK_H

#include "world/level_rules.h"

// What the message box says when the level is refused with the verdict;
// null for LevelAccepted. The messages speak of saving also before a test play.
const char* RefusalText(LevelVerdict verdict);

// 0 when WorldMap may be saved or played; 1 when it was refused, after the
// error sound and the message box that says why.
int CheckLevel();

#endif
