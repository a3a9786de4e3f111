/*
 * Plays a solution letter by letter on the live map, moving the keeper part and stepping the world
 * until it comes to rest. Each letter is checked against the board before its move, so the boxes
 * must be where the previous move left them. The first failure ends the replay with its reason in
 * problem, and the map stays as it then is.
 */
#include "tools/solver/replay.h"

#include <cctype>
#include <cstring>

namespace {

// A move takes 8 frames; more means the keeper never arrived.
const int MaxFramesPerMove = 64;

CWorldPart* FindPart(CLevelMap& map, int type, int x, int y, bool anywhere) {
  for (int i = 0; i < map.count; i++) {
    CWorldPart* part = map.parts[i];
    if (part->type == type && (anywhere || (part->gridX == x && part->gridY == y))) return part;
  }
  return nullptr;
}

// Moves are counted from 1 in messages: index 0 is reported as move 1.
std::string AtMove(size_t index, const char* what) {
  return "move " + std::to_string(index + 1) + " " + what;
}

}  // namespace

bool ReplaySolution(CLevelMap& map, const std::string& letters, std::string& problem) {
  CWorldPart* keeper = FindPart(map, PartPlayer, 0, 0, true);
  if (!keeper) {
    problem = "the level has no keeper";
    return false;
  }
  map.StepAll();  // boxes that start on spots settle their frames
  const char* directions = "lurd";
  const int stepX[4] = {-1, 0, 1, 0}, stepY[4] = {0, -1, 0, 1};
  for (size_t i = 0; i < letters.size(); i++) {
    const char* found = strchr(directions, tolower((unsigned char)letters[i]));
    // strchr also finds the string's terminator, so a zero character would give direction 4, past
    // the step arrays; hence the second test.
    if (!found || letters[i] == 0) {
      problem = AtMove(i, "is not a LURD letter");
      return false;
    }
    int d = (int)(found - directions);
    int x = keeper->gridX + stepX[d], y = keeper->gridY + stepY[d];
    bool push = FindPart(map, PartBox, x, y, false) != nullptr;
    // The case is compared before MoveTo, while the box still stands on the target cell.
    if (push != (isupper((unsigned char)letters[i]) != 0)) {
      problem = AtMove(i, push ? "pushes a box but is written in lower case"
                                : "is written as a push but moves no box");
      return false;
    }
    keeper->MoveTo(x, y, false);
    if (!keeper->moving) {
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
