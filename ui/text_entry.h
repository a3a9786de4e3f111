// Typing a name with the d-pad.
#ifndef PUSHWRIGHT_UI_TEXT_ENTRY_H
#define PUSHWRIGHT_UI_TEXT_ENTRY_H

const int EntryNameSize = 21;  // 20 characters and the terminator

// A new 21-byte buffer (the caller frees it with delete[]) holding the
// accepted name, trimmed of spaces at both ends, or a copy of defaultText
// when the entry was cancelled.
char* EnterText(const char* defaultText, const char* prompt);

#endif
