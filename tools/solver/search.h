// A* over box positions, counting pushes, with the keeper's region
// normalised to its lowest cell; or, for any solution, a search that takes
// its turns round the cells of a feature space (feature_search.h).
#ifndef PUSHWRIGHT_TOOLS_SOLVER_SEARCH_H
#define PUSHWRIGHT_TOOLS_SOLVER_SEARCH_H

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/solver/box_path.h"
#include "tools/solver/corral.h"
#include "tools/solver/corral_deadlock.h"
#include "tools/solver/deadlock_table.h"
#include "tools/solver/feature_search.h"
#include "tools/solver/freeze.h"
#include "tools/solver/frozen_bound.h"
#include "tools/solver/goal_room.h"
#include "tools/solver/keeper_region.h"
#include "tools/solver/matching.h"
#include "tools/solver/open_list.h"
#include "tools/solver/group_bound.h"
#include "tools/solver/leaving_bound.h"
#include "tools/solver/packing_advisor.h"
#include "tools/solver/position_code.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/room_deadlock.h"
#include "tools/solver/solver.h"
#include "tools/solver/state_store.h"
#include "tools/solver/symmetry.h"
#include "tools/solver/tunnels.h"
#include "tools/solver/walled_goals.h"

class CSearchTeam;

class CSearch {
 public:
  // Looking for any solution, with intoRooms a box at a room's edge goes on
  // into the room (see goal_room.h); with a weight above 0 the positions
  // wait in one list by their pushes plus weight times their bound instead
  // of in the feature space. A search beside others ends, as
  // at its time limit, once stop (when not null) is set.
  CSearch(const CPuzzle& puzzle, const CSolverLimits& limits, bool intoRooms,
          const std::atomic<bool>* stop = nullptr, int weight = 0);
  void Run(CSolveResult& result);
  // Whether steps into rooms left out pushes: when nothing is left to search,
  // the level may still be solvable.
  bool LeftOutPushes() const { return leftOut; }
  // Makes this search member `member` of a team searching in threads side
  // by side (parallel_search.h): it stores only the positions whose hash
  // falls to it, and sends the children it makes to the members they fall to.
  void JoinTeam(CSearchTeam* team, int member);

 private:
  friend class CSearchTeam;

  bool AddStart();
  bool Expand(uint32_t state);
  // A child of the position expanded, queued until its parent's pushes
  // have all been tried.
  struct CChild {
    int boxIndex, direction, to, behind, lost, pushes;
    int at;     // where the moved box goes among the boxes in ascending order
    int image;  // of the child's code, on levels with images
    uint64_t hash;
  };

  void TryPush(uint32_t state, int boxIndex, int direction);
  int LastPushed(uint32_t state) const;
  void AddChild(uint32_t state, int boxIndex, int direction, int to, int behind, int count);
  bool StoreChildren(uint32_t state);
  bool StoreChild(uint32_t state, const CChild& child, size_t c);
  bool SendChild(uint32_t state, const CChild& child, const uint8_t* childCode, uint16_t made);
  bool TakeChild(const uint8_t* record);
  bool FollowAdvice(uint32_t state);
  bool IsDeadEnd(int keeper, int from, int to, int lost);
  int PushOnAlone(int boxIndex, int& to, int step, bool straight);
  int ChildBound(uint32_t state, int boxIndex, int to);
  int RaisedBound(const uint16_t* boxes, int bound, const CFrozenParent* parent = nullptr);
  bool KeepMatching(int moved, int at);
  void RenewMatching(uint32_t state, uint32_t child, int boxIndex, int to, int at);
  bool KeepExported();
  int Flood(int from, uint32_t* seen);
  std::vector<uint16_t> Pushes(uint32_t state);
  int Position(uint32_t state, std::vector<uint16_t>& boxes, std::vector<uint8_t>& blocked);
  size_t TakeFewestMoves(std::vector<uint16_t>& pushes, double work, size_t memoryLeft, CSolveResult& result);
  double Spent() const;
  bool OutOfTime();
  int Estimate(int pushes, int bound) const;
  bool File(uint32_t state, int pushes, int bound);

  const CPuzzle& puzzle;
  int boxCount;
  CPositionCode coder;
  CMemoryBudget budget;
  CStateStore store;
  COpenList open;
  CMatching matching;
  CFreezeTest freeze;
  CCorralFinder corrals;
  CCorralDeadlock corralDeadlock;
  CWalledGoals walledGoals;
  CDeadlockTable deadlockTable;
  CRoomDeadlock roomDeadlock;
  CSymmetry symmetry;
  // On levels with images, which image of the position each stored code is:
  // a position is expanded as it was reached, so the pushes of the path to
  // it are the ones made.
  CGrowArray<uint8_t> imageOf;
  CTunnels tunnels;
  CBoxPath boxPath;
  CFrozenBound frozenBound;
  std::unique_ptr<CGroupBound> groupBound;  // only in the search for the fewest pushes, once it is big
  std::unique_ptr<CLeavingBound> leavingBound;  // the same
  // The matchings of the positions stored last, for levels with as many
  // boxes as goals, in a ring: most positions are expanded soon after they
  // are stored, and their children then repair the parent's matching
  // instead of building it again.
  size_t ringSize;
  CGrowArray<int16_t> matchingPotentials;
  CGrowArray<uint8_t> matchingRows;
  std::vector<int16_t> exportedPotentials;
  std::vector<uint8_t> exportedRows;
  std::vector<int> fence;
  std::chrono::steady_clock::time_point started;
  double secondsAllowed;
  const std::atomic<bool>* stop;
  // Looking for any solution: the search ends at the first solved position met.
  bool anySolution;
  // Looking for any solution, the positions to expand wait here instead,
  // when featureQueue; the packing order is its.
  std::unique_ptr<CFeatureSpace> features;
  bool featureQueue;
  int boundWeight;  // in the estimates of the open list
  std::unique_ptr<CPackingAdvisor> advisor;
  std::vector<int> wanted;
  std::vector<uint16_t> advice;
  std::unique_ptr<CGoalRooms> goalRooms;  // only looking for any solution
  std::vector<uint16_t> roomPushes;
  bool leftOut;
  uint32_t solvedState;
  // In a team, a position's parent is named by its number times the team's
  // size plus the member that stores it.
  CSearchTeam* team;
  int member, teamSize;
  uint32_t Ref(uint32_t state) const { return state * (uint32_t)teamSize + (uint32_t)member; }

  // Work space of one expansion.
  void SetBox(int cell, uint8_t box) {
    board[cell] = box;
    blocked[cell] = box | puzzle.wall[cell];
  }

  uint8_t board[PuzzleCells];    // the boxes
  uint8_t blocked[PuzzleCells];  // the boxes and the walls
  bool parentMatched;
  int lostBoxes;  // the parent's boxes on cells from which no goal can be reached
  CKeeperRegions regions;
  std::vector<uint16_t> key;  // the boxes' cells ascending, then the keeper's
  const uint16_t* childKey;   // the same of the child being stored, in pendingKeys
  std::vector<uint8_t> code;  // as stored
  // The children queued: four pushes a box at most, and the advisor's.
  std::vector<CChild> pending;
  std::vector<uint16_t> pendingKeys;  // boxCount + 1 a child, as in key
  std::vector<uint8_t> pendingCodes;  // as stored
};

#endif
