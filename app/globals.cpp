#include "app/globals.h"

int AppState = StateTitle;

SDL_Surface* DisplaySurface = nullptr;
SDL_Surface* FrameSurface = nullptr;
int FrameOffsetX = 0;
int FrameOffsetY = 0;
FPSmanager FrameTimer;
bool DrawingShortcuts = true;

TTF_Font* FontSmall = nullptr;
TTF_Font* FontLarge = nullptr;
TTF_Font* FontMenu = nullptr;

CButtonMap* ButtonMap = nullptr;
CLevelMap WorldMap;

SDL_Color TextColor = {127, 82, 33, 0};
Uint8 MenuBoxColor[4] = {187, 164, 134, 255};
Uint8 MenuBoxBorderColor[4] = {153, 123, 87, 255};

SDL_Surface* BackgroundImage = nullptr;
SDL_Surface* FloorImage = nullptr;
SDL_Surface* PlayerImage = nullptr;
SDL_Surface* BoxImage = nullptr;
SDL_Surface* SpotImage = nullptr;
SDL_Surface* EmptyImage = nullptr;
SDL_Surface* WallImage = nullptr;
SDL_Surface* TitleImage = nullptr;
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
