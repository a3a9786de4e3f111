// The five-line menus of the title screen and the level-editor menu.
#ifndef PUSHWRIGHT_UI_MENU_H
#define PUSHWRIGHT_UI_MENU_H

const int MenuTextSize = 300;
// Where the menu's lines start; the ">>" marker stands left of it.
const int MenuX = 90;

// The centre panel with the menu's lines and the ">>" marker left of line
// `line` (1 for the top line).
void DrawMenu(const char* lines, int line);

#endif
