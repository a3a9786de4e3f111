// Modal boxes drawn over the calling screen's last frame.
#ifndef PUSHWRIGHT_UI_MESSAGE_BOX_H
#define PUSHWRIGHT_UI_MESSAGE_BOX_H

// Shows text until ButtonA (or a quit request, which leaves no trace).
void ShowMessageBox(const char* text);
// True for ButtonA, false for ButtonX or a quit request (which sets StateQuit).
bool AskQuestion(const char* text);

#endif
