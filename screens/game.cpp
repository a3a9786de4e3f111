#include "app/globals.h"
#include "screens/screens.h"

// Placeholder until the screen is built: back to the title screen.
void GameScreen() { AppState = StateTitle; }
