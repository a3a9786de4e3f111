// Deleting a level from the stage select in editor mode.
#ifndef PUSHWRIGHT_SCREENS_LEVEL_DELETE_H
#define PUSHWRIGHT_SCREENS_LEVEL_DELETE_H

class CInputState;

// Asks whether to delete level SelectedLevel and, on yes, deletes its file and
// moves the levels behind it one number down. Resets the input either way.
void AskToDeleteLevel(CInputState& input);

#endif
