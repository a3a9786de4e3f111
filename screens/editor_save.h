// The editor's hand-overs through files: test play, and saving into the pack.
#ifndef PUSHWRIGHT_SCREENS_EDITOR_SAVE_H
#define PUSHWRIGHT_SCREENS_EDITOR_SAVE_H

// The path of the test-play copy.
extern const char TestPlayPath[];

// Checks the level and hands it to the game screen through the test-play copy.
void StartTestPlay();
// Restores the level as it was when the test play began, and removes the copy.
void TakeBackTestPlay();
// Writes WorldMap as a new last level of the pack (SelectedLevel 0) or over
// the level it was loaded from; recounts the pack. False, after saying so,
// when the file could not be written.
bool SaveLevelToPack();

#endif
