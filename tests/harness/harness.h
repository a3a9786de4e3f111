// Headless test harness: the real game, with SDL's dummy video and audio
// drivers, run frame by frame from a script of button presses.
#ifndef PUSHWRIGHT_TESTS_HARNESS_HARNESS_H
#define PUSHWRIGHT_TESTS_HARNESS_HARNESS_H

#include <SDL.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace harness {

// A fresh working directory entered for the life of the object and removed
// after. With game files, it links the staged fonts, images, sounds and
// music and copies the shipped level packs (so tests may change them).
class ScratchDir {
 public:
  enum Contents { Empty, GameFiles, GameFilesAndPacks };
  explicit ScratchDir(Contents contents = GameFiles);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path; }
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;

 private:
  std::string path;
  std::string previous;
};

// The game's own start-up under the dummy drivers; with audio false the
// audio device fails to open. Returns what StartUp returns.
bool StartHeadless(bool audio = true);
void ShutDownHeadless();

// Frame-numbered input. Frame 0 is the first pass of the screen that runs;
// events for frame f arrive before that frame's input update. Screens drop one
// pending event when they start, so scripts begin at frame 1 or later.
class Script {
 public:
  Script& Press(int frame, unsigned button);    // a logical button's key goes down
  Script& Release(int frame, unsigned button);  // ... and up
  Script& Tap(int frame, unsigned button, int heldFrames = 1);
  Script& PressKey(int frame, int key);
  Script& ReleaseKey(int frame, int key);
  Script& JoystickButton(int frame, int joystick, int button, bool down);
  Script& JoystickAxis(int frame, int joystick, int axis, int value);
  Script& Quit(int frame);
  Script& Raw(int frame, const SDL_Event& event);
  // Frame just after the last scheduled event.
  int End() const;

  struct Entry {
    int frame;
    bool logical;  // button to resolve through the button map at push time
    unsigned button;
    bool down;
    SDL_Event event;
  };
  std::vector<Entry> entries;
};

struct FrameLimitReached : std::runtime_error {
  FrameLimitReached() : std::runtime_error("the screen did not finish within the frame limit") {}
};

// Runs a screen function (or the whole dispatch loop) with the script,
// without waiting in real time. Each frame wait of the game is one frame.
// The observer runs after every frame, with the number of the frame that
// just ended; it may read FrameSurface, globals and files.
class FrameRunner {
 public:
  explicit FrameRunner(const Script& script, int maxFrames = 5000);
  void OnFrame(std::function<void(int frame)> observer) { this->observer = observer; }
  // Runs body until it returns; throws FrameLimitReached past maxFrames.
  void Run(const std::function<void()>& body);
  int Frames() const { return frames; }
  int Pauses() const { return pauses; }

 private:
  static void Hook(Uint32 pauseMilliseconds);
  void PushEventsFor(int frame);

  Script script;
  int maxFrames;
  int frames = 0;
  int pauses = 0;
  size_t next = 0;  // the first script entry not pushed yet
  std::function<void(int)> observer;
};

// The colour of a pixel of a surface, in 8-bit channels.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y);
bool SameColor(SDL_Color a, SDL_Color b, int tolerance = 8);
// Saves a surface as a PNG file.
bool SavePng(SDL_Surface* surface, const std::string& path);
// Reads a whole file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// The directory names of the packs the build ships, in their order.
std::vector<std::string> ShippedPacks();

// Names of the files in a folder that a safe write left in the making
// (".<target>.<six letters>"): none may stay after a write, failed or not.
std::vector<std::string> UnfinishedWrites(const std::string& folder);

// Ends the test program if it is still running `seconds` from now: a read
// that waits on a pipe fails the test at once instead of hanging CI.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds);
  ~Watchdog();
};

// A memory card that fills up: no file of this process grows past `bytes`
// while the object lives (the signal of a write past it is ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  long previousCurrent;
  void (*previousHandler)(int);
};

}  // namespace harness

#endif
