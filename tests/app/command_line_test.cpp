// The game's command line: the options, and that help, version and a wrong
// option end the program before any window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/harness/harness.h"

namespace {

// The stream was written last, so it has to be repositioned before it can be read: rewind does
// that and also flushes what is still buffered. The file stays open, and the caller closes it.
std::string ReadAll(FILE* file) {
  std::string text;
  rewind(file);
  // An int, because EOF must stay distinct from each byte value; in a char, byte 0xFF could pass
  // for the end of the file.
  int c;
  while ((c = fgetc(file)) != EOF) text += (char)c;
  return text;
}

// One command line and what must come of it. The arguments leave out the program name, which the
// test puts in front.
struct OptionCase {
  const char* name;
  std::vector<const char*> arguments;
  bool startGame;
  // Each row that does not start the game expects scale 1, even after a valid "--scale 3" that is
  // followed by --help.
  int exitCode, displayScale;
  const char* out;  // begins the text written to standard output
  const char* err;  // the text written to standard error
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of a dump of its bytes.
void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.name; }

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const OptionCase OptionCases[] = {
    {"NoOptionOpensTheHandheldSize", {}, true, 0, 1, "", ""},
    {"Scale2", {"--scale", "2"}, true, 0, 2, "", ""},
    {"Scale1", {"--scale", "1"}, true, 0, 1, "", ""},
    {"Scale4WithAnEqualSign", {"--scale=4"}, true, 0, 4, "", ""},
    {"TheLastScaleWins", {"--scale", "2", "--scale", "3"}, true, 0, 3, "", ""},  // ./run --scale 3
    {"Help", {"--help"}, false, 0, 1, "usage: pushwright [--scale N]\n", ""},
    {"ShortHelp", {"-h"}, false, 0, 1, "usage: pushwright [--scale N]\n", ""},
    {"HelpWinsOverAScale", {"--scale", "3", "--help"}, false, 0, 1, "usage: pushwright [--scale N]\n", ""},
    {"Version", {"--version"}, false, 0, 1, "Pushwright Tarvo 1.0\n", ""},
    {"UnknownOption", {"--fullscreen"}, false, 2, 1, "",
     "pushwright: unknown option '--fullscreen'\nTry 'pushwright --help'.\n"},
    {"AFileName", {"level1.lev"}, false, 2, 1, "",
     "pushwright: unknown option 'level1.lev'\nTry 'pushwright --help'.\n"},
    {"ScaleWithoutANumber", {"--scale"}, false, 2, 1, "",
     "pushwright: --scale needs a number from 1 to 4\nTry 'pushwright --help'.\n"},
    {"ScaleTooLarge", {"--scale", "5"}, false, 2, 1, "",
     "pushwright: --scale takes a number from 1 to 4, not '5'\nTry 'pushwright --help'.\n"},
    {"ScaleZero", {"--scale=0"}, false, 2, 1, "",
     "pushwright: --scale takes a number from 1 to 4, not '0'\nTry 'pushwright --help'.\n"},
    {"ScaleNotANumber", {"--scale", "2x"}, false, 2, 1, "",
     "pushwright: --scale takes a number from 1 to 4, not '2x'\nTry 'pushwright --help'.\n"},
};

class CommandLineTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineTest, ReadsTheOptions) {
  const OptionCase& row = GetParam();
  // The casts give the char* of main's argv. The strings are literals, so ReadCommandLine must not
  // write into them.
  std::vector<char*> argv = {const_cast<char*>("pushwright")};
  for (const char* argument : row.arguments) argv.push_back(const_cast<char*>(argument));
  // As for main, a null pointer ends the array and is not counted: for "--scale 2" the vector has
  // 4 entries and the count passed is 3.
  argv.push_back(nullptr);
  FILE* out = tmpfile();
  FILE* err = tmpfile();
  ASSERT_TRUE(out && err);
  CCommandLine line = ReadCommandLine((int)argv.size() - 1, argv.data(), out, err);
  // Both must be read before the fclose calls, since a tmpfile is deleted when it is closed.
  std::string printed = ReadAll(out), complained = ReadAll(err);
  fclose(out);
  fclose(err);
  EXPECT_EQ(line.startGame, row.startGame);
  EXPECT_EQ(line.exitCode, row.exitCode);
  EXPECT_EQ(line.displayScale, row.displayScale);
  // The help goes on after its usage line, so output is compared only as far as the row's text
  // reaches. An empty text is a case of its own: as a prefix it would match anything, while here
  // it demands that nothing was printed.
  if (*row.out)
    EXPECT_EQ(printed.substr(0, strlen(row.out)), row.out);
  else
    EXPECT_EQ(printed, "");
  EXPECT_EQ(complained, row.err);
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLineTest, testing::ValuesIn(OptionCases),
                         [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(CommandLine, HelpNamesTheOptionsTheFolderAndTheKeys) {
  FILE* out = tmpfile();
  ASSERT_NE(out, nullptr);
  char* argv[] = {const_cast<char*>("pushwright"), const_cast<char*>("--help"), nullptr};
  ReadCommandLine(2, argv, out, stderr);
  std::string help = ReadAll(out);
  fclose(out);
  // Loose pieces rather than the full text, so the help can be reworded as long as these stay in
  // it. A failure prints the piece that was not found.
  for (const char* part : {"--scale N", "--version", "font.ttf", "graphics/", "levelpacks/",
                           "cd build/gamedir && ../pushwright --scale 2", "Left Ctrl A", "Escape SELECT"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The real program, in a game folder under the dummy drivers: had it started
// the game, its first start-up line would be printed.
TEST(CommandLine, TheProgramEndsWithoutOpeningAWindow) {
  // The shell writes out.txt and err.txt under relative names, and dir reads them back, so the
  // scratch folder has to be the current one while the commands run.
  harness::ScratchDir dir;
  struct Run {
    const char* arguments;
    int exitCode;
  };
  for (const Run& run : {Run{"--help", 0}, Run{"--version", 0}, Run{"--no-such-option", 2}}) {
    SCOPED_TRACE(run.arguments);
    // A cross build's programs start through the emulator that runs its tests.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 " PUSHWRIGHT_EMULATOR
                          " '" PUSHWRIGHT_BINARY_DIR "/pushwright' " + std::string(run.arguments) +
                          " >out.txt 2>err.txt";
    // system returns a wait status, not the exit code, so WIFEXITED is checked before WEXITSTATUS
    // is used. A program that hangs is ended by timeout after 20 seconds, and its different exit
    // code then fails the comparison.
    int status = system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), run.exitCode);
    std::string printed = dir.ReadFile("out.txt") + dir.ReadFile("err.txt");
    EXPECT_EQ(printed.find("SDL Succesfully initialized"), std::string::npos) << printed;
    // Without this, a program that printed nothing at all would pass the search above.
    EXPECT_FALSE(printed.empty());
  }
}

}  // namespace
