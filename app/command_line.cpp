/*
 * Turns the program's arguments into a CCommandLine that says whether to start the game, with
 * which exit code, and at what display scale. Arguments are read from left to right, and the first
 * help, version or error returns at once, so whatever follows it is not looked at.
 */
#include "app/command_line.h"

#include <cstring>

namespace {

const int ExitUsage = 2;

const char VersionText[] = "Pushwright Tarvo 1.0\n";

const char UsageText[] =
    "usage: pushwright [--scale N]\n"
    "       pushwright --help | --version\n"
    "Pushwright Tarvo, a box-pushing puzzle game with a level editor.\n"
    "  --scale N   a window N times 320x240 (N = 1 to 4), each pixel an N x N block\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "Start it in its own folder, the one that holds font.ttf, font1.ttf, graphics/,\n"
    "sound/, music/ and levelpacks/ (build/gamedir after a build):\n"
    "  cd build/gamedir && ../pushwright --scale 2\n"
    "Keys: arrows walk or move, Left Ctrl A, Space X, Left Shift Y, Left Alt B,\n"
    "Enter START, Escape SELECT, Tab L, Backspace R. In the game A takes a move\n"
    "back, Y restarts, B shows the statistics, SELECT goes back to the level list.\n";

// After the complaint, where to look; the game does not start.
CCommandLine UsageError(FILE* err) {
  fputs("Try 'pushwright --help'.\n", err);
  return {false, ExitUsage, 1};
}

// A whole number 1..MaxDisplayScale, nothing after it.
bool ReadScale(const char* text, int& scale) {
  // The length test comes first, so exactly one character is compared. With a maximum of 4 the
  // upper bound is '4': "3" gives 3, while "0", "5", "12" and an empty text are refused and leave
  // scale unchanged.
  if (strlen(text) != 1 || text[0] < '1' || text[0] > '0' + MaxDisplayScale) return false;
  scale = text[0] - '0';
  return true;
}

}  // namespace

CCommandLine ReadCommandLine(int argc, char** argv, FILE* out, FILE* err) {
  CCommandLine line = {true, 0, 1};
  for (int i = 1; i < argc; i++) {
    const char* argument = argv[i];
    if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0) {
      fputs(UsageText, out);
      return {false, 0, 1};
    }
    if (strcmp(argument, "--version") == 0) {
      fputs(VersionText, out);
      return {false, 0, 1};
    }
    const char* value = nullptr;
    if (strcmp(argument, "--scale") == 0) {
      if (i + 1 >= argc) {
        fputs("pushwright: --scale needs a number from 1 to 4\n", err);
        return UsageError(err);
      }
      // The next argument is taken whatever it looks like and skipped by the loop: "--scale
      // --help" complains about the value "--help" and shows no help.
      value = argv[++i];
    } else if (strncmp(argument, "--scale=", 8) == 0) {
      // The prefix is 8 characters long, so "--scale=2" leaves "2", and a bare "--scale=" leaves
      // an empty text that ReadScale refuses.
      value = argument + 8;
    } else {
      fprintf(err, "pushwright: unknown option '%.60s'\n", argument);
      return UsageError(err);
    }
    // Each accepted value overwrites the one before, so the last --scale wins.
    if (!ReadScale(value, line.displayScale)) {
      fprintf(err, "pushwright: --scale takes a number from 1 to 4, not '%.60s'\n", value);
      return UsageError(err);
    }
  }
  return line;
}
