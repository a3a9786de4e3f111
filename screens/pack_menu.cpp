/*
 * Turns held direction buttons into marker moves and pack changes for menus that have a pack line.
 */
#include "screens/pack_menu.h"

#include "app/button_map.h"
#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/sound.h"

void StepPack(int step) {
  int index = PackIndex + step;
  // With 3 packs, a step of 1 from index 2 gives 3 and stops here, before any images are loaded
  // again.
  if (PackCount <= 0 || index < 0 || index >= PackCount) return;
  SelectPack(index);
  LoadGraphics();
}

bool MoveInPackMenu(const CInputState& input, int& line, int lines, int packLine) {
  if (IsKeyHeld(input, ButtonLeft)) {
    // On other lines the press still counts as handled, so true is returned.
    if (line == packLine) StepPack(-1);
  } else if (IsKeyHeld(input, ButtonRight)) {
    if (line == packLine) StepPack(1);
  } else if (IsKeyHeld(input, ButtonUp)) {
    if (line > 1) {
      line--;
      PlaySound(SoundMenu);
    }
  } else if (IsKeyHeld(input, ButtonDown)) {
    if (line < lines) {
      line++;
      PlaySound(SoundMenu);
    }
  } else {
    return false;
  }
  return true;
}
