/*
 * Runs a modal loop that builds a name one character at a time. Each pass updates the input, lets
 * HandleButtons apply one direction or an ending button, and redraws the screen from EntryState.
 * The name starts as "a" and never shrinks while it is edited, since moving left deletes nothing;
 * spaces at its ends go only on acceptance. defaultText is not offered for editing and matters
 * only on cancelling.
 */
#include "ui/text_entry.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/sound.h"
#include "app/surface_copy.h"
#include "ui/text.h"

namespace {

const int EntryRepeatDelay = 13;
// Index 19, the 20th character, which leaves index 20 for the terminator.
const int EntryLastPosition = EntryNameSize - 2;
const int EntryNameX = 85;
const int EntryNameY = 110;
const int EntryCursorY = 112;  // two pixels below the name: the underscore sits under its character
const int EntryHintY = 135;

// The ring Up steps through; Down steps it backwards.
const char EntryAlphabet[] = "abcdefghijklmnopqrstuvwxyz 0123456789";
const int EntryAlphabetLength = (int)sizeof EntryAlphabet - 1;

enum EntryOutcome { EntryGoesOn, EntryAccepted, EntryCancelled };

struct EntryState {
  char name[EntryNameSize];  // characters 0..lastIndex, then the terminator
  int position;
  int lastIndex;
  char current;
};

char StepCharacter(char character, int step) {
  // strchr would find the alphabet's terminator for a null character, so that case is sorted out
  // first; it and unknown characters count as 'a'.
  const char* found = character ? strchr(EntryAlphabet, character) : nullptr;
  int index = found ? (int)(found - EntryAlphabet) : 0;
  // Adding the length, 37, keeps the sum from going negative: down from 'a' gives (0 - 1 + 37) %
  // 37 = 36, which is '9', and up from '9' gives 74 % 37 = 0, 'a' again.
  return EntryAlphabet[(index + step + EntryAlphabetLength) % EntryAlphabetLength];
}

void MoveLeft(EntryState& entry) {
  if (entry.position == 0) return;
  entry.position--;
  entry.current = entry.name[entry.position];
}

void MoveRight(EntryState& entry) {
  if (entry.position == EntryLastPosition) return;
  entry.position++;
  // Stepping past the end appends an 'a'; position is at most 19 here, so the terminator lands at
  // index 20 at the latest.
  if (entry.position > entry.lastIndex) {
    entry.name[entry.position] = EntryAlphabet[0];
    entry.name[entry.position + 1] = '\0';
    entry.lastIndex = entry.position;
  }
  entry.current = entry.name[entry.position];
}

void StepCurrent(EntryState& entry, int step) {
  entry.current = StepCharacter(entry.current, step);
  entry.name[entry.position] = entry.current;
}

// A direction that acted starts the repeat delay, so the buttons after it
// wait for a later pass.
EntryOutcome Acted(CInputState& input) {
  input.StartRepeatDelay();
  return EntryGoesOn;
}

EntryOutcome HandleButtons(CInputState& input, EntryState& entry) {
  // The repeat delay holds back ButtonA and ButtonX too, not only the directions.
  if (input.countdown != 0) return EntryGoesOn;
  if (IsButtonHeld(input, ButtonLeft)) {
    MoveLeft(entry);
    return Acted(input);
  }
  if (IsButtonHeld(input, ButtonRight)) {
    MoveRight(entry);
    return Acted(input);
  }
  if (IsButtonHeld(input, ButtonUp)) {
    StepCurrent(entry, 1);
    return Acted(input);
  }
  if (IsButtonHeld(input, ButtonDown)) {
    StepCurrent(entry, -1);
    return Acted(input);
  }
  EntryOutcome outcome = EntryGoesOn;
  if (IsButtonHeld(input, ButtonA)) {
    PlaySound(SoundSelect);
    outcome = EntryAccepted;
  }
  // Tested after ButtonA: cancelling wins when both are held (the select
  // sound has played all the same).
  if (IsButtonHeld(input, ButtonX)) outcome = EntryCancelled;
  return outcome;
}

void DrawEntryFrame(const EntryState& entry, const char* prompt) {
  CopySurface(TitleImage, FrameSurface, 0, 0);
  DrawDialogPanel();
  DrawFrameText(FontSmall, prompt, PanelTextX, PanelTextY, PanelLineGap);
  DrawFrameText(FontMenu, entry.name, EntryNameX, EntryNameY, PanelLineGap);
  char cursor[EntryNameSize + 1];
  // Pads with as many spaces as the position, so position 3 gives three spaces and the underscore;
  // it lines up only where FontMenu's characters are as wide as its space.
  snprintf(cursor, sizeof cursor, "%*s_", entry.position, "");
  DrawFrameText(FontMenu, cursor, EntryNameX, EntryCursorY, PanelLineGap);
  char hint[80];
  snprintf(hint, sizeof hint, "Use Up,Down,Left,right\n %s=Ok %s=Cancel",
           ButtonMap->GetKeyName(ButtonA), ButtonMap->GetKeyName(ButtonX));
  DrawFrameText(FontSmall, hint, PanelTextX, EntryHintY, PanelLineGap);
  PresentFrame();
}

void TrimSpaces(char* name) {
  size_t start = strspn(name, " ");
  size_t length = strlen(name + start);
  // The ranges can overlap, hence memmove, and the extra byte carries the terminator. A name of
  // spaces alone becomes empty and is returned so, not replaced by defaultText.
  memmove(name, name + start, length + 1);
  while (length > 0 && name[length - 1] == ' ') name[--length] = '\0';
}

}  // namespace

char* EnterText(const char* defaultText, const char* prompt) {
  std::unique_ptr<CInputState> input(new CInputState(EntryRepeatDelay));
  EntryState entry = {{EntryAlphabet[0], '\0'}, 0, 0, EntryAlphabet[0]};
  EntryOutcome outcome = EntryGoesOn;
  while (outcome == EntryGoesOn) {
    KeepMusicPlaying();
    input->Update();
    // On purpose the entry goes on after a quit request, until ButtonA or
    // ButtonX; the caller leaves once it returns.
    if (input->quitRequested) AppState = StateQuit;
    outcome = HandleButtons(*input, entry);
    DrawEntryFrame(entry, prompt);
  }
  if (outcome == EntryAccepted) TrimSpaces(entry.name);
  char* result = new char[EntryNameSize];
  snprintf(result, EntryNameSize, "%s",
           outcome == EntryAccepted ? entry.name : (defaultText ? defaultText : ""));
  return result;
}
