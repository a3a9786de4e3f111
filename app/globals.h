// Every global of the game, declared once. Screens and services read and
// write these directly; nothing here is guarded by a lock (one thread).
#ifndef PUSHWRIGHT_APP_GLOBALS_H
#define PUSHWRIGHT_APP_GLOBALS_H

#include <atomic>
#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "app/app_state.h"
#include "world/level_map.h"

class CButtonMap;

// The handheld's display, and the frame every screen draws.
const int ScreenWidth = 320;
const int ScreenHeight = 240;
const int MaxPacks = 200;
const int PackNameSize = 21;  // 20 characters and the terminator
const int MusicSlots = 26;
const int ProgressTableSize = 1004;

extern int AppState;

extern SDL_Surface* DisplaySurface;
extern SDL_Surface* FrameSurface;
extern int FrameOffsetX;
extern int FrameOffsetY;
// Each pixel of the frame is shown as a block of DisplayScale x DisplayScale
// display pixels (--scale on a desktop); 1 on the handheld.
extern int DisplayScale;
extern FPSmanager FrameTimer;
// The shortcuts that draw the same pixels for fewer instructions (row copies,
// kept text lines, presenting changed rows); off, every frame is drawn the
// plain way, which the tests compare against.
extern bool DrawingShortcuts;

extern TTF_Font* FontSmall;
extern TTF_Font* FontLarge;
extern TTF_Font* FontMenu;

extern CButtonMap* ButtonMap;
extern CLevelMap WorldMap;

extern SDL_Color TextColor;
extern Uint8 MenuBoxColor[4];
extern Uint8 MenuBoxBorderColor[4];
// The theme of a pack without colors.txt, and the colors.txt a new pack gets.
const SDL_Color DefaultTextColor = {127, 82, 33, 0};
const Uint8 DefaultMenuBoxColor[4] = {187, 164, 134, 255};
const Uint8 DefaultMenuBoxBorderColor[4] = {153, 123, 87, 255};

extern SDL_Surface* BackgroundImage;
extern SDL_Surface* FloorImage;
extern SDL_Surface* PlayerImage;
extern SDL_Surface* BoxImage;
extern SDL_Surface* SpotImage;
extern SDL_Surface* EmptyImage;
extern SDL_Surface* WallImage;
extern SDL_Surface* TitleImage;
// Counts the loads and frees of the images, so that what was drawn from them
// is known to be stale even when a new image lands at a freed one's address.
extern Uint32 GraphicsGeneration;

extern bool SoundEnabled;
extern int Volume;
extern Mix_Music* MusicList[MusicSlots];
extern int MusicCount;
extern int SelectedMusic;
extern std::atomic<bool> MusicFinished;  // written by the mixer's audio thread
extern Mix_Chunk* SoundDrop;
extern Mix_Chunk* SoundMenu;
extern Mix_Chunk* SoundSelect;
extern Mix_Chunk* SoundError;
extern Mix_Chunk* SoundStageEnd;

extern char PackList[MaxPacks][PackNameSize];
extern int PackCount;
extern int PackIndex;
extern char PackDisplayName[PackNameSize];
extern char PackName[PackNameSize];
extern int LevelCount;
extern int UnlockedLevel;
extern const Uint8 ProgressTable[ProgressTableSize];

extern int SelectedLevel;
extern bool EditorMode;
extern bool LevelModified;
extern bool TestPlayActive;

// The open lock file that keeps a second game out of this folder; -1 when none is held.
extern int GameFolderLock;

// Every global back to its value when the program starts: start-up runs it
// first, and the tests between one game and the next.
void ResetGlobalState();
// The three theme colours back to the defaults.
void SetDefaultTheme();

#endif
