// The exit status of every pushwright-levels command. Each has one meaning
// whatever the command; a run that meets several outcomes exits with the
// worst of them.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_TOOL_EXIT_H
#define PUSHWRIGHT_TOOLS_LEVELS_TOOL_EXIT_H

#include <cstdio>

enum {
  ExitDone = 0,     // everything asked for was done
  ExitRefused = 1,  // a level was refused, is unsolvable or is at fault; the others were done
  ExitUsage = 2,    // the command line was wrong; nothing was done
  ExitFailed = 3,   // the work could not be done: unreadable input, no level, a failed write
  ExitGaveUp = 4    // the solver reached a limit on a level without deciding it
};

// The worse of two outcomes: failed, then refused, then gave up, then done.
int WorseExit(int a, int b);

// False, once told on err, when writing to out has failed (a full disk, a
// closed pipe): the command stops there and exits ExitFailed.
bool OutputWorks(FILE* out, FILE* err);

#endif
