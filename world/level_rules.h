// Rules about a whole level that the editor and the level tools share.
#ifndef PUSHWRIGHT_WORLD_LEVEL_RULES_H
#define PUSHWRIGHT_WORLD_LEVEL_RULES_H

#include "world/level_map.h"

enum LevelVerdict {
  LevelAccepted = 0,
  LevelNoPlayer,      // no part at all, or no player
  LevelTooFewBoxes,   // more spots than boxes
  LevelNoOpenSpot     // every spot already covered (counted by the boxes' frames)
};

// The first check a level fails before it may be saved or played. Counts only:
// positions are not looked at, and a box counts as covered by its frame.
LevelVerdict JudgeLevel(const CLevelMap& map);

// Moves the middle of the occupied rectangle to the grid centre; parts that
// would leave the grid stay. True when the shift was not (0, 0).
bool CentreLevel(CLevelMap& map);

#endif
