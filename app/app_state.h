// The screen states the dispatch loop follows. 2 and 5 are never used.
#ifndef PUSHWRIGHT_APP_APP_STATE_H
#define PUSHWRIGHT_APP_APP_STATE_H

enum {
  StateTitle = 0,
  StateCredits = 1,
  StateQuit = 3,
  StateGame = 4,
  StateStageSelect = 6,
  StateEditor = 7,
  StateEditorMenu = 8
};

#endif
