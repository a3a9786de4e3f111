/*
 * Translates LURD letters to steps and back, and carries the steps out on a level. MoveKeeper
 * looks ahead, has the histories recorded and starts one glide. ReplaySolution feeds a string
 * through it letter by letter, stepping the map until the keeper rests before the next move.
 */
#include "world/moves.h"

#include <cctype>

// Indexed by MoveDirection, so the rows must keep the enum's order; y grows downward, hence -1 for
// up.
const CMoveStep MoveSteps[MoveDirections] = {{'l', -1, 0}, {'u', 0, -1}, {'r', 1, 0}, {'d', 0, 1}};

namespace {

// A move takes 8 frames; more means the keeper never arrived.
const int MaxFramesPerMove = 64;

std::string AtMove(size_t index, const char* what) {
  return "move " + std::to_string(index + 1) + " " + what;
}

}  // namespace

int DirectionOfLetter(char letter) {
  char lower = (char)tolower((unsigned char)letter);
  for (int d = 0; d < MoveDirections; d++)
    if (MoveSteps[d].letter == lower) return d;
  return -1;
}

char LetterOf(MoveDirection direction, bool pushes) {
  char letter = MoveSteps[direction].letter;
  return pushes ? (char)toupper((unsigned char)letter) : letter;
}

CKeeperMove MoveKeeper(CLevelMap& map, CWorldPart& keeper, MoveDirection direction) {
  int x = keeper.gridX + MoveSteps[direction].dx, y = keeper.gridY + MoveSteps[direction].dy;
  // Both answers are taken before MoveTo, which changes the keeper's cell and sends the box on.
  // The histories are recorded before it too, or they would hold the new cells.
  CKeeperMove move = {keeper.CanMoveTo(x, y), map.PartAt(x, y, PartBox) != nullptr};
  if (move.moved) map.RecordHistory();
  keeper.MoveTo(x, y, false);
  return move;
}

bool ReplaySolution(CLevelMap& map, const std::string& letters, std::string& problem) {
  CWorldPart* keeper = map.FirstOf(PartPlayer);
  if (!keeper) {
    problem = "the level has no keeper";
    return false;
  }
  map.StepAll();  // boxes that start on spots settle their frames
  for (size_t i = 0; i < letters.size(); i++) {
    int direction = DirectionOfLetter(letters[i]);
    if (direction < 0) {
      problem = AtMove(i, "is not a LURD letter");
      return false;
    }
    CKeeperMove move = MoveKeeper(map, *keeper, (MoveDirection)direction);
    // Case is checked before blocking, so an upper-case letter against a bare wall is reported as
    // a push that moves no box.
    if (move.pushed != (isupper((unsigned char)letters[i]) != 0)) {
      problem = AtMove(i, move.pushed ? "pushes a box but is written in lower case"
                                      : "is written as a push but moves no box");
      return false;
    }
    if (!move.moved) {
      problem = AtMove(i, "is blocked");
      return false;
    }
    for (int frame = 0; frame < MaxFramesPerMove && keeper->moving; frame++) map.StepAll();
  }
  if (!map.IsSolved()) {
    problem = "the level is not solved at the end";
    return false;
  }
  return true;
}
