// The colour theme of a pack: text, menu box and menu box border, read from
// the pack's colors.txt (the defaults are beside the theme globals).
#ifndef PUSHWRIGHT_APP_THEME_H
#define PUSHWRIGHT_APP_THEME_H

#include <cstdio>

// Reads the three theme sections from an open colors.txt into the theme globals.
void ReadTheme(FILE* file);

// The colors.txt of a new pack, byte for byte: the default theme.
extern const char* const DefaultThemeText;

#endif
