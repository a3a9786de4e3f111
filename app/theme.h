// The colour theme of a pack: text, menu box and menu box border, read from
// the pack's colors.txt.
#ifndef PUSHWRIGHT_APP_THEME_H
#define PUSHWRIGHT_APP_THEME_H

#include <cstdio>

// Reads the three theme sections from an open colors.txt into the theme globals.
void ReadTheme(FILE* file);
void SetDefaultTheme();

// The theme a new pack is given, byte for byte.
extern const char DefaultThemeText[];

#endif
