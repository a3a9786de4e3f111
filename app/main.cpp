/*
 * Starts the game unless the command-line reader decides against it; its exit code then ends the
 * program.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  CCommandLine line = ReadCommandLine(argc, argv, stdout, stderr);
  if (!line.startGame) return line.exitCode;
  return GameMain(line.displayScale);
}
