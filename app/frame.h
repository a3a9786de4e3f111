// Presenting a composed frame and waiting for the next 50 Hz tick. Every wait
// of every screen and box goes through here, so tests can run frames at once.
#ifndef PUSHWRIGHT_APP_FRAME_H
#define PUSHWRIGHT_APP_FRAME_H

#include <SDL.h>

// Black display, FrameSurface blitted at its offset, flip; no waiting. (A
// display that keeps its pixels gets only the rows that changed.)
void ShowFrame();
// The next ShowFrame sends the whole display to the screen: a new display has
// shown nothing yet.
void PresentWholeDisplayNext();
// Waits for the next frame tick.
void WaitFrame();
// ShowFrame, then WaitFrame: the end of every screen pass.
void PresentFrame();
// A short pause of the given milliseconds.
void PauseMs(Uint32 milliseconds);

// When set, called in place of every frame wait (with the pause length for
// PauseMs, 0 for a frame tick); the headless test harness uses this.
typedef void (*FrameWaitHook)(Uint32 pauseMilliseconds);
void SetFrameWaitHook(FrameWaitHook hook);

#endif
