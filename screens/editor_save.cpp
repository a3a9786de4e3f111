#include "screens/editor_save.h"

#include <cstdio>
#include <unistd.h>

#include "app/globals.h"
#include "app/level_packs.h"
#include "screens/level_check.h"
#include "screens/screen_support.h"
#include "ui/message_box.h"

const char TestPlayPath[] = "./temp.lev";

void StartTestPlay() {
  if (CheckLevel() != 0) return;
  // Without the copy the level could not be given back as it was.
  if (!WorldMap.Save(TestPlayPath)) {
    ShowMessageBox("Can not test this level because the\ntest copy could not be written!\n\n"
                   "Press 'A' to continue");
    return;
  }
  AppState = StateGame;
  TestPlayActive = true;
}

void TakeBackTestPlay() {
  WorldMap.Load(TestPlayPath);
  remove(TestPlayPath);
  sync();
  TestPlayActive = false;
}

bool SaveLevelToPack() {
  int level = SelectedLevel == 0 ? LevelCount + 1 : SelectedLevel;
  char path[LevelPathSize];
  LevelPath(path, sizeof path, level);
  if (!WorldMap.Save(path)) {
    ShowMessageBox("Can not save this level because the\nfile could not be written!\n\n"
                   "Press 'A' to continue");
    return false;
  }
  CountLevels();
  // The number just written: a recount can reach a stray file past a gap.
  SelectedLevel = level;
  return true;
}
