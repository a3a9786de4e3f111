// How much text the text code draws: lines of at most 255 characters, at
// most 100 of them. Shared by the drawing and the cache of rendered lines.
#ifndef PUSHWRIGHT_UI_TEXT_LIMITS_H
#define PUSHWRIGHT_UI_TEXT_LIMITS_H

const int MaxTextLines = 100;
const int MaxLineLength = 255;

#endif
