/*
 * Helpers for entering a screen, loading pack levels into WorldMap and asking questions.
 */
#include "screens/screen_support.h"

#include "app/globals.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "ui/message_box.h"

CInputState* NewScreenInput(int repeatDelay) {
  // The caller owns the object and must delete it.
  CInputState* input = new CInputState(repeatDelay);
  SDL_Event dropped;
  SDL_PollEvent(&dropped);
  return input;
}

void LoadPackLevel(int level) {
  char path[LevelPathSize];
  LevelPath(path, sizeof path, level);
  WorldMap.Load(path);
}

void PreviewPackLevel(int level) {
  // Cleared first, since a failed load would otherwise leave the previous level showing.
  WorldMap.RemoveAll();
  if (level >= 1) LoadPackLevel(level);
}

bool Confirmed(const char* question) { return AskQuestion(question) && AppState != StateQuit; }
