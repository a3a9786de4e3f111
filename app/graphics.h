// The eight images and the colour theme of the selected level pack.
#ifndef PUSHWRIGHT_APP_GRAPHICS_H
#define PUSHWRIGHT_APP_GRAPHICS_H

#include <cstdio>

bool FileExists(const char* path);
// (Re)loads the images and the theme for PackName; each image falls back to ./graphics.
void LoadGraphics();
void FreeGraphics();
// Reads the three theme sections from an open colors.txt into the theme globals.
void ReadTheme(FILE* file);
void SetDefaultTheme();

// The theme a new pack is given, byte for byte.
extern const char DefaultThemeText[];

#endif
