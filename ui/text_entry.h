// Typing a name with the d-pad: Up and Down step the current character
// through a-z, space, 0-9; Left and Right move; ButtonA accepts, ButtonX cancels.
#ifndef PUSHWRIGHT_UI_TEXT_ENTRY_H
#define PUSHWRIGHT_UI_TEXT_ENTRY_H

const int EntryNameSize = 21;  // 20 characters and the terminator

// A new 21-byte buffer (the caller frees it with delete[]) holding the
// accepted name, trimmed of spaces at both ends, or a copy of defaultText
// (its first 20 characters) when the entry was cancelled. A quit request
// sets StateQuit; the entry still ends only with ButtonA or ButtonX.
char* EnterText(const char* defaultText, const char* prompt);

#endif
