#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "tests/harness/harness.h"

namespace harness {

static FrameRunner* Running = nullptr;

FrameRunner::FrameRunner(const Script& script, int maxFrames) : script(script), maxFrames(maxFrames) {}

void FrameRunner::PushEventsFor(int frame) {
  for (const Script::Entry& entry : script.entries) {
    if (entry.frame != frame) continue;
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
  if (runner->frames > runner->maxFrames) throw FrameLimitReached();
  runner->PushEventsFor(runner->frames);
}

void FrameRunner::Run(const std::function<void()>& body) {
  frames = 0;
  pauses = 0;
  Running = this;
  SetFrameWaitHook(Hook);
  PushEventsFor(0);
  try {
    body();
  } catch (...) {
    SetFrameWaitHook(nullptr);
    Running = nullptr;
    throw;
  }
  SetFrameWaitHook(nullptr);
  Running = nullptr;
}

}  // namespace harness
