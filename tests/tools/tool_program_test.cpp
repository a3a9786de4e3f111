// The pushwright-levels program itself: its command line, its help, and
// what it does when its output cannot be written.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "tests/tools/tool_test_support.h"
#include "tools/levels/command_line.h"

// Starts the built pushwright-levels program as a child process and judges it by its exit status
// and by the text it leaves in files. RunTool does this for the program tests; the last test calls
// ReadCommandLine directly in its own process. The fixture first imports a one-level notation
// file, so a program test begins with both that file and a pack in its scratch directory. The
// table tests write placeholder words for those paths, because the tables are built before a
// scratch directory exists.
extern char** environ;

namespace {

const char* const ToolPath = PUSHWRIGHT_BINARY_DIR "/pushwright-levels";
// The keeper, the box and the spot stand in a row, so a single push to the right solves the level.
// The "1 pushes" in the expected reports comes from this.
const char* const SmallLevel = "#####\n#@$.#\n#####\n";

// RunTool takes whatever is neither of the first two kinds as the closed pipe, so a new kind needs
// its own branch there.
enum OutputKind { OutputFile, OutputFull, OutputClosedPipe };

struct CRun {
  // Stays -1 when the program could not be started. Neither an exit status nor 128 plus a signal
  // number is negative, so this cannot pass for a result of the program.
  int status = -1;
  std::string out, err;
};

// Runs the program with its standard input from inputPath, its standard
// output to a file, to a full disk or into a pipe nobody reads.
CRun RunTool(const std::vector<std::string>& words, OutputKind output, const CScratchDir& dir,
             const std::string& inputPath = "/dev/null") {
  // Runs in the same directory share these two files. Standard error is emptied for each run, but
  // the stdout file only for OutputFile: with the other two kinds, out holds what an earlier run
  // left there, so only status and err tell about the run itself.
  std::string outPath = dir / "stdout", errPath = dir / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int pipeEnds[2] = {-1, -1};
  // Opening /dev/full succeeds and only writing to it fails, as on a disk without space, so the
  // program meets the error while writing or flushing.
  if (output == OutputFile)
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else if (output == OutputFull)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  else if (pipe(pipeEnds) == 0) {
    // Closed before the spawn, so that the child does not inherit a read end, which would keep the
    // pipe writable.
    close(pipeEnds[0]);  // nobody will ever read: every write meets a closed pipe
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  }
  // A cross build's tests run under an emulator, which must run the tool too.
  std::vector<char*> argv;
  // With an emulator, argv[0] is the emulator and the tool's path is its first argument; with an
  // empty string the tool itself is argv[0].
  if (*PUSHWRIGHT_EMULATOR) argv.push_back((char*)PUSHWRIGHT_EMULATOR);
  argv.push_back((char*)ToolPath);
  // These pointers lead into the caller's strings, which must stay unchanged until the spawn. The
  // casts only satisfy the type that posix_spawnp wants.
  for (const std::string& word : words) argv.push_back((char*)word.c_str());
  argv.push_back(nullptr);
  CRun run;
  pid_t child = 0;
  // The "p" form looks a name without a slash up in PATH, so the emulator may be given as a bare
  // name. The call returns 0 or an error number; on an error there is no child to wait for.
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal is given as shells give it: SIGPIPE, number 13, would make 141, which the
    // output tests can tell from ExitFailed.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end is needed until the child has its own; left open, it would
  // cost one descriptor per run.
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  return run;
}

class ToolProgramTest : public testing::Test {
 protected:
  // Import is itself run through the program here. If it fails, the fatal assertion keeps
  // googletest from running the test body on a pack that is not there.
  void SetUp() override {
    WriteText(dir / "level.txt", SmallLevel);
    ASSERT_EQ(RunTool({"import", dir / "level.txt", dir / "pack"}, OutputFile, dir).status, ExitDone);
  }
  CScratchDir dir;
};

struct CUsageCase {
  const char* name;
  std::vector<std::string> words;  // "@" stands for the notation file, "#" for the pack
  std::string message;
};

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second testing::Test base
// beside the one from ToolProgramTest.
class ToolUsageTest : public ToolProgramTest, public testing::WithParamInterface<CUsageCase> {};

// A wrong command line does nothing, exits 2 and says what was wrong.
TEST_P(ToolUsageTest, SaysWhatWasWrong) {
  std::vector<std::string> words;
  for (const std::string& word : GetParam().words)
    words.push_back(word == "@" ? dir / "level.txt" : word == "#" ? dir / "pack" : word);
  CRun run = RunTool(words, OutputFile, dir);
  EXPECT_EQ(run.status, ExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("pushwright-levels: " + GetParam().message), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("usage: pushwright-levels "), std::string::npos) << run.err;
  // Several cases name the pack as the target of an import, so its one level must still be the
  // only one after the refusal.
  EXPECT_EQ(CountPackLevels(dir / "pack"), 1);
}

// Messages are matched as a part of standard error, right after the program's name. An unknown
// "--threads=2" is quoted whole, while for "--time=soon" only the value is. The message for
// TooManyArguments stops at the opening quote, because the word after it is a scratch path that
// differs from run to run.
INSTANTIATE_TEST_SUITE_P(
    Tool, ToolUsageTest,
    testing::Values(
        CUsageCase{"NoCommand", {}, "no command given"},
        CUsageCase{"UnknownCommand", {"play", "@"}, "unknown command 'play'"},
        CUsageCase{"LevelZero", {"solve", "@", "--level", "0"}, "--level wants a level number from 1 up, not '0'"},
        CUsageCase{"TimeZero", {"solve", "@", "--time", "0"}, "--time wants a number of seconds above 0, not '0'"},
        CUsageCase{"TimeNotANumber", {"check", "#", "--time=soon"},
                   "--time wants a number of seconds above 0, not 'soon'"},
        CUsageCase{"MemoryZero", {"check", "#", "--memory", "0"},
                   "--memory wants a whole number of MiB from 1 up, not '0'"},
        CUsageCase{"ValueMissing", {"solve", "@", "--time"}, "--time wants a value after it"},
        CUsageCase{"AnyTakesNoValue", {"solve", "@", "--any=yes"}, "--any takes no value"},
        CUsageCase{"AnyOnlyForSolve", {"check", "#", "--any"}, "unknown option '--any'"},
        CUsageCase{"ThreadsZero", {"solve", "@", "--threads", "0"},
                   "--threads wants a whole number from 1 to 64, not '0'"},
        CUsageCase{"ThreadsOnlyForSolve", {"import", "@", "#", "--threads=2"}, "unknown option '--threads=2'"},
        CUsageCase{"UnknownOption", {"import", "@", "#", "--fast"}, "unknown option '--fast'"},
        CUsageCase{"OptionOfAnotherCommand", {"export", "#", "--time", "3"}, "unknown option '--time'"},
        CUsageCase{"FlagWithAValue", {"import", "--replace=yes", "@", "#"}, "--replace takes no value"},
        CUsageCase{"TooFewArguments", {"import", "@"}, "too few arguments"},
        CUsageCase{"TooManyArguments", {"solve", "@", "@"}, "one argument too many: '" },
        CUsageCase{"ExportLevelZero", {"export", "#", "0"}, "the level wants a number from 1 up, not '0'"}),
    [](const testing::TestParamInfo<CUsageCase>& info) { return std::string(info.param.name); });

// Options may stand before or after the files, in either form.
TEST_F(ToolProgramTest, OptionsGoBeforeOrAfterTheFile) {
  // The three lines cover a value as a separate word, a value after "=", and "--" as the end of
  // the options, with the file on either side.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"solve", "--level", "1", dir / "level.txt"},
        std::vector<std::string>{"solve", dir / "level.txt", "--level=1", "--time", "5"},
        std::vector<std::string>{"solve", "--time=5", "--", dir / "level.txt"}}) {
    CRun run = RunTool(words, OutputFile, dir);
    EXPECT_EQ(run.status, ExitDone) << words[1] << run.err;
    EXPECT_NE(run.out.find(": solved, 1 pushes"), std::string::npos) << run.out;
  }
}

TEST_F(ToolProgramTest, SaysWhenASolutionIsNotProvenOptimal) {
  // The level is the one that is reported as plain "solved" elsewhere, so the different wording
  // comes from --any alone.
  CRun run = RunTool({"solve", "--any", dir / "level.txt"}, OutputFile, dir);
  EXPECT_EQ(run.status, ExitDone) << run.err;
  EXPECT_NE(run.out.find(": solved (not proven optimal), 1 pushes"), std::string::npos) << run.out;
}

TEST_F(ToolProgramTest, EveryCommandHasItsHelp) {
  for (const char* command : {"import", "export", "solve", "check"}) {
    CRun run = RunTool({command, "--help"}, OutputFile, dir);
    EXPECT_EQ(run.status, ExitDone) << command;
    // Help that was asked for goes to standard output and must be the first thing there, unlike
    // the usage text after a wrong command line, which goes to standard error.
    EXPECT_EQ(run.out.find(std::string("usage: pushwright-levels ") + command + " "), 0u) << run.out;
    EXPECT_NE(run.out.find("exit status: 0 all done"), std::string::npos) << run.out;
  }
  CRun run = RunTool({"--help"}, OutputFile, dir);
  EXPECT_EQ(run.status, ExitDone);
  EXPECT_NE(run.out.find("pushwright-levels COMMAND --help"), std::string::npos) << run.out;
}

TEST_F(ToolProgramTest, DashReadsStandardInput) {
  CRun solved = RunTool({"solve", "-"}, OutputFile, dir, dir / "level.txt");
  EXPECT_EQ(solved.status, ExitDone) << solved.err;
  // The report names the input "stdin" where a file would have its path.
  EXPECT_EQ(solved.out.find("stdin: level 1 (line 1): solved, 1 pushes"), 0u) << solved.out;
  CRun imported = RunTool({"import", "-", dir / "from_stdin"}, OutputFile, dir, dir / "level.txt");
  EXPECT_EQ(imported.status, ExitDone) << imported.err;
  // SetUp imported the same text from a file, so the two level files must agree byte for byte.
  EXPECT_EQ(ReadBytes(dir / "from_stdin/level1.lev"), ReadBytes(dir / "pack/level1.lev"));
}

struct COutputCase {
  const char* name;
  // "+" names a directory that does not exist before the run, so the import does not meet the pack
  // made by SetUp.
  std::vector<std::string> words;  // "@" the notation file, "#" the pack, "+" a new pack
};

class ToolOutputFailureTest : public ToolProgramTest,
                              public testing::WithParamInterface<std::tuple<COutputCase, OutputKind>> {};

// Output that cannot be written is a failure, told on standard error, never a
// silent success nor a death by signal.
TEST_P(ToolOutputFailureTest, IsReportedWithExit3) {
  std::vector<std::string> words;
  for (const std::string& word : std::get<0>(GetParam()).words)
    words.push_back(word == "@" ? dir / "level.txt" : word == "#" ? dir / "pack" : word == "+" ? dir / "new" : word);
  CRun run = RunTool(words, std::get<1>(GetParam()), dir);
  EXPECT_EQ(run.status, ExitFailed) << run.err;
  EXPECT_NE(run.err.find("pushwright-levels: writing the output failed"), std::string::npos) << run.err;
}

// Combine pairs the five command lines with both bad outputs, which makes ten tests. OutputFile is
// left out, since writing to it succeeds.
INSTANTIATE_TEST_SUITE_P(
    Tool, ToolOutputFailureTest,
    testing::Combine(testing::Values(COutputCase{"Import", {"import", "@", "+"}},
                                     COutputCase{"Export", {"export", "#"}},
                                     COutputCase{"Solve", {"solve", "@"}},
                                     COutputCase{"Check", {"check", "#"}},
                                     COutputCase{"Help", {"solve", "--help"}}),
                     testing::Values(OutputFull, OutputClosedPipe)),
    [](const testing::TestParamInfo<std::tuple<COutputCase, OutputKind>>& info) {
      // Both parts are needed to keep the names unique, as in "ImportToAFullDisk" and
      // "ImportIntoAClosedPipe".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == OutputFull ? "ToAFullDisk" : "IntoAClosedPipe");
    });

// --memory in bytes is all the memory there is where it does not fit in a
// 32-bit size_t, instead of wrapping around to a limit of nothing or little.
TEST(ToolMemoryOption, AboveWhatSizeTHoldsMeansAllThereIs) {
  CToolCommand solve = {"solve", "FILE [--memory MIB]", "", 1, 1, "--memory ", 10, nullptr};
  // With a 32-bit size_t, 4095 MiB still fits, 4096 MiB is 2^32 bytes and would wrap to 0, and
  // 5000 MiB would wrap to 904 MiB. With 64 bits all five fit and must come out exact.
  for (unsigned long long mib : {1ull, 4095ull, 4096ull, 5000ull, 1ull << 24}) {
    std::string value = std::to_string(mib);
    char* words[] = {(char*)"level.txt", (char*)"--memory", (char*)value.c_str()};
    CToolOptions options;
    std::string problem;
    ASSERT_TRUE(ReadCommandLine(solve, 3, words, options, problem)) << problem;
    // Computed in at least 64 bits, where even the largest value, 2^24 MiB or 2^44 bytes, does not
    // overflow.
    unsigned long long bytes = mib << 20;
    EXPECT_EQ((unsigned long long)options.limits.memoryBytes, bytes > SIZE_MAX ? SIZE_MAX : bytes)
        << mib << " MiB";
  }
}

}  // namespace
