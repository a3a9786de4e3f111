/*
 * Loads, plays and frees the effects and the music, with the title track in slot 0 of MusicList
 * and the others from slot 1 up. A track plays once; when it ends, the mixer's callback sets
 * MusicFinished and ContinueMusic starts SelectedMusic again. LoadMusic must run before a game
 * track is chosen, since MusicCount bounds the choice.
 */
#include "app/sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "app/globals.h"
#include "app/regular_file.h"

namespace {

struct SoundFile {
  Mix_Chunk** chunk;
  const char* path;
};

// LoadSounds and FreeSounds both walk this table, so an effect needs its row here to be loaded and
// freed.
const SoundFile SoundFiles[] = {
    {&SoundDrop, "./sound/drop.wav"},   {&SoundMenu, "./sound/menu.wav"},
    {&SoundSelect, "./sound/select.wav"}, {&SoundError, "./sound/error.wav"},
    {&SoundStageEnd, "./sound/stageend.wav"},
};

void PlaySelectedMusic() {
  if (SelectedMusic < 0 || SelectedMusic >= MusicSlots) return;
  Mix_PlayMusic(MusicList[SelectedMusic], 0);
  SetVolume(Volume);
}

// Any format the mixer knows by its first bytes; a tracker module otherwise.
Mix_Music* LoadTrack(const char* path) {
  SDL_RWops* file = OpenRegularFileRW(path);
  return file ? Mix_LoadMUSType_RW(file, MUS_NONE, 1) : nullptr;
}

}  // namespace

// Runs inside the mixer's callback, where SDL_mixer functions must not be called, so it only
// leaves a flag for ContinueMusic.
void OnMusicFinished() { MusicFinished = true; }

void LoadMusic() {
  if (SoundEnabled) MusicList[0] = LoadTrack("./music/title.mod");
  int count = 1;  // slot 0 counts whether or not the title music loaded
  DIR* directory = opendir("./music");
  if (!directory) {
    MusicCount = 1;
    return;
  }
  while (struct dirent* entry = readdir(directory)) {
    char path[512];
    snprintf(path, sizeof path, "./music/%s", entry->d_name);
    struct stat info;
    if (stat(path, &info) != 0 || S_ISDIR(info.st_mode)) continue;
    if (entry->d_name[0] == '.' || strcmp(entry->d_name, "title.mod") == 0) continue;
    // With sound off, count stays 1 and StartGameMusic picks no track.
    if (count >= MusicSlots || !SoundEnabled) continue;
    MusicList[count++] = LoadTrack(path);  // stays null for a format the mixer cannot play
  }
  closedir(directory);
  MusicCount = count;
}

void LoadSounds() {
  if (!SoundEnabled) return;
  for (const SoundFile& file : SoundFiles) {
    SDL_RWops* rw = OpenRegularFileRW(file.path);
    *file.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
}

void FreeSounds() {
  for (const SoundFile& file : SoundFiles) {
    if (*file.chunk) Mix_FreeChunk(*file.chunk);
    *file.chunk = nullptr;
  }
}

void FreeMusic() {
  if (!SoundEnabled) return;
  Mix_HaltMusic();
  for (int i = 0; i < MusicCount; i++) {
    if (MusicList[i]) Mix_FreeMusic(MusicList[i]);
    MusicList[i] = nullptr;
  }
}

void PlaySound(Mix_Chunk* chunk) {
  // Channel -1 means the first free one; with all of them busy the effect is dropped.
  if (SoundEnabled && chunk) Mix_PlayChannel(-1, chunk, 0);
}

// Leaves the global Volume as it is; PlaySelectedMusic applies that value again at each start.
void SetVolume(int volume) {
  if (!SoundEnabled) return;
  Mix_Volume(0, volume);
  Mix_Volume(1, volume);
  Mix_VolumeMusic(volume);
}

void StartMenuMusic() {
  if (MusicCount > 0 && SoundEnabled && !Mix_PlayingMusic()) {
    SelectedMusic = 0;
    PlaySelectedMusic();
  }
}

void ContinueMusic() {
  if (!MusicFinished) return;
  MusicFinished = false;
  if (SoundEnabled) PlaySelectedMusic();
}

void KeepMusicPlaying() {
  if (SoundEnabled && !Mix_PlayingMusic()) PlaySelectedMusic();
}

void StartGameMusic() {
  if (SoundEnabled) Mix_HaltMusic();
  if (MusicCount > 1) {
    // With MusicCount 5 this is 1 + (0 to 3), so slots 1 to 4 and never the title; the check above
    // also keeps the divisor from being zero.
    SelectedMusic = 1 + rand() % (MusicCount - 1);
    if (SoundEnabled) PlaySelectedMusic();
  }
}

void StopGameMusic() {
  if (SoundEnabled) Mix_HaltMusic();
}

static void SwitchMusic() {
  if (!SoundEnabled) return;
  Mix_HaltMusic();
  PlaySelectedMusic();
}

void NextMusic() {
  SelectedMusic++;
  if (SelectedMusic >= MusicCount) SelectedMusic = 1;
  SwitchMusic();
}

void PrevMusic() {
  SelectedMusic--;
  // Wraps past the title in slot 0: with MusicCount 5, slot 1 steps back to slot 4.
  if (SelectedMusic < 1) SelectedMusic = MusicCount - 1;
  SwitchMusic();
}
