#include "app/globals.h"
#include "screens/screens.h"

// Placeholder until the screen is built: back to the title screen.
void StageSelectScreen() { AppState = StateTitle; }
