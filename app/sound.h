// Sound effects and music. Every call does nothing while SoundEnabled is false.
#ifndef PUSHWRIGHT_APP_SOUND_H
#define PUSHWRIGHT_APP_SOUND_H

#include <SDL_mixer.h>

void LoadMusic();
void LoadSounds();
void FreeSounds();
void FreeMusic();
void PlaySound(Mix_Chunk* chunk);
void SetVolume(int volume);
void OnMusicFinished();

void StartMenuMusic();    // the title music, unless something plays already
void ContinueMusic();     // top of every screen pass: restart the track that ended
void KeepMusicPlaying();  // every waiting pass of a box or the text entry
void StartGameMusic();
void StopGameMusic();
void NextMusic();
void PrevMusic();

#endif
