/*
 * Defines the state that screens and services share, and puts it back to its starting values. Most
 * starting values stand twice, in the definition and in ResetGlobalState, so a change to one needs
 * the same change in the other. FrameTimer, GraphicsGeneration and GameFolderLock are left alone
 * by the reset.
 */
#include "app/globals.h"

int AppState = StateTitle;

SDL_Surface* DisplaySurface = nullptr;
SDL_Surface* FrameSurface = nullptr;
int FrameOffsetX = 0;
int FrameOffsetY = 0;
int DisplayScale = 1;
FPSmanager FrameTimer;
bool DrawingShortcuts = true;

TTF_Font* FontSmall = nullptr;
TTF_Font* FontLarge = nullptr;
TTF_Font* FontMenu = nullptr;

CButtonMap* ButtonMap = nullptr;
CLevelMap WorldMap;

SDL_Color TextColor = DefaultTextColor;
Uint8 MenuBoxColor[4];  // set by SetDefaultTheme at start-up
Uint8 MenuBoxBorderColor[4];

SDL_Surface* BackgroundImage = nullptr;
SDL_Surface* FloorImage = nullptr;
SDL_Surface* PlayerImage = nullptr;
SDL_Surface* BoxImage = nullptr;
SDL_Surface* SpotImage = nullptr;
SDL_Surface* EmptyImage = nullptr;
SDL_Surface* WallImage = nullptr;
SDL_Surface* TitleImage = nullptr;
// Keeps counting across a reset: starting again from 0 could repeat a number that something drawn
// from older images still remembers.
Uint32 GraphicsGeneration = 0;

bool SoundEnabled = true;
int Volume = 100;
Mix_Music* MusicList[MusicSlots] = {};
int MusicCount = 0;
int SelectedMusic = 0;
std::atomic<bool> MusicFinished(false);
Mix_Chunk* SoundDrop = nullptr;
Mix_Chunk* SoundMenu = nullptr;
Mix_Chunk* SoundSelect = nullptr;
Mix_Chunk* SoundError = nullptr;
Mix_Chunk* SoundStageEnd = nullptr;

char PackList[MaxPacks][PackNameSize] = {};
int PackCount = 0;
int PackIndex = 0;
char PackDisplayName[PackNameSize] = "";
char PackName[PackNameSize] = "";
int LevelCount = 0;
int UnlockedLevel = 1;

int SelectedLevel = 0;
bool EditorMode = false;
bool LevelModified = false;
bool TestPlayActive = false;

// Held for the life of the game: no reset ever lets it go.
int GameFolderLock = -1;

// LoadGraphics also calls this before it reads a pack's colors.txt, so a pack without that file
// does not keep the colours of the pack before it.
void SetDefaultTheme() {
  TextColor = DefaultTextColor;
  for (int i = 0; i < 4; i++) {
    MenuBoxColor[i] = DefaultMenuBoxColor[i];
    MenuBoxBorderColor[i] = DefaultMenuBoxBorderColor[i];
  }
}

// In the order of the definitions above. The images, sounds, music and fonts
// are only forgotten here: ShutDown frees them.
void ResetGlobalState() {
  AppState = StateTitle;
  DisplaySurface = FrameSurface = nullptr;
  FrameOffsetX = FrameOffsetY = 0;
  DisplayScale = 1;
  DrawingShortcuts = true;
  FontSmall = FontLarge = FontMenu = nullptr;
  // IsKeyHeld and IsButtonHeld go through this pointer, so a map has to be set again before input
  // is queried.
  ButtonMap = nullptr;
  // WorldMap is an object, not a pointer, so it is emptied in place, and its sortDisabled flag is
  // put back separately.
  WorldMap.RemoveAll();
  WorldMap.sortDisabled = false;
  SetDefaultTheme();
  BackgroundImage = FloorImage = PlayerImage = BoxImage = nullptr;
  SpotImage = EmptyImage = WallImage = TitleImage = nullptr;
  SoundEnabled = true;
  Volume = 100;
  // The loop variable is a reference to the pointer; a plain copy would be set to null and leave
  // the array as it was.
  for (Mix_Music*& music : MusicList) music = nullptr;
  MusicCount = 0;
  SelectedMusic = 0;
  MusicFinished = false;
  SoundDrop = SoundMenu = SoundSelect = SoundError = SoundStageEnd = nullptr;
  // Ending each name at its first character is enough to make it an empty string; the bytes behind
  // it stay.
  for (char* name : PackList) name[0] = '\0';
  PackCount = PackIndex = 0;
  PackDisplayName[0] = PackName[0] = '\0';
  LevelCount = 0;
  UnlockedLevel = 1;
  SelectedLevel = 0;
  EditorMode = LevelModified = TestPlayActive = false;
}
