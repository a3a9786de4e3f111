#include <cstdlib>

#include "app/globals.h"
#include "app/startup.h"
#include "tests/harness/harness.h"

namespace harness {

bool StartHeadless(bool audio) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // An audio driver that does not exist makes the device fail to open.
  setenv("SDL_AUDIODRIVER", audio ? "dummy" : "no-such-audio-driver", 1);
  return StartUp();
}

void ShutDownHeadless() { ShutDown(); }

}  // namespace harness
