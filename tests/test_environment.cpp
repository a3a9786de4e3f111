// Linked into every test program: headless SDL drivers by default, and the
// sanitizers' settings, so a test behaves the same under CTest or run alone.
#include <cstdlib>

extern "C" {

// Memory the libraries keep for the life of the process (SDL_mixer's failed
// music loads keep their stream, font and audio back ends keep caches); the
// game's own allocations are never hidden here.
const char* __lsan_default_suppressions() {
  return "leak:SDL_AllocRW\n"
         "leak:libfontconfig\n"
         "leak:libfreetype\n"
         "leak:libasound\n"
         "leak:libpulse\n"
         "leak:libdbus\n"
         "leak:libX11\n"
         "leak:libSDL2\n";  // under sdl12-compat (scripts/compat-test.sh)
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}  // extern "C"

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} headlessDrivers;

}  // namespace
