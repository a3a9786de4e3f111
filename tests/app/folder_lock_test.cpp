// One game per game folder: a second one started there says so and leaves,
// and a game that was killed never keeps the folder locked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/globals.h"
#include "app/startup.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

const char LockFile[] = ".pushwright.lock";
const char AlreadyRunning[] = "already running in this folder";

// Whether some process holds the game's lock on the folder now.
bool FolderLocked() {
  int descriptor = open(LockFile, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool held = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
  close(descriptor);
  return held;
}

bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 600; i++) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The real game started in the current folder with its output in a file.
pid_t StartGame(const std::string& output) {
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    // As from a shell: the quit signal reaches the game whatever runs the tests.
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A cross build's programs start through the emulator that runs its tests.
    if (*PUSHWRIGHT_EMULATOR)
      execlp(PUSHWRIGHT_EMULATOR, PUSHWRIGHT_EMULATOR, PUSHWRIGHT_BINARY_DIR "/pushwright", (char*)nullptr);
    execl(PUSHWRIGHT_BINARY_DIR "/pushwright", "pushwright", (char*)nullptr);
    _exit(127);
  }
  return pid;
}

// Exit code of the game, or -1 when it did not end by itself in time.
int WaitForExit(pid_t pid) {
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(FolderLock, ASecondGameInTheFolderSaysSoAndLeaves) {
  ScratchDir dir;
  pid_t first = StartGame(dir.Path() + "/first.txt");
  ASSERT_TRUE(WaitFor(FolderLocked)) << "the first game takes the lock";

  pid_t second = StartGame(dir.Path() + "/second.txt");
  EXPECT_EQ(WaitForExit(second), 1);
  std::string said = dir.ReadFile("second.txt");
  EXPECT_NE(said.find(AlreadyRunning), std::string::npos) << said;
  EXPECT_EQ(said.find("SDL Succesfully initialized"), std::string::npos) << "it leaves before opening anything";

  // Killed outright, the first game leaves no lock behind: the next one plays.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_FALSE(FolderLocked());
  pid_t third = StartGame(dir.Path() + "/third.txt");
  EXPECT_TRUE(WaitFor(FolderLocked)) << dir.ReadFile("third.txt");
  // Once it is up, a quit request as from the system, until one reaches the
  // title screen (a screen drops the one event pending when it starts).
  EXPECT_TRUE(WaitFor([&] { return dir.ReadFile("third.txt").find("Loaded fonts") != std::string::npos; }));
  int status = -1;
  EXPECT_TRUE(WaitFor([&] {
    kill(third, SIGTERM);
    return waitpid(third, &status, WNOHANG) == third;
  }));
  // A request that comes after the game's own shutdown ends it by the signal.
  EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
      << status;
  EXPECT_EQ(dir.ReadFile("third.txt").find(AlreadyRunning), std::string::npos);
  EXPECT_FALSE(FolderLocked()) << "the lock ends with the game";
}

// The same within one process: the game's start-up meets a lock taken
// by someone else and ends before anything is opened.
TEST(FolderLock, StartUpEndsWhileAnotherHoldsTheLock) {
  ScratchDir dir;
  ResetGlobalState();
  int other = open(LockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  FrameRunner runner(Script(), 10);
  testing::internal::CaptureStdout();
  int result = 0;
  runner.Run([&] { result = GameMain(); });
  std::string out = testing::internal::GetCapturedStdout();
  close(other);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(runner.Frames(), 0);
  EXPECT_NE(out.find(AlreadyRunning), std::string::npos) << out;
  EXPECT_EQ(DisplaySurface, nullptr);
  EXPECT_EQ(GameFolderLock, -1);
}
