/*
 * Drives a game screen from a script by taking over its waits. Run installs Hook, queues frame 0's
 * events and calls the body; each frame tick then ends a frame, calls the observer and queues the
 * next frame's events. The static Hook finds its runner through Running, so one runner can be
 * active at a time.
 */
#include <algorithm>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "tests/harness/harness.h"

namespace harness {

static FrameRunner* Running = nullptr;

FrameRunner::FrameRunner(const Script& script, int maxFrames) : script(script), maxFrames(maxFrames) {
  // In frame order, keeping the written order within a frame.
  std::stable_sort(this->script.entries.begin(), this->script.entries.end(),
                   [](const Script::Entry& a, const Script::Entry& b) { return a.frame < b.frame; });
}

void FrameRunner::PushEventsFor(int frame) {
  while (next < script.entries.size() && script.entries[next].frame < frame) next++;
  for (; next < script.entries.size() && script.entries[next].frame == frame; next++) {
    const Script::Entry& entry = script.entries[next];
    SDL_Event event = entry.event;
    if (entry.logical) event.key.keysym.sym = (SDLKey)ButtonMap->GetKey(entry.button);
    SDL_PushEvent(&event);
  }
}

// Called in place of every wait of the game: a frame tick, or a pause.
void FrameRunner::Hook(Uint32 pauseMilliseconds) {
  FrameRunner* runner = Running;
  if (pauseMilliseconds > 0) {
    runner->pauses++;
    return;
  }
  int ended = runner->frames++;
  if (runner->observer) runner->observer(ended);
  // With maxFrames 5, the sixth tick throws, after the observer has seen frame 5.
  if (runner->frames > runner->maxFrames) throw FrameLimitReached();
  runner->PushEventsFor(runner->frames);
}

void FrameRunner::Run(const std::function<void()>& body) {
  frames = 0;
  pauses = 0;
  next = 0;
  Running = this;
  SetFrameWaitHook(Hook);
  PushEventsFor(0);
  try {
    body();
  } catch (...) {
    // Unhook before rethrowing, or a later wait would reach Hook with Running null.
    SetFrameWaitHook(nullptr);
    Running = nullptr;
    throw;
  }
  SetFrameWaitHook(nullptr);
  Running = nullptr;
}

}  // namespace harness
