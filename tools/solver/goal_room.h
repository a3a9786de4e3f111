// Rooms of goals: the groups of goals near each other of the packing order,
// each with the cells at its edge a box comes in by. Looking for any
// solution, a box pushed onto a room's edge while the room holds just the
// boxes that come first in its order goes on to the next goal of the order
// by the fewest pushes, in one step of the search. That may cost pushes, so
// the search for the fewest does not do it.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_GOAL_ROOM_H
#define PUSHWRIGHT_TOOLS_SOLVER_GOAL_ROOM_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

const int GoalRoomNone = -1;

class CGoalRooms {
 public:
  explicit CGoalRooms(const CPuzzle& puzzle);
  // The goal a box pushed from `from` onto `to` goes on to, or GoalRoomNone;
  // board marks the boxes before the push.
  int NextGoal(const uint8_t* board, int from, int to) const;

 private:
  std::vector<int> edgeOf;  // the room whose edge a cell lies on, or GoalRoomNone
  std::vector<int> roomOf;  // the room of a goal, or GoalRoomNone
  std::vector<std::vector<int>> order;  // each room's goals in the order they are filled
};

#endif
