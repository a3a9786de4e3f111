// The eight images and the colour theme of the selected level pack.
#ifndef PUSHWRIGHT_APP_GRAPHICS_H
#define PUSHWRIGHT_APP_GRAPHICS_H

// (Re)loads the images and the theme for PackName; each image falls back to ./graphics.
void LoadGraphics();
void FreeGraphics();

#endif
