// Pieces of the game screen shared by its files.
#ifndef PUSHWRIGHT_SCREENS_GAME_PLAY_H
#define PUSHWRIGHT_SCREENS_GAME_PLAY_H

#include "world/moves.h"

class CInputState;
class CWorldPart;

// The d-pad button that walks the keeper each way, in MoveDirection order.
extern const unsigned DirectionButtons[MoveDirections];

// What one visit of the game screen plays with.
struct CGameRound {
  CInputState* input;
  CWorldPart* player;  // owned by WorldMap; null only when a full map has no player
  int moves;
};

// The first player of WorldMap; a level without one gets a player in cell (0, 0).
CWorldPart* FindPlayer();

// The level from its start again, moves 0: in a test play the level under
// test (the test-play copy), otherwise the pack's level file, which when it cannot
// be opened leaves the level as it is.
void RestartRound(CGameRound& round);

// The player stands still on a solved level: unlock and save, or in a test
// play offer the editor or another go. After a quit request in the same pass
// only the unlock is recorded and saved, without a box.
void OnLevelSolved(CGameRound& round);

#endif
