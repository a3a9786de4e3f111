// Plays a LURD solution through the game's own push rules.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_REPLAY_H
#define PUSHWRIGHT_TOOLS_SOLVER_REPLAY_H

#include <string>

#include "world/level_map.h"

// True when every letter is a move the keeper can make (upper case exactly
// where it pushes a box) and the level is solved at the end. map is played on.
bool ReplaySolution(CLevelMap& map, const std::string& letters, std::string& problem);

#endif
