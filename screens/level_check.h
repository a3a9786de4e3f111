// The checks a level must pass before the editor saves or test-plays it.
#ifndef PUSHWRIGHT_SCREENS_LEVEL_CHECK_H
#define PUSHWRIGHT_SCREENS_LEVEL_CHECK_H

// 0 when WorldMap may be saved or played; 1 when it was refused, after the
// error sound and the message box that says why.
int CheckLevel();

#endif
