// One function per screen; each runs its own loop while AppState holds its
// state and returns once it has stored another.
#ifndef PUSHWRIGHT_SCREENS_SCREENS_H
#define PUSHWRIGHT_SCREENS_SCREENS_H

void TitleScreen();
void CreditsScreen();
void StageSelectScreen();
void GameScreen();
void EditorMenuScreen();
void EditorScreen();

#endif
