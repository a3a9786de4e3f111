// Modal boxes drawn over the calling screen's last frame. Each box shows its
// frame once and then only waits, on an input state of its own, so a button
// still held from the calling screen counts only once pressed anew.
#ifndef PUSHWRIGHT_UI_MESSAGE_BOX_H
#define PUSHWRIGHT_UI_MESSAGE_BOX_H

// Where a message starts in the panel; a question starts at PanelTextX.
const int MessageTextX = 62;

// Shows text until ButtonA, or until a quit request, which sets StateQuit.
void ShowMessageBox(const char* text);
// True for ButtonA, false for ButtonX or a quit request (which sets StateQuit).
// ButtonA wins when both are held.
bool AskQuestion(const char* text);

#endif
