// Start-up, the screen dispatch loop and shutdown.
#ifndef PUSHWRIGHT_APP_STARTUP_H
#define PUSHWRIGHT_APP_STARTUP_H

// Brings up SDL, display (a window displayScale times 320x240), audio, fonts,
// buttons, timer and assets. False when the program must end; everything it
// opened is then released already.
bool StartUp(int displayScale = 1);
// Runs the screen of AppState until a screen stores StateQuit.
void DispatchLoop();
// Releases everything StartUp made, in a fixed order.
void ShutDown();
// The whole program: StartUp, DispatchLoop, ShutDown, with the game folder
// locked throughout. 0, or 1 when another game runs in this folder.
int GameMain(int displayScale = 1);

#endif
