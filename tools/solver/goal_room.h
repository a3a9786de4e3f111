// Rooms of goals: the groups of goals near each other of the packing order,
// each with the cells at its edge a box comes in by. Looking for any
// solution, a box pushed onto a room's edge while every box in the room
// stands in plan goes on, by the fewest pushes, to the goal ready to fill
// that is nearest that edge, in one step of the search: a room with two
// entrances fills from the side each box comes in by. That may cost pushes,
// so the search for the fewest does not do it.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_GOAL_ROOM_H
#define PUSHWRIGHT_TOOLS_SOLVER_GOAL_ROOM_H

#include <cstdint>
#include <vector>

#include "tools/solver/packing_order.h"
#include "tools/solver/puzzle.h"

const int GoalRoomNone = -1;

class CGoalRooms {
 public:
  CGoalRooms(const CPuzzle& puzzle, const CPackingOrder& packing);
  // The goal a box pushed from `from` onto `to` goes on to, or GoalRoomNone;
  // board marks the boxes before the push.
  int NextGoal(const uint8_t* board, int from, int to);

 private:
  const CPuzzle& puzzle;
  const CPackingOrder& packing;
  std::vector<int> edgeOf;  // the room whose edge a cell lies on, or GoalRoomNone
  std::vector<int> roomOf;  // the room of a goal, or GoalRoomNone
  std::vector<int> indexOf;  // a goal cell's place in the puzzle's goals
  std::vector<int> ready;
};

#endif
