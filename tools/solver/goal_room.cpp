#include "tools/solver/goal_room.h"

CGoalRooms::CGoalRooms(const CPuzzle& puzzle, const CPackingOrder& packing)
    : puzzle(puzzle),
      packing(packing),
      edgeOf(PuzzleCells, GoalRoomNone),
      roomOf(PuzzleCells, GoalRoomNone),
      indexOf(PuzzleCells, GoalRoomNone) {
  const std::vector<std::vector<int>>& rooms = packing.Groups();
  for (int g = 0; g < (int)puzzle.goals.size(); g++) indexOf[puzzle.goals[g]] = g;
  for (int room = 0; room < (int)rooms.size(); room++)
    for (int goal : rooms[room]) roomOf[goal] = room;
  for (int room = 0; room < (int)rooms.size(); room++)
    for (int goal : rooms[room])
      for (int step : PuzzleSteps) {
        int edge = goal + step;
        if (!puzzle.wall[edge] && roomOf[edge] == GoalRoomNone && edgeOf[edge] == GoalRoomNone) edgeOf[edge] = room;
      }
}

int CGoalRooms::NextGoal(const uint8_t* board, int from, int to) {
  int room = edgeOf[to];
  if (room == GoalRoomNone || roomOf[from] == room || !packing.Ready(board, room, ready)) return GoalRoomNone;
  int next = GoalRoomNone, nearest = PuzzleFar;
  for (int goal : ready) {
    int pushes = puzzle.distance[(size_t)indexOf[goal] * PuzzleCells + to];
    if (pushes < nearest) {
      next = goal;
      nearest = pushes;
    }
  }
  return next;
}
