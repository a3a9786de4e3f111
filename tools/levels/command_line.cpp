/*
 * Turns the words after a command's name into a CToolOptions, or into one sentence saying what is
 * wrong. ReadCommandLine sorts the words into arguments and options, checks each option against
 * the command's own list and passes it with its value to ApplyOption, which checks the range and
 * stores it. Options that are plain whole numbers share the WholeOptions table. The first problem
 * ends the reading and leaves the options partly filled, so they are of use only after a true
 * result.
 */
#include "tools/levels/command_line.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* const ExitCodesText =
    "exit status: 0 all done; 1 a level refused, unsolvable or at fault (the others done);\n"
    "2 a wrong command line; 3 failed (unreadable input, no level, a failed write);\n"
    "4 the solver gave up on a level at its time or memory limit.\n";

const int MaxLevelNumber = 1000000;
const long long MaxMemoryMib = 1 << 24;
const long long MaxThreads = 64;

// strtoll reports overflow only through errno, so errno is cleared first; end shows that there was
// a digit and that nothing follows the number. "12x" and an empty text fail. value is overwritten
// even when the result is false.
bool ReadWholeNumber(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  errno = 0;
  value = strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == 0 && value >= low && value <= high;
}

// The two comparisons also turn away "nan" and "inf", which strtod itself accepts.
bool ReadSeconds(const char* text, double& value) {
  char* end = nullptr;
  value = strtod(text, &end);
  return end != text && *end == 0 && value > 0 && value <= 1e6;
}

// The options that take a whole number, with the numbers they take.
struct CWholeOption {
  const char* name;
  long long low, high;
  // Points at the member that receives the number, so one row holds all that parsing, storing and
  // the error message need.
  long long CToolOptions::*field;
};
// A row is enough to have an option parsed, but a command accepts it only when its own options
// list names it too.
const CWholeOption WholeOptions[] = {
    {"--width", 5, 20, &CToolOptions::width},
    {"--height", 5, 14, &CToolOptions::height},  // the top row is the stage select's status strip
    {"--boxes", 1, 30, &CToolOptions::boxes},
    {"--count", 1, 100000, &CToolOptions::count},
    {"--seed", 0, 0xFFFFFFFFLL, &CToolOptions::seed},
    {"--min-pushes", 1, 10000, &CToolOptions::minPushes},
    {"--positions", 1, 50000000, &CToolOptions::positions},
    {"--stages", 1, 100, &CToolOptions::stages},
};

const CWholeOption* FindWholeOption(const std::string& option) {
  for (const CWholeOption& whole : WholeOptions)
    if (option == whole.name) return &whole;
  return nullptr;
}

// Finds whole names only: at the start of the list or after a space, and with a space behind. In
// "--level --time " it finds "--time" but not "--tim", which is why the last name needs its
// trailing space as well.
bool Takes(const CToolCommand& command, const std::string& option) {
  std::string listed = command.options;
  return listed.find(option + " ") == 0 || listed.find(" " + option + " ") != std::string::npos;
}

bool TakesValue(const std::string& option) {
  return option == "--level" || option == "--time" || option == "--memory" || option == "--threads" ||
         FindWholeOption(option);
}

std::string Quoted(const char* text) { return std::string("'") + text + "'"; }

// Sets the option from its value; false with the problem.
bool ApplyOption(const std::string& option, const char* value, CToolOptions& options,
                 std::string& problem) {
  long long number = 0;
  if (option == "--level") {
    if (ReadLevelNumber(value, options.level)) return true;
    problem = "--level wants a level number from 1 up, not " + Quoted(value);
    return false;
  }
  if (option == "--time") {
    if (ReadSeconds(value, options.limits.seconds)) return true;
    problem = "--time wants a number of seconds above 0, not " + Quoted(value);
    return false;
  }
  if (option == "--memory") {
    // The shift by 20 bits turns MiB into bytes: 512 becomes 536870912.
    if (ReadWholeNumber(value, 1, MaxMemoryMib, number)) {
      // Where size_t has 32 bits, 4096 MiB and more would wrap around.
      options.limits.memoryBytes =
          number <= (long long)(SIZE_MAX >> 20) ? (size_t)number << 20 : SIZE_MAX;
      return true;
    }
    problem = "--memory wants a whole number of MiB from 1 up, not " + Quoted(value);
    return false;
  }
  if (option == "--threads") {
    if (ReadWholeNumber(value, 1, MaxThreads, number)) {
      options.limits.threads = (int)number;
      return true;
    }
    problem = "--threads wants a whole number from 1 to " + std::to_string(MaxThreads) + ", not " + Quoted(value);
    return false;
  }
  if (const CWholeOption* whole = FindWholeOption(option)) {
    if (ReadWholeNumber(value, whole->low, whole->high, options.*whole->field)) return true;
    problem = option + " wants a whole number from " + std::to_string(whole->low) + " to " +
              std::to_string(whole->high) + ", not " + Quoted(value);
    return false;
  }
  // Only options without a value get this far, and ReadCommandLine has already checked them
  // against the command's list. A new flag needs its own line here to have an effect.
  if (option == "--any") options.limits.anySolution = true;
  if (option == "--no-solve") options.noSolve = true;
  if (option == "--replace") options.replace = true;
  return true;
}

}  // namespace

// On failure level keeps its old value. 0 is refused, so the 0 that means every level comes from
// leaving --level out.
bool ReadLevelNumber(const char* text, int& level) {
  long long number = 0;
  if (!ReadWholeNumber(text, 1, MaxLevelNumber, number)) return false;
  level = (int)number;
  return true;
}

bool ReadCommandLine(const CToolCommand& command, int argc, char** argv, CToolOptions& options,
                     std::string& problem) {
  options = CToolOptions();
  // Set before the words are read, so that a --time among them replaces it.
  options.limits.seconds = command.defaultSeconds;
  bool optionsEnded = false;
  for (int i = 0; i < argc; i++) {
    const char* word = argv[i];
    // "-" alone is standard input or output, an argument like any file.
    if (optionsEnded || word[0] != '-' || strcmp(word, "-") == 0) {
      options.arguments.push_back(word);
      continue;
    }
    if (strcmp(word, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    std::string option = word;
    const char* value = nullptr;
    // "--time=5" is cut into the option "--time" and the value "5". value points into the word
    // itself, so shortening the copy does not harm it. "--time=" gives an empty value, not a
    // missing one, and the number readers refuse that.
    size_t equals = option.find('=');
    if (equals != std::string::npos) {
      value = word + equals + 1;
      option.resize(equals);
    }
    if (!Takes(command, option)) {
      problem = "unknown option " + Quoted(word);
      return false;
    }
    if (!TakesValue(option) && value) {
      problem = option + " takes no value";
      return false;
    }
    if (TakesValue(option) && !value) {
      if (i + 1 >= argc) {
        problem = option + " wants a value after it";
        return false;
      }
      // The next word is taken as it stands, even with a dash in front: "--seed -1" is refused for
      // its range, not as an unknown option.
      value = argv[++i];
    }
    if (!ApplyOption(option, value, options, problem)) return false;
  }
  int count = (int)options.arguments.size();
  if (count < command.minArguments) {
    problem = "too few arguments";
    return false;
  }
  if (count > command.maxArguments) {
    // The index is that of the first argument past the limit: with at most 2 allowed, arguments[2]
    // is the third.
    problem = "one argument too many: " + Quoted(options.arguments[command.maxArguments]);
    return false;
  }
  return true;
}

// Looks at the words without knowing the options, so a --help standing where an option's value
// belongs counts too. Words after "--" do not.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 0; i < argc; i++) {
    if (strcmp(argv[i], "--") == 0) return false;
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// Only the first line carries "usage:"; the others start with six blanks, its width, so that the
// commands line up.
void PrintUsage(const CToolCommand* commands, int count, FILE* to) {
  for (int i = 0; i < count; i++)
    fprintf(to, "%s pushwright-levels %s %s\n", i == 0 ? "usage:" : "      ", commands[i].name,
            commands[i].synopsis);
  fputs("       pushwright-levels COMMAND --help\n", to);
}

void PrintCommandHelp(const CToolCommand& command, FILE* to) {
  fprintf(to, "usage: pushwright-levels %s %s\n\n%s\n%s", command.name, command.synopsis, command.help,
          ExitCodesText);
}
