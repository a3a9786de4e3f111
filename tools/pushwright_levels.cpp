// pushwright-levels: the level tools beside the game.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/levels/check.h"
#include "tools/levels/command_line.h"
#include "tools/levels/export.h"
#include "tools/levels/generate_command.h"
#include "tools/levels/import.h"
#include "tools/levels/solve_command.h"
#include "tools/levels/tool_exit.h"

namespace {

// Turns the command line's options into those of the import. The flag changes sense on the way:
// --no-solve sets noSolve, and the import wants solve, so without the flag the solver runs.
int RunImport(const CToolOptions& options) {
  CImportOptions import;
  import.solve = !options.noSolve;
  import.limits = options.limits;
  import.replace = options.replace;
  // Reads both arguments without counting them, so it may only run once the command line is known
  // to hold the file and the pack directory, in that order.
  return ImportLevels(options.arguments[0], options.arguments[1], stdout, stderr, import);
}

// Declared ahead of its body because the two need each other: RunExport calls it, its body looks
// through Commands, and Commands holds RunExport.
int UsageError(const char* commandName, const std::string& problem);

// The level may also follow the pack directory alone, as in "export PACKDIR 3".
int RunExport(const CToolOptions& options) {
  // Starts from the value of --level, so that a number after the directory takes its place and,
  // without one, the option's value stands.
  int level = options.level;
  // With the directory alone the size test ends the condition and no number is read. A second
  // argument that is no level number, as in "export PACKDIR x", ends here with ExitUsage before
  // anything is exported.
  if (options.arguments.size() == 2 && !ReadLevelNumber(options.arguments[1], level))
    return UsageError("export", "the level wants a number from 1 up, not '" +
                                    std::string(options.arguments[1]) + "'");
  return ExportLevels(options.arguments[0], level, stdout, stderr);
}

// The path goes on as typed; whether it is a file, a directory or "-" is left to SolveLevels.
// Solutions go to standard output and messages to standard error, so the output can be piped on.
int RunSolve(const CToolOptions& options) {
  return SolveLevels(options.arguments[0], options.level, options.limits, stdout, stderr);
}

int RunCheck(const CToolOptions& options) {
  return CheckPack(options.arguments[0], options.limits, stdout, stderr);
}

// Takes the options whole, since this command has no file or directory argument and most of its
// settings are its own.
int RunGenerate(const CToolOptions& options) { return GenerateLevels(options, stdout, stderr); }

// One entry a command; a new command is one more entry and its run function.
const CToolCommand Commands[] = {
    {"import", "FILE|- PACKDIR [--replace] [--no-solve] [--time SECONDS] [--memory MIB]",
     "Writes the levels of FILE (- for standard input), in the standard text notation, into\n"
     "PACKDIR as level<n>.lev, numbered on after the levels already there; a level the same\n"
     "byte for byte as one of the pack is not written again. Each level written is listed on\n"
     "standard output; each level refused, with its reason, on standard error: one the game\n"
     "cannot hold, one with a piece outside its walls or a keeper who could walk off it, and\n"
     "one the solver proves unsolvable. A level the solver can neither solve nor prove\n"
     "unsolvable in its time is written, with a note. The file's first Author: line becomes\n"
     "the pack's credits.dat when it has none.\n"
     "  --replace        the levels replace those of the pack instead of following them\n"
     "  --no-solve       no solver: unsolvable levels are written too\n"
     "  --time SECONDS   the solver's time for a level (default 2)\n"
     "  --memory MIB     the solver's memory for a level (default 2048)\n",
     2, 2, "--replace --no-solve --time --memory ", ImportSolveSeconds, RunImport},
    {"export", "PACKDIR [N] [--level N]",
     "Writes the levels of PACKDIR, or only level N, in the standard text notation to\n"
     "standard output, each followed by its title.\n",
     1, 2, "--level ", 10, RunExport},
    {"solve", "FILE|PACKDIR|- [--level N] [--time SECONDS] [--memory MIB] [--any] [--threads N]",
     "Solves every level of a notation file (- for standard input), a pack directory or one\n"
     "level file, or only level N, with the fewest pushes and, among those, the fewest\n"
     "moves it finds within its time. For each level standard output gets a line with the\n"
     "outcome and its figures, then the solution alone on a line in\n"
     "LURD letters (lower case a step, upper case a push).\n"
     "  --time SECONDS   give up on a level after this long (default 10)\n"
     "  --memory MIB     give up on a level that needs more memory (default 2048)\n"
     "  --any            any solution, sooner found on hard levels; its line says\n"
     "                   \"solved (not proven optimal)\"\n"
     "  --threads N      search in N threads (default 1) sharing the memory; the fewest\n"
     "                   pushes are still proven; with --any, differently set searches\n"
     "                   run side by side and the first to end wins\n",
     1, 1, "--level --time --memory --any --threads ", 10, RunSolve},
    {"check", "PACKDIR [--time SECONDS] [--memory MIB]",
     "Tells of every level of PACKDIR whether the game's level check accepts it, whether its\n"
     "file is as the game writes it and whether it can be solved; a level the solver gave up\n"
     "on is a warning, not a fault. A pack whose files the game would count or show otherwise\n"
     "than they say fails, with the files named: a level missing below the count, files past\n"
     "a gap, names the game never opens (Level3.lev), a level the same as an earlier one, a\n"
     "directory name the game does not list or has spaces, more than 1001 levels.\n"
     "  --time SECONDS   give up on a level after this long (default 10)\n"
     "  --memory MIB     give up on a level that needs more memory (default 2048)\n",
     1, 1, "--time --memory ", 10, RunCheck},
    {"generate", "[--width W] [--height H] [--boxes N] [--seed S] [--count N] [--min-pushes P] ...",
     "Writes new levels to standard output in the standard text notation, each followed by\n"
     "its title and a \"Solution:\" line in LURD letters. The same options and seed give the\n"
     "same levels. No level is solved by pushing each box to its nearest goal, none has floor\n"
     "nobody can use, and no two share their walls and goals under a turn or mirror.\n"
     "  --width W, --height H  the level's size, outer walls included (default 9 x 8;\n"
     "                         at most 20 x 14)\n"
     "  --boxes N              boxes and goals (default 3)\n"
     "  --seed S               the seed of the levels (default 1)\n"
     "  --count N              how many levels (default 1)\n"
     "  --min-pushes P         the fewest pushes a level may need (default 10)\n"
     "  --positions N          positions of one backward search (default 200000)\n"
     "  --stages N             backward searches that go on one from another (default 1)\n"
     "  --time SECONDS         the solver's time to shorten each solution (default 5)\n"
     "  --no-solve             keep the solutions the backward search found\n",
     0, 0, "--width --height --boxes --seed --count --min-pushes --positions --stages --time --no-solve ",
     5, RunGenerate},
};
// Counted from the table itself, so a new entry shows up in the usage text without a number to
// keep in step.
const int CommandCount = (int)(sizeof Commands / sizeof Commands[0]);

// Matches the whole name, case included: "Solve" or "sol" finds nothing. The pointer leads into
// the constant table, so it stays valid for the whole run and nobody frees it; null means there is
// no such command.
const CToolCommand* FindCommand(const char* name) {
  for (const CToolCommand& command : Commands)
    if (strcmp(command.name, name) == 0) return &command;
  return nullptr;
}

// Tells the problem on standard error and returns ExitUsage for the caller to pass on. With a
// known command name only that command's synopsis follows; with null or an unknown name, the list
// of all commands does.
int UsageError(const char* commandName, const std::string& problem) {
  const CToolCommand* command = commandName ? FindCommand(commandName) : nullptr;
  fprintf(stderr, "pushwright-levels: %s\n", problem.c_str());
  if (command)
    fprintf(stderr, "usage: pushwright-levels %s %s\n(pushwright-levels %s --help tells more)\n",
            command->name, command->synopsis, command->name);
  else
    PrintUsage(Commands, CommandCount, stderr);
  return ExitUsage;
}

}  // namespace

// Finds the command in the table, reads its options and runs it; the command's status becomes the
// program's unless the output could not be written. Usage errors found here return before any
// command runs.
int main(int argc, char** argv) {
  // Has to come before the first output, as the buffering of a stream may only be set then. By
  // lines, each finished line gets out at once even into a pipe, where a long run would otherwise
  // hold its results back.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // A closed pipe is a failed write to report, not a reason to die unheard.
  signal(SIGPIPE, SIG_IGN);
  if (argc < 2) return UsageError(nullptr, "no command given");
  const char* name = argv[1];
  // These words are looked at before the table, so an entry named "help" could never be reached.
  if (strcmp(name, "-h") == 0 || strcmp(name, "--help") == 0 || strcmp(name, "help") == 0) {
    PrintUsage(Commands, CommandCount, stdout);
    // Help that was asked for is ordinary output, so a failed write of it counts as a failure too.
    return OutputWorks(stdout, stderr) ? ExitDone : ExitFailed;
  }
  const CToolCommand* command = FindCommand(name);
  if (!command) return UsageError(nullptr, "unknown command '" + std::string(name) + "'");
  int status = ExitDone;
  // The program's and the command's names are skipped: "solve --help" has argc 3 and passes one
  // argument. Help is looked for before the options are read, so it works without the arguments
  // the command otherwise requires.
  if (AsksForHelp(argc - 2, argv + 2)) {
    PrintCommandHelp(*command, stdout);
  } else {
    CToolOptions options;
    std::string problem;
    // The run functions index the arguments without checks of their own, so none may be called
    // when this reading fails.
    if (!ReadCommandLine(*command, argc - 2, argv + 2, options, problem)) return UsageError(command->name, problem);
    status = command->run(options);
  }
  // Flushes what is still buffered, as a full disk may show only now. A failed write outweighs the
  // command's own status: even a run that ended with ExitDone or ExitRefused then exits with
  // ExitFailed.
  return OutputWorks(stdout, stderr) ? status : ExitFailed;
}
