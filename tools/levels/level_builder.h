// Turns a level of the text notation into the parts of a game level.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_LEVEL_BUILDER_H
#define PUSHWRIGHT_TOOLS_LEVELS_LEVEL_BUILDER_H

#include <string>

#include "tools/levels/text_level.h"
#include "world/level_map.h"

// Fills map with floors under every cell the keeper can reach and under goals
// and boxes, then spots, walls, boxes and the keeper, centred on the grid as
// the editor centres. False, with the reason in words, for a level the game
// cannot hold; the map is then left empty.
bool BuildLevelMap(const CTextLevel& level, CLevelMap& map, std::string& reason);

#endif
