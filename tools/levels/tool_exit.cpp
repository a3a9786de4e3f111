/*
 * Ranks exit statuses by severity, since their numbers do not (ExitGaveUp is 4 yet milder than
 * ExitRefused, 1), and turns a failed output stream into one message.
 */
#include "tools/levels/tool_exit.h"

namespace {

int Rank(int status) {
  switch (status) {
    case ExitDone: return 0;
    case ExitGaveUp: return 1;
    case ExitRefused: return 2;
    default: return 3;
  }
}

}  // namespace

int WorseExit(int a, int b) { return Rank(b) > Rank(a) ? b : a; }

bool OutputWorks(FILE* out, FILE* err) {
  if (!ferror(out) && fflush(out) == 0 && !ferror(out)) return true;
  fputs("pushwright-levels: writing the output failed (a full disk or a closed pipe?)\n", err);
  clearerr(out);  // told once; the command stops here
  return false;
}
