#include "tools/solver/goal_room.h"

#include "tools/solver/packing_order.h"

CGoalRooms::CGoalRooms(const CPuzzle& puzzle)
    : edgeOf(PuzzleCells, GoalRoomNone), roomOf(PuzzleCells, GoalRoomNone) {
  order = CPackingOrder(puzzle).Groups();
  for (int room = 0; room < (int)order.size(); room++)
    for (int goal : order[room]) roomOf[goal] = room;
  for (int room = 0; room < (int)order.size(); room++)
    for (int goal : order[room])
      for (int step : PuzzleSteps) {
        int edge = goal + step;
        if (!puzzle.wall[edge] && roomOf[edge] == GoalRoomNone && edgeOf[edge] == GoalRoomNone) edgeOf[edge] = room;
      }
}

int CGoalRooms::NextGoal(const uint8_t* board, int from, int to) const {
  int room = edgeOf[to];
  if (room == GoalRoomNone || roomOf[from] == room) return GoalRoomNone;
  const std::vector<int>& goals = order[room];
  size_t k = 0;
  while (k < goals.size() && board[goals[k]]) k++;
  if (k == goals.size()) return GoalRoomNone;
  for (size_t i = k + 1; i < goals.size(); i++)
    if (board[goals[i]]) return GoalRoomNone;
  return goals[k];
}
