#include "screens/level_delete.h"

#include <cstdio>
#include <unistd.h>

#include "app/globals.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "screens/screen_support.h"
#include "ui/message_box.h"

namespace {

const int TextSize = 200;

bool MoveLevel(int from, int to) {
  char source[LevelPathSize], target[LevelPathSize];
  LevelPath(source, sizeof source, from);
  LevelPath(target, sizeof target, to);
  return rename(source, target) == 0;
}

// Renames run upward, each into the number just freed, so no rename ever
// replaces a level; one that fails stops the renumbering, and the pack is
// counted again as far as it now goes.
void DeleteSelectedLevel() {
  char path[LevelPathSize];
  LevelPath(path, sizeof path, SelectedLevel);
  if (remove(path) != 0) {
    ShowMessageBox("Could not delete the level!\n\nPress (A) to continue");
    return;
  }
  bool renumbered = true;
  for (int level = SelectedLevel; level < LevelCount && renumbered; level++)
    renumbered = MoveLevel(level + 1, level);
  sync();
  if (renumbered) {
    LevelCount--;
  } else {
    CountLevels();
    char message[TextSize];
    snprintf(message, sizeof message,
             "Could not renumber the levels!\nThe pack now has %d levels.\n\nPress (A) to continue",
             LevelCount);
    ShowMessageBox(message);
  }
  if (SelectedLevel > LevelCount) SelectedLevel = LevelCount;
  PreviewPackLevel(SelectedLevel);
}

}  // namespace

void AskToDeleteLevel(CInputState& input) {
  char question[TextSize];
  snprintf(question, sizeof question,
           "Are you sure you want to delete this level:\n%s - Level %d\n\n"
           "Press (A) to Delete (X) to Cancel",
           PackDisplayName, SelectedLevel);
  if (Confirmed(question)) DeleteSelectedLevel();  // never on the way out
  input.Reset();
}
