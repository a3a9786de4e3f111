/*
 * Deletes the selected level of the pack once the player has confirmed it. DeletePackLevel does
 * the file work, and its result decides which box appears and whether the selection and preview
 * are refreshed.
 */
#include "screens/level_delete.h"

#include <cstdio>

#include "app/globals.h"
#include "app/input_state.h"
#include "app/level_packs.h"
#include "screens/screen_support.h"
#include "ui/message_box.h"

namespace {

const int TextSize = 200;

void DeleteSelectedLevel() {
  LevelDeletion deletion = DeletePackLevel(SelectedLevel);
  if (deletion == LevelNotDeleted) {
    ShowMessageBox("Could not delete the level!\n\nPress (A) to continue");
    return;
  }
  // Unlike the case above this one does not return: the level count may have changed, so the
  // selection and preview still need refreshing.
  if (deletion == LevelsNotRenumbered) {
    char message[TextSize];
    snprintf(message, sizeof message,
             "Could not renumber the levels!\nThe pack now has %d levels.\n\nPress (A) to continue",
             LevelCount);
    ShowMessageBox(message);
  }
  // Deleting level 7 of 7 leaves 6 levels and selects 6; deleting the only level selects 0, whose
  // preview is an empty map.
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
