// Original levels made by the computer: a room of tiles, goals, and boxes
// pulled off the goals as far as a search can take them.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_GENERATOR_H
#define PUSHWRIGHT_TOOLS_GENERATOR_GENERATOR_H

#include <cstddef>
#include <set>
#include <string>

#include "tools/generator/random.h"
#include "world/level_map.h"

struct CGeneratorOptions {
  int width = 9, height = 8;  // outer walls included
  int boxes = 3;
  int minPushes = 10;
  // Positions of one backward search; a search that stops there goes on from
  // the farthest position it found, up to stages times in all.
  size_t positions = 200000;
  int stages = 1;
  double solverSeconds = 5;  // the forward solver's time to shorten the solution; 0: none
  int tries = 2000;          // rooms tried for one level before giving up
};

struct CGeneratedLevel {
  std::string rows;      // the standard notation, one line per row
  std::string solution;  // LURD
  int pushes = 0, moves = 0;
  int changes = 0;       // box changes of the search's way back
  bool fewestPushes = false;  // proved by the backward or the forward search
  long long positions = 0;    // the forward solver's positions: how hard it found the level
  int tries = 0;              // rooms tried
  std::string key;            // BoardKey
};

// The next level from random that passes every rule: solvable by its
// solution, not solved by pushing each box to its nearest goal, no useless
// floor, at least minPushes pushes, and a board not in seenKeys (it is added).
// False when the tries ran out.
bool GenerateLevel(const CGeneratorOptions& options, CRandom& random,
                   std::set<std::string>& seenKeys, CGeneratedLevel& level);

// The level as the game holds it, through the tools' notation reader and
// level builder. False if they refuse it.
bool BuildGeneratedMap(const CGeneratedLevel& level, CLevelMap& map);

#endif
