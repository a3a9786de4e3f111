// The levels a tool works on: those of a pack directory, one level file, or a
// file in the text notation.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_LEVEL_SOURCE_H
#define PUSHWRIGHT_TOOLS_LEVELS_LEVEL_SOURCE_H

#include <functional>
#include <string>

#include "world/level_map.h"

struct CSourceLevel {
  std::string name;      // for messages
  std::string path;      // the level file; empty for a level of a notation file
  int number = 0;        // 1 for the first level
  CLevelMap* map = nullptr;  // null when the level was refused
  std::string refusal;   // why it cannot be a level of the game
};

// False stops the visits: the output can no longer be written.
using LevelVisitor = std::function<bool(CSourceLevel& level)>;

// The name "-" stands for standard input, read as the text notation.
extern const char* const StandardInputName;

// Visits every level, or only level onlyLevel when it is not 0. False, with
// the error, when the path cannot be read or holds no such level; false with
// no error when a visit stopped them.
bool ForEachLevel(const std::string& path, int onlyLevel, const LevelVisitor& visit,
                  std::string& error);

#endif
