/*
 * Finds temporary files left in a folder, and bounds a test's run time and file sizes through
 * process-wide settings that the guards' destructors lift again.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>

#include <cctype>
#include <cstring>

#include "tests/harness/harness.h"

namespace harness {

std::vector<std::string> UnfinishedWrites(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = opendir(folder.c_str());
  if (!directory) return names;
  while (struct dirent* entry = readdir(directory)) {
    const char* name = entry->d_name;
    size_t length = strlen(name);
    // The shortest match has nine characters: in ".a.x1Y2z3" the second dot sits at index 9 - 7 =
    // 2.
    if (name[0] != '.' || length < 9 || name[length - 7] != '.') continue;
    bool letters = true;
    for (size_t i = length - 6; i < length; i++) letters = letters && isalnum((unsigned char)name[i]);
    if (letters) names.push_back(name);
  }
  closedir(directory);
  return names;
}

Watchdog::Watchdog(unsigned seconds) {
  // The default action ends the process, even if a handler was installed before.
  signal(SIGALRM, SIG_DFL);
  alarm(seconds);
}

Watchdog::~Watchdog() { alarm(0); }

FileSizeLimit::FileSizeLimit(long bytes) {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  previousCurrent = (long)limit.rlim_cur;
  previousHandler = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops; the hard limit stays, so the destructor may raise it back.
  limit.rlim_cur = (rlim_t)bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = (rlim_t)previousCurrent;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, previousHandler);
}

}  // namespace harness
