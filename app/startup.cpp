#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <SDL_image.h>

#include "app/button_map.h"
#include "app/folder_lock.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "app/regular_file.h"
#include "app/sound.h"
#include "screens/screens.h"
#include "ui/text_cache.h"

namespace {

const char WindowTitle[] = "Pushwright Tarvo";

void CloseFonts() {
  ClearTextCache();  // its lines belong to these fonts
  TTF_Font** fonts[3] = {&FontSmall, &FontLarge, &FontMenu};
  for (TTF_Font** font : fonts) {
    if (*font) TTF_CloseFont(*font);
    *font = nullptr;
  }
}

// Shared tail of every failed start after the display opened.
void AbortAfterDisplay() {
  SDL_FreeSurface(DisplaySurface);
  DisplaySurface = nullptr;
  Mix_CloseAudio();
  SDL_Quit();
  WorldMap.RemoveAll();
}

bool OpenDisplay() {
  const int width = ScreenWidth * DisplayScale, height = ScreenHeight * DisplayScale;
  DisplaySurface = SDL_SetVideoMode(width, height, 16, SDL_SWSURFACE);
  if (!DisplaySurface) {
    printf("Couldn't set %dx%dx16 video mode: %s\n", width, height, SDL_GetError());
    SDL_Quit();
    WorldMap.RemoveAll();
    return false;
  }
  const SDL_PixelFormat* format = DisplaySurface->format;
  FrameSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth, ScreenHeight, 16, format->Rmask,
                                      format->Gmask, format->Bmask, format->Amask);
  if (!FrameSurface) {
    // Every screen draws into the frame; without it there is nothing to show.
    printf("Couldn't create the %dx%d frame: %s\n", ScreenWidth, ScreenHeight, SDL_GetError());
    SDL_Quit();
    WorldMap.RemoveAll();
    return false;
  }
  SDL_WM_SetCaption(WindowTitle, WindowTitle);
  PresentWholeDisplayNext();
  printf("Succesfully Set %dx%dx16\n", ScreenWidth, ScreenHeight);
  return true;
}

void OpenAudio() {
  if (Mix_OpenAudio(22050, AUDIO_S16, 2, 1024) < 0) {
    SoundEnabled = false;
    puts("Failed to initialise sound!");
    puts(SDL_GetError());
  } else {
    puts("Audio Succesfully initialised!");
  }
}

// Start-up lines go to standard output; this one says on standard error what
// to do when the game was started outside its folder.
void ReportMissingFile(const char* file) {
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) snprintf(folder, sizeof folder, "the current folder");
  fprintf(stderr,
          "pushwright: %s is missing or unreadable in %s; start the game in its own folder, the one that "
          "holds font.ttf, font1.ttf, graphics/ and levelpacks/ (build/gamedir after a build)\n",
          file, folder);
}

TTF_Font* OpenFont(const char* path, int points) {
  SDL_RWops* file = OpenRegularFileRW(path);
  return file ? TTF_OpenFontRW(file, 1, points) : nullptr;
}

bool OpenFonts() {
  if (TTF_Init() < 0) {
    puts("Failed to initialize TTF");
    AbortAfterDisplay();
    return false;
  }
  puts("Succesfully initialized TTF");
  FontSmall = OpenFont("./font.ttf", 15);
  FontLarge = OpenFont("./font.ttf", 20);
  FontMenu = OpenFont("./font1.ttf", 17);
  if (!FontSmall || !FontLarge || !FontMenu) {
    puts("Failed to Load fonts");
    ReportMissingFile(FontSmall && FontLarge ? "font1.ttf" : "font.ttf");
    CloseFonts();
    TTF_Quit();
    AbortAfterDisplay();
    return false;
  }
  puts("Succesfully Loaded fonts");
  return true;
}

}  // namespace

bool StartUp(int displayScale) {
  ResetGlobalState();
  DisplayScale = displayScale;
  // Start-up lines must arrive in order and survive a crash when piped.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  srand((unsigned)time(nullptr));
  // SDL 1.2 on SDL2 (sdl12-compat, on some handhelds) fails the whole start
  // without a sound device; the game then goes on without sound, as with
  // SDL 1.2 itself, and opening the audio reports the failure.
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0 &&
      SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    puts("Couldn't initialise SDL!");
    WorldMap.RemoveAll();
    return false;
  }
  puts("SDL Succesfully initialized");
  if (!OpenDisplay()) return false;
  SDL_ShowCursor(SDL_DISABLE);
  OpenAudio();
  if (!OpenFonts()) return false;

  ButtonMap = new CButtonMap();
  DefineDefaultButtons(*ButtonMap);
  SDL_initFramerate(&FrameTimer);
  SDL_setFramerate(&FrameTimer, 50);
  Mix_HookMusicFinished(OnMusicFinished);
  TTF_SetFontStyle(FontSmall, TTF_STYLE_NORMAL);
  ScanLevelPacks();
  LoadMusic();
  LoadSounds();
  LoadGraphics();
  FrameOffsetX = (DisplaySurface->w - FrameSurface->w * DisplayScale) / 2;
  FrameOffsetY = (DisplaySurface->h - FrameSurface->h * DisplayScale) / 2;
  Volume = 100;
  SetVolume(Volume);
  return true;
}

void DispatchLoop() {
  while (AppState != StateQuit) {
    switch (AppState) {
      case StateTitle: TitleScreen(); break;
      case StateCredits: CreditsScreen(); break;
      case StateGame: GameScreen(); break;
      case StateStageSelect: StageSelectScreen(); break;
      case StateEditor: EditorScreen(); break;
      case StateEditorMenu:
        EditorMode = true;
        EditorMenuScreen();
        break;
      default:
        AppState = StateQuit;  // no screen belongs to any other value
        break;
    }
  }
}

void ShutDown() {
  FreeGraphics();
  FreeSounds();
  FreeMusic();
  CloseFonts();
  delete ButtonMap;
  ButtonMap = nullptr;
  TTF_Quit();
  SDL_FreeSurface(DisplaySurface);
  DisplaySurface = nullptr;
  SDL_FreeSurface(FrameSurface);  // not kept past the session: no leak at exit
  FrameSurface = nullptr;
  Mix_CloseAudio();
  SDL_Quit();
  WorldMap.RemoveAll();
}

int GameMain(int displayScale) {
  if (!LockGameFolder()) return 1;  // another game plays in this folder: leave it be
  if (StartUp(displayScale)) {
    DispatchLoop();
    ShutDown();
  }
  UnlockGameFolder();
  return 0;
}
