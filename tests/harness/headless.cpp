#include <cstdlib>

#include "app/globals.h"
#include "app/startup.h"
#include "app/theme.h"
#include "tests/harness/harness.h"

namespace harness {

void ResetGlobals() {
  AppState = StateTitle;
  DisplaySurface = FrameSurface = nullptr;
  FrameOffsetX = FrameOffsetY = 0;
  DrawingShortcuts = true;
  FontSmall = FontLarge = FontMenu = nullptr;
  ButtonMap = nullptr;
  WorldMap.RemoveAll();
  WorldMap.sortDisabled = false;
  SetDefaultTheme();
  BackgroundImage = FloorImage = PlayerImage = BoxImage = nullptr;
  SpotImage = EmptyImage = WallImage = TitleImage = nullptr;
  SoundEnabled = true;
  Volume = 100;
  for (Mix_Music*& music : MusicList) music = nullptr;
  MusicCount = 0;
  SelectedMusic = 0;
  MusicFinished = false;
  SoundDrop = SoundMenu = SoundSelect = SoundError = SoundStageEnd = nullptr;
  for (char* name : PackList) name[0] = '\0';
  PackCount = PackIndex = 0;
  PackDisplayName[0] = PackName[0] = '\0';
  LevelCount = 0;
  UnlockedLevel = 1;
  SelectedLevel = 0;
  EditorMode = LevelModified = TestPlayActive = false;
}

bool StartHeadless(bool audio) {
  ResetGlobals();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // An audio driver that does not exist makes the device fail to open.
  setenv("SDL_AUDIODRIVER", audio ? "dummy" : "no-such-audio-driver", 1);
  return StartUp();
}

void ShutDownHeadless() { ShutDown(); }

}  // namespace harness
