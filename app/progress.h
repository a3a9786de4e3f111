// The saved progress of a pack: its highest unlocked level, in "./<PackName>.dat".
#ifndef PUSHWRIGHT_APP_PROGRESS_H
#define PUSHWRIGHT_APP_PROGRESS_H

#include <SDL.h>

const int ProgressFileSize = 68;
const int MaxProgressLevel = 1001;  // the last level the table can encode
const Uint32 ProgressCheckConstant = 0x5A3C96E1u;

void LoadProgress();  // sets UnlockedLevel; 1 for a missing, short or altered file
bool SaveProgress();  // writes UnlockedLevel; false when the file could not be written

#endif
