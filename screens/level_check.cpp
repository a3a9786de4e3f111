/*
 * Decides whether the level in WorldMap may go on, and tells the player when it may not.
 * CheckLevel has the map judged and RefusalText turns the verdict into words; a null text is what
 * counts as acceptance.
 */
#include "screens/level_check.h"

#include "app/globals.h"
#include "app/sound.h"
#include "ui/message_box.h"

const char* RefusalText(LevelVerdict verdict) {
  switch (verdict) {
    case LevelNoPlayer:
      return "Can not save this level because there's\nno player in the level! Please add a Player\n"
             "and try again or cancel saving.\n\nPress 'A' to continue";
    case LevelTooFewBoxes:
      return "Can not save this level because the number\nof spots is greater then the number of "
             "boxes!\nPlease Add some more boxes and try again\nor cancel saving.\nPress 'A' to "
             "continue";
    case LevelNoOpenSpot:
      return "Can not save this level because there are\nno empty spots in this level! Please Add "
             "at least\none empty spot and try again or cancel saving.\n\nPress 'A' to continue";
    // A verdict without a case of its own also ends here, and CheckLevel then lets the level pass.
    default:
      return nullptr;
  }
}

int CheckLevel() {
  const char* refusal = RefusalText(JudgeLevel(WorldMap));
  if (!refusal) return 0;
  PlaySound(SoundError);
  ShowMessageBox(refusal);
  return 1;
}
