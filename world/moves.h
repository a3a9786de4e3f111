// The keeper's moves: its four directions, the LURD letters that write them
// (lower case walks, upper case pushes a box) and the one move the game, the
// stored solutions and the level tools all make.
#ifndef PUSHWRIGHT_WORLD_MOVES_H
#define PUSHWRIGHT_WORLD_MOVES_H

#include <string>

#include "world/level_map.h"

// The directions in LURD order: a direction's number is its letter's place in "lurd".
enum MoveDirection { MoveLeft = 0, MoveUp, MoveRight, MoveDown };
const int MoveDirections = 4;

struct CMoveStep {
  char letter;  // lower case
  int dx, dy;
};
extern const CMoveStep MoveSteps[MoveDirections];

// The direction a LURD letter of either case names; -1 for any other character.
int DirectionOfLetter(char letter);
// The letter of a move: upper case when it pushes a box.
char LetterOf(MoveDirection direction, bool pushes);

struct CKeeperMove {
  bool moved;   // the way was free: the histories recorded it and the keeper glides
  bool pushed;  // a box stood in the cell ahead (pushed along when moved)
};

// One press of the d-pad: when the way is free every part with a history
// records its cell and the keeper starts to glide into the next cell, pushing
// the box there; a blocked way only turns the keeper toward it.
CKeeperMove MoveKeeper(CLevelMap& map, CWorldPart& keeper, MoveDirection direction);

// Plays LURD letters through MoveKeeper, letting every move glide to its end.
// True when each letter is a move the keeper can make (upper case exactly
// where it pushes a box) and the level is solved at the end; otherwise
// problem says what went wrong. The map is played on.
bool ReplaySolution(CLevelMap& map, const std::string& letters, std::string& problem);

#endif
