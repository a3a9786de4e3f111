// What the two menus with a pack line share, the title and the level-editor
// menu: moving the marker and choosing the pack (their drawing is DrawMenu).
#ifndef PUSHWRIGHT_SCREENS_PACK_MENU_H
#define PUSHWRIGHT_SCREENS_PACK_MENU_H

class CInputState;

// Selects the pack step entries on in the list, with its images and theme;
// past either end of the list nothing changes.
void StepPack(int step);

// Left and right on the pack line choose the pack (elsewhere they do
// nothing), up and down move the marker within lines 1..lines with a sound.
// True when one of the four was held: it acted.
bool MoveInPackMenu(const CInputState& input, int& line, int lines, int packLine);

#endif
