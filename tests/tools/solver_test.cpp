#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_set>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/corral.h"
#include "tools/solver/corral_deadlock.h"
#include "tools/solver/deadlock_table.h"
#include "tools/solver/freeze.h"
#include "tools/solver/frozen_bound.h"
#include "tools/solver/frozen_start.h"
#include "tools/solver/matching.h"
#include "tools/solver/packing_advisor.h"
#include "tools/solver/packing_order.h"
#include "tools/solver/portfolio.h"
#include "tools/solver/group_bound.h"
#include "tools/solver/leaving_bound.h"
#include "tools/solver/position_code.h"
#include "tools/solver/puzzle.h"
#include "tools/solver/push_letters.h"
#include "tools/solver/room_deadlock.h"
#include "tools/solver/sided_distance.h"
#include "tools/solver/solver.h"
#include "tools/solver/symmetry.h"
#include "tools/solver/walled_goals.h"
#include "world/moves.h"

namespace {

// The fewest pushes by plain breadth-first search over every position, with
// no pruning at all: slow, but plainly right. -1 when there is no solution.
// A position is its box cells in ascending order and then the lowest cell
// the keeper can walk to.
int ReferencePushes(const CLevelMap& map) {
  CPuzzle puzzle;
  std::string reason;
  if (!BuildPuzzle(map, puzzle, reason)) return -2;
  std::vector<uint8_t> box(PuzzleCells, 0);
  std::vector<int> seen(PuzzleCells, 0), queue(PuzzleCells);
  int stamp = 0;  // marks the cells of the last region in seen
  auto region = [&](int from) {
    stamp++;
    int tail = 0, lowest = from;
    queue[tail++] = from;
    seen[from] = stamp;
    for (int head = 0; head < tail; head++) {
      lowest = std::min(lowest, queue[head]);
      for (int step : PuzzleSteps) {
        int next = queue[head] + step;
        if (seen[next] != stamp && !puzzle.wall[next] && !box[next]) {
          seen[next] = stamp;
          queue[tail++] = next;
        }
      }
    }
    return lowest;
  };
  // As in the game, a level without spots is never solved.
  auto solved = [&]() {
    return !puzzle.goals.empty() &&
           std::all_of(puzzle.goals.begin(), puzzle.goals.end(), [&](int goal) { return box[goal] != 0; });
  };
  typedef std::u16string CPosition;
  CPosition start(puzzle.boxes.begin(), puzzle.boxes.end());
  for (int cell : puzzle.boxes) box[cell] = 1;
  start.push_back((char16_t)region(puzzle.keeper));
  std::unordered_set<CPosition> known{start};
  std::vector<CPosition> layer(1, start), next;
  for (int pushes = 0; !layer.empty(); pushes++) {
    next.clear();
    for (const CPosition& position : layer) {
      std::fill(box.begin(), box.end(), 0);
      size_t boxCount = position.size() - 1;
      for (size_t i = 0; i < boxCount; i++) box[position[i]] = 1;
      if (solved()) return pushes;
      region(position.back());
      std::vector<int> reachable = seen;
      int reachableStamp = stamp;
      for (size_t i = 0; i < boxCount; i++)
        for (int step : PuzzleSteps) {
          int from = position[i], to = from + step;
          if (reachable[from - step] != reachableStamp || puzzle.wall[to] || box[to]) continue;
          CPosition child = position.substr(0, boxCount);
          child[i] = (char16_t)to;
          std::sort(child.begin(), child.end());
          box[from] = 0;
          box[to] = 1;
          child.push_back((char16_t)region(from));
          box[to] = 0;
          box[from] = 1;
          if (known.insert(child).second) next.push_back(child);
        }
    }
    layer.swap(next);
  }
  return -1;
}

// The fewest moves among the solutions with the fewest pushes, by plain
// Dijkstra over every keeper step, costs compared by pushes first: -1 when
// there is no solution. A position is its box cells in ascending order and
// then the keeper's own cell.
int ReferenceMoves(const CLevelMap& map) {
  CPuzzle puzzle;
  std::string reason;
  if (!BuildPuzzle(map, puzzle, reason)) return -2;
  typedef std::u16string CPosition;
  typedef std::pair<int, int> CCost;  // pushes, moves
  CPosition start(puzzle.boxes.begin(), puzzle.boxes.end());
  start.push_back((char16_t)puzzle.keeper);
  std::map<CPosition, CCost> best{{start, CCost(0, 0)}};
  std::priority_queue<std::pair<CCost, CPosition>, std::vector<std::pair<CCost, CPosition>>,
                      std::greater<std::pair<CCost, CPosition>>>
      open;
  open.push({CCost(0, 0), start});
  while (!open.empty()) {
    CCost cost = open.top().first;
    CPosition position = open.top().second;
    open.pop();
    if (best[position] != cost) continue;
    CPosition boxes = position.substr(0, position.size() - 1);
    bool solved = !puzzle.goals.empty() &&
                  std::all_of(puzzle.goals.begin(), puzzle.goals.end(),
                              [&](int goal) { return boxes.find((char16_t)goal) != CPosition::npos; });
    if (solved) return cost.second;
    int keeper = position.back();
    for (int step : PuzzleSteps) {
      int next = keeper + step;
      if (puzzle.wall[next]) continue;
      CPosition child = boxes;
      CCost childCost(cost.first, cost.second + 1);
      size_t box = child.find((char16_t)next);
      if (box != CPosition::npos) {
        int to = next + step;
        if (puzzle.wall[to] || child.find((char16_t)to) != CPosition::npos) continue;
        child[box] = (char16_t)to;
        std::sort(child.begin(), child.end());
        childCost.first++;
      }
      child.push_back((char16_t)next);
      auto known = best.find(child);
      if (known != best.end() && known->second <= childCost) continue;
      best[child] = childCost;
      open.push({childCost, child});
    }
  }
  return -1;
}

int CountPushes(const std::string& letters) {
  return (int)std::count_if(letters.begin(), letters.end(), [](char c) { return isupper((unsigned char)c); });
}

struct CSolveCase {
  const char* name;
  std::string text;
  SolveStatus status;
};

class SolverTest : public testing::TestWithParam<CSolveCase> {};

// The solver's answer agrees with the plain search, and its solution plays
// through the game's own rules to a solved level.
TEST_P(SolverTest, FindsThePushOptimalSolution) {
  const CSolveCase& c = GetParam();
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText(c.text, *map);
  CSolveResult result;
  std::string reason;
  ASSERT_TRUE(SolveLevel(*map, CSolverLimits(), result, reason)) << reason;
  EXPECT_EQ(result.status, c.status);
  int reference = ReferencePushes(*map);
  if (c.status != SolveSolved) {
    EXPECT_EQ(reference, -1);
    return;
  }
  EXPECT_EQ(result.pushes, reference);
  EXPECT_TRUE(result.provenOptimal);
  EXPECT_EQ(CountPushes(result.solution), result.pushes);
  EXPECT_EQ((int)result.solution.size(), result.moves);
  EXPECT_EQ(result.moves, ReferenceMoves(*map));
  EXPECT_GT(result.positions, 0);
  std::string problem;
  EXPECT_TRUE(ReplaySolution(*map, result.solution, problem)) << problem << " in " << result.solution;
}

// Searching in threads side by side, the solver proves the same fewest
// pushes as the plain search, whichever thread each position falls to.
TEST_P(SolverTest, FindsThePushOptimalSolutionInThreads) {
  const CSolveCase& c = GetParam();
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText(c.text, *map);
  int reference = ReferencePushes(*map);
  for (int threads : {2, 3, 5}) {
    SCOPED_TRACE(threads);
    CSolverLimits limits;
    limits.threads = threads;
    CSolveResult result;
    std::string reason;
    ASSERT_TRUE(SolveLevel(*map, limits, result, reason)) << reason;
    ASSERT_EQ(result.status, c.status);
    if (c.status != SolveSolved) continue;
    EXPECT_EQ(result.pushes, reference);
    EXPECT_TRUE(result.provenOptimal);
    EXPECT_EQ(CountPushes(result.solution), result.pushes);
    std::unique_ptr<CLevelMap> played(new CLevelMap());
    BuildFromText(c.text, *played);
    std::string problem;
    EXPECT_TRUE(ReplaySolution(*played, result.solution, problem)) << problem << " in " << result.solution;
  }
}

// Asked for any solution, the solver finds one that plays, with no fewer
// pushes than the plain search, and does not claim it has the fewest; with
// one search, and with differently set searches side by side, whose verdict
// is the first one's to end.
TEST_P(SolverTest, FindsSomeSolutionWhenAskedForAny) {
  const CSolveCase& c = GetParam();
  for (int threads : {1, 2, 3}) {
    SCOPED_TRACE(threads);
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    CSolverLimits limits;
    limits.anySolution = true;
    limits.threads = threads;
    CSolveResult result;
    std::string reason;
    ASSERT_TRUE(SolveLevel(*map, limits, result, reason)) << reason;
    EXPECT_EQ(result.status, c.status);
    if (c.status != SolveSolved) continue;
    EXPECT_FALSE(result.provenOptimal);
    EXPECT_GE(result.pushes, ReferencePushes(*map));
    EXPECT_EQ(CountPushes(result.solution), result.pushes);
    std::string problem;
    EXPECT_TRUE(ReplaySolution(*map, result.solution, problem)) << problem << " in " << result.solution;
  }
}

// Each search of the portfolio alone finds a solution that plays, or finds
// the level unsolvable: a setting never makes a search give a wrong verdict.
TEST_P(SolverTest, EachSearchOfThePortfolioGivesTheVerdict) {
  const CSolveCase& c = GetParam();
  for (int i = 0; i < PortfolioSize; i++) {
    SCOPED_TRACE(PortfolioSettings[i].name);
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    std::unique_ptr<CPuzzle> puzzle(new CPuzzle());
    std::string reason;
    ASSERT_TRUE(BuildPuzzle(*map, *puzzle, reason)) << reason;
    WallInFrozenBoxes(*puzzle);
    CSolverLimits limits;
    limits.anySolution = true;
    CSolveResult result;
    SearchWithSettings(*puzzle, limits, PortfolioSettings[i], nullptr, result);
    EXPECT_EQ(result.status, c.status);
    if (c.status != SolveSolved) continue;
    EXPECT_EQ(CountPushes(result.solution), result.pushes);
    std::string problem;
    EXPECT_TRUE(ReplaySolution(*map, result.solution, problem)) << problem << " in " << result.solution;
  }
}

// Along a solution with the fewest pushes, at every step of the keeper, the
// lower bound is at most the pushes still to come.
TEST_P(SolverTest, LowerBoundNeverExceedsThePushesLeft) {
  const CSolveCase& c = GetParam();
  if (c.status != SolveSolved) return;
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText(c.text, *map);
  CSolveResult result;
  std::string reason;
  ASSERT_TRUE(SolveLevel(*map, CSolverLimits(), result, reason)) << reason;
  CPuzzle puzzle;
  ASSERT_TRUE(BuildPuzzle(*map, puzzle, reason)) << reason;
  CMatching matching(puzzle);
  CMemoryBudget budget((size_t)64 << 20);
  CFrozenBound frozen(puzzle, budget);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  int keeper = puzzle.keeper, left = result.pushes;
  CGroupBound groups(puzzle, budget);
  CLeavingBound leaving(puzzle, budget);
  for (size_t at = 0; at <= result.solution.size(); at++) {
    uint8_t board[PuzzleCells] = {};
    for (int cell : boxes) board[cell] = 1;
    int plain = matching.LowerBound(boxes.data(), keeper);
    for (int bound : {frozen.Raise(board, boxes.data(), (int)boxes.size(), keeper, plain),
                      groups.Raise(boxes.data(), (int)boxes.size(), keeper, plain),
                      leaving.Raise(boxes.data(), (int)boxes.size(), keeper, plain, CPlainMatching(matching))}) {
      EXPECT_NE(bound, MatchingImpossible) << "after " << at << " steps of " << result.solution;
      EXPECT_LE(bound, left) << "after " << at << " steps of " << result.solution;
      EXPECT_GE(bound, plain);
    }
    if (at == result.solution.size()) break;
    char letter = result.solution[at];
    int step = PuzzleSteps[std::string("lurd").find((char)tolower((unsigned char)letter))];
    keeper += step;
    if (isupper((unsigned char)letter)) {
      *std::find(boxes.begin(), boxes.end(), keeper) = (uint16_t)(keeper + step);
      std::sort(boxes.begin(), boxes.end());
      left--;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverTest,
    testing::Values(
        CSolveCase{"OnePush", "#####\n#@$.#\n#####\n", SolveSolved},
        CSolveCase{"WalkAroundFirst", "#######\n#.   @#\n# $ # #\n#     #\n#######\n", SolveSolved},
        CSolveCase{"SpareBox", "#######\n#@$.  #\n#  $  #\n#######\n", SolveSolved},
        CSolveCase{"SpareBoxInACorner", "#######\n#$    #\n#  $ .#\n#   @ #\n#######\n", SolveSolved},
        CSolveCase{"TwoRooms", "########\n#  #   #\n# $  $ #\n#. #@ .#\n########\n", SolveSolved},
        CSolveCase{"BoxesMustGoInOrder", "########\n#..   @#\n#   $$ #\n#      #\n########\n", SolveSolved},
        CSolveCase{"MoreLostBoxesThanSpares", "#######\n#$   $#\n#  @ .#\n#######\n", SolveUnsolvable},
        CSolveCase{"BoxInACorner", "#####\n#$ .#\n#  @#\n#####\n", SolveUnsolvable},
        CSolveCase{"TwoBoxesInARow", "######\n#@$$.#\n######\n", SolveUnsolvable},
        // Boxes go through two tunnels, which the keeper can walk round.
        CSolveCase{"Tunnels", "###########\n#   ###   #\n# $$    . #\n#@  ### . #\n#         #\n###########\n",
                   SolveSolved},
        CSolveCase{"RoomOfSpotsFilledFromItsEnd",
                   "#######\n#@    #\n# $$$ #\n#     #\n##.####\n #.#\n #.#\n ###\n", SolveSolved},
        // Pushing the box at the spot's edge on to the spot leads nowhere.
        CSolveCase{"BoxMustWaitAtTheSpotsEdge",
                   "#######\n# ##  #\n## $ .#\n#    $#\n#    @#\n# # # #\n#  .  #\n#######\n", SolveSolved},
        CSolveCase{"FrozenPairOnTheWall", "######\n#    #\n# $$ #\n#@ ..#\n######\n", SolveSolved},
        CSolveCase{"TurnedAndMirroredAlike", "#######\n#.    #\n# $   #\n#  @  #\n#   $ #\n#    .#\n#######\n",
                   SolveSolved},
        CSolveCase{"MirroredWithASpareBox", "#########\n#.  $  .#\n#  $@$  #\n#       #\n#########\n", SolveSolved},
        // Two corrals, each spoilt by the box between them, taken together.
        CSolveCase{"CorralsJoinedThroughABox", "########\n#@ $  .#\n#      #\n###$#$##\n## .*. #\n########\n", SolveSolved},
        CSolveCase{"SquareOfBoxes", "#######\n#@    #\n# $$  #\n# $$  #\n#.... #\n#######\n", SolveUnsolvable},
        // Two boxes that bar each other's way through a doorway if the lower
        // one is pushed left.
        CSolveCase{"BoxesThroughADoorway", "########\n#  #   #\n#   @* #\n#. # $##\n#  #  ##\n#  #   #\n########\n",
                   SolveSolved},
        CSolveCase{"SquareOnSpotsInTheWay", "########\n#@     #\n# **   #\n# **$  #\n#     .#\n########\n",
                   SolveSolved},
        // Looking for any solution, the box pushed up onto the spots' edge
        // goes on into their room round a corner, its last push up again.
        CSolveCase{"IntoTheRoomRoundACorner", "#########\n#       #\n#   .. ##\n#   $   #\n#   @$  #\n#       #\n#########\n",
                   SolveSolved},
        // Looking for any solution a box goes on into the room of spots
        // below, its last push the way its first went but not in line.
        CSolveCase{"StepIntoARoomNotInLine", "########\n#      #\n# $$ @ #\n#      #\n#  ..  #\n########\n",
                   SolveSolved}),
    [](const testing::TestParamInfo<CSolveCase>& info) { return std::string(info.param.name); });

// Gives each of the first `last` levels of the Microban collection beside
// the repository, with its number, to `visit`.
void VisitMicroban(int last, const std::function<void(int, CLevelMap&)>& visit) {
  FILE* file = fopen(MicrobanPath().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  CNotationReader reader(file);
  CTextLevel level;
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  for (int n = 1; n <= last && reader.Next(level); n++) {
    std::string reason;
    ASSERT_TRUE(BuildLevelMap(level, *map, reason)) << reason;
    visit(n, *map);
  }
  fclose(file);
}

TEST(Solver, SolvesTheFirstMicrobanLevelsPushOptimally) {
  if (!PathExists(MicrobanPath())) GTEST_SKIP() << "no Microban collection beside the repository";
  VisitMicroban(8, [](int n, CLevelMap& map) {
    std::string reason;
    CSolveResult result;
    ASSERT_TRUE(SolveLevel(map, CSolverLimits(), result, reason));
    ASSERT_EQ(result.status, SolveSolved) << "level " << n;
    EXPECT_EQ(result.pushes, ReferencePushes(map)) << "level " << n;
    if (n <= 4) {
      EXPECT_EQ(result.moves, ReferenceMoves(map)) << "level " << n;
    }
    EXPECT_TRUE(ReplaySolution(map, result.solution, reason)) << "level " << n << ": " << reason;
  });
}

// Microban levels whose searches store hundreds to thousands of
// positions: in threads the fewest pushes are those of one thread, proven;
// also with little memory, where the children on their way fill the
// members' inboxes and their senders wait, counted within the limit.
TEST(Solver, SolvesMicrobanLevelsInThreadsWithTheSamePushes) {
  if (!PathExists(MicrobanPath())) GTEST_SKIP() << "no Microban collection beside the repository";
  const std::vector<int> chosen = {7, 16, 36, 59};
  VisitMicroban(chosen.back(), [&](int n, CLevelMap& map) {
    if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) return;
    std::string reason;
    CSolveResult alone;
    ASSERT_TRUE(SolveLevel(map, CSolverLimits(), alone, reason));
    ASSERT_EQ(alone.status, SolveSolved) << "level " << n;
    // The level is played only once all its searches are done.
    std::vector<CSolveResult> together;
    for (size_t memory : {CSolverLimits().memoryBytes, (size_t)16 << 20}) {
      SCOPED_TRACE(memory);
      CSolverLimits limits;
      limits.threads = 4;
      limits.memoryBytes = memory;
      together.emplace_back();
      ASSERT_TRUE(SolveLevel(map, limits, together.back(), reason));
      ASSERT_EQ(together.back().status, SolveSolved) << "level " << n;
      EXPECT_EQ(together.back().pushes, alone.pushes) << "level " << n;
      EXPECT_TRUE(together.back().provenOptimal);
      EXPECT_LE(together.back().memoryBytes, memory);
    }
    EXPECT_TRUE(ReplaySolution(map, together.back().solution, reason)) << "level " << n << ": " << reason;
  });
}

// One search, and searches side by side (differently set ones looking for
// any solution, a team looking for the fewest pushes), all of which give up.
TEST(Solver, GivesUpAtItsLimitsAndSaysWhich) {
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText("##########\n#@       #\n# $ $ $  #\n#        #\n# . . .  #\n##########\n", *map);
  for (int threads : {1, 2, 3}) {
    SCOPED_TRACE(threads);
    CSolverLimits limits;
    limits.anySolution = threads == 2;
    limits.threads = threads;
    CSolveResult result;
    std::string reason;
    limits.memoryBytes = 1024;
    ASSERT_TRUE(SolveLevel(*map, limits, result, reason));
    EXPECT_EQ(result.status, SolveGaveUpMemory);
    EXPECT_LE(result.memoryBytes, limits.memoryBytes);
    limits.memoryBytes = CSolverLimits().memoryBytes;
    limits.seconds = 1e-9;
    ASSERT_TRUE(SolveLevel(*map, limits, result, reason));
    EXPECT_EQ(result.status, SolveGaveUpTime);
    EXPECT_TRUE(result.solution.empty());
  }
}

// Searches side by side share the memory allowed: each gives up within its
// share, on a level whose search needs more than all of it; looking for any
// solution and for the fewest pushes.
TEST(Solver, SearchesSideBySideShareTheMemoryAllowed) {
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText("############\n#@         #\n# $ $ $ $  #\n#          #\n# $ $ $ $  #\n#          #\n#  ........#\n"
                "############\n",
                *map);
  for (bool any : {true, false}) {
    SCOPED_TRACE(any);
    CSolverLimits limits;
    limits.anySolution = any;
    limits.threads = 2;
    limits.memoryBytes = 64 << 10;
    CSolveResult result;
    std::string reason;
    ASSERT_TRUE(SolveLevel(*map, limits, result, reason));
    EXPECT_EQ(result.status, SolveGaveUpMemory);
    EXPECT_LE(result.memoryBytes, limits.memoryBytes);
  }
}

struct CUnfitCase {
  const char* name;
  std::string bytes;  // level file records
  std::string reason;
};

class SolverUnfitTest : public testing::TestWithParam<CUnfitCase> {};

TEST_P(SolverUnfitTest, SaysWhyItCannotTakeTheLevel) {
  const CUnfitCase& c = GetParam();
  CScratchDir dir;
  WriteText(dir / "odd.lev", c.bytes);
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  map->Load((dir / "odd.lev").c_str());
  CSolveResult result;
  std::string reason;
  EXPECT_FALSE(SolveLevel(*map, CSolverLimits(), result, reason));
  EXPECT_EQ(reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverUnfitTest,
    testing::Values(
        CUnfitCase{"NoKeeper", std::string("\x02\x01\x01\x04\x02\x01", 6), "the level has no keeper"},
        CUnfitCase{"TwoKeepers", std::string("\x01\x01\x01\x01\x02\x02", 6),
                   "the level has more than one keeper"},
        CUnfitCase{"TwoBoxesInACell", std::string("\x01\x00\x00\x02\x01\x01\x02\x01\x01\x04\x05\x05", 12),
                   "two boxes in cell (1, 1)"},
        CUnfitCase{"BoxOffTheGrid", std::string("\x01\x00\x00\x02\x30\x01\x04\x05\x05", 9),
                   "a piece lies outside the grid in cell (48, 1)"},
        CUnfitCase{"BoxOnAWall", std::string("\x01\x00\x00\x03\x02\x02\x02\x02\x02\x04\x05\x05", 12),
                   "a box stands on a wall"}),
    [](const testing::TestParamInfo<CUnfitCase>& info) { return std::string(info.param.name); });

// Parts straight from rows, at the cells the rows give, with no checks.
void AddRows(CLevelMap& map, const std::vector<std::string>& rows) {
  for (int y = 0; y < (int)rows.size(); y++)
    for (int x = 0; x < (int)rows[y].size(); x++) {
      char c = rows[y][x];
      if (c == '#') map.Add(CreatePart(PartWall, x, y));
      if (c == '.' || c == '*') map.Add(CreatePart(PartSpot, x, y));
      if (c == '$' || c == '*') map.Add(CreatePart(PartBox, x, y));
      if (c == '@') map.Add(CreatePart(PartPlayer, x, y));
    }
}

struct CDegenerateCase {
  const char* name;
  std::vector<std::string> rows;
  SolveStatus status;
  int pushes;
};

class SolverDegenerateTest : public testing::TestWithParam<CDegenerateCase> {};

// Levels a level file may hold though no editor would make them: each gets
// an answer that the plain search agrees with; a level without spots, which
// the game never counts solved, is unsolvable.
TEST_P(SolverDegenerateTest, AnswersLevelsWithLittleInThem) {
  const CDegenerateCase& c = GetParam();
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  AddRows(*map, c.rows);
  CSolveResult result;
  std::string reason;
  ASSERT_TRUE(SolveLevel(*map, CSolverLimits(), result, reason)) << reason;
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(ReferencePushes(*map), c.status == SolveSolved ? c.pushes : -1);
  if (c.status != SolveSolved) return;
  EXPECT_EQ(result.pushes, c.pushes);
  EXPECT_EQ(CountPushes(result.solution), c.pushes);
  EXPECT_GT(result.positions, 0);
  std::string problem;
  EXPECT_TRUE(ReplaySolution(*map, result.solution, problem)) << problem << " in " << result.solution;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverDegenerateTest,
    testing::Values(CDegenerateCase{"KeeperAlone", {"@"}, SolveUnsolvable, 0},
                    CDegenerateCase{"KeeperInARoom", {"####", "#@ #", "####"}, SolveUnsolvable, 0},
                    CDegenerateCase{"BoxWithoutSpot", {"#####", "#@$ #", "#####"}, SolveUnsolvable, 0},
                    CDegenerateCase{"AllBoxesOnSpots", {"#####", "#@**#", "#####"}, SolveSolved, 0},
                    CDegenerateCase{"NoWalls", {"@ $.", "    "}, SolveSolved, 1},
                    CDegenerateCase{"KeeperWalledIn", {"#####", "#@#$.", "#####"}, SolveUnsolvable, 0}),
    [](const testing::TestParamInfo<CDegenerateCase>& info) { return std::string(info.param.name); });

// Boxes pushed together against a wall can never part; on spots they may stay.
TEST(Solver, FrozenBoxesOffSpotsAreADeadlock) {
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  AddRows(*map, {"#######", "#@    #", "#     #", "#  ** #", "#######"});
  CPuzzle puzzle;
  std::string reason;
  ASSERT_TRUE(BuildPuzzle(*map, puzzle, reason)) << reason;
  struct CCase {
    std::vector<int> boxes;  // columns on row 3, against the wall
    int pushed;
    bool deadlock;
  } cases[] = {{{3, 4}, 3, false}, {{2, 4}, 2, false}, {{2, 3}, 2, true}, {{4, 5}, 5, true}};
  CFreezeTest freeze(puzzle);
  for (const CCase& c : cases) {
    uint8_t board[PuzzleCells] = {};
    int lost = 0;  // boxes in corners, where no goal can be reached from
    for (int x : c.boxes) {
      board[PuzzleCell(x, 3)] = 1;
      lost += !puzzle.live[PuzzleCell(x, 3)];
    }
    EXPECT_EQ(freeze.IsDeadlock(board, PuzzleCell(c.pushed, 3), lost), c.deadlock)
        << c.boxes[0] << "," << c.boxes[1];
  }
}

// Boxes frozen on spots from the start become walls, their spots filled for
// good; boxes that can still move stay. (A level whose boxes are all frozen
// on spots keeps them, and is solved as it stands: see AllBoxesOnSpots.)
TEST(Solver, BoxesFrozenOnSpotsFromTheStartBecomeWalls) {
  struct CCase {
    const char* text;
    int walledIn;
  } cases[] = {{"########\n#@     #\n# **   #\n# **$  #\n#     .#\n########\n", 4},
               {"######\n#*   #\n#  $ #\n#@  .#\n######\n", 1},
               {"######\n#  * #\n# $  #\n#@  .#\n######\n", 0}};
  for (const CCase& c : cases) {
    CPuzzle puzzle;
    PuzzleFromText(c.text, puzzle);
    CPuzzle before = puzzle;
    WallInFrozenBoxes(puzzle);
    EXPECT_EQ(before.boxes.size() - puzzle.boxes.size(), (size_t)c.walledIn) << c.text;
    EXPECT_EQ(before.goals.size() - puzzle.goals.size(), (size_t)c.walledIn) << c.text;
    for (int cell : before.boxes) {
      bool kept = std::find(puzzle.boxes.begin(), puzzle.boxes.end(), cell) != puzzle.boxes.end();
      EXPECT_EQ(puzzle.wall[cell], !kept) << c.text;
      EXPECT_EQ(puzzle.goal[cell], kept && before.goal[cell]) << c.text;
    }
  }
}

// Under the keeper's room two corrals lie either side of a box. Alone, each
// could be opened from the other, through that box; together, only the
// keeper's pushes down into them open them.
TEST(Solver, CorralsOpenedOnlyFromEachOtherAreTakenTogether) {
  CPuzzle puzzle;
  PuzzleFromText("########\n#@ $  .#\n#      #\n###$#$##\n## .*. #\n########\n", puzzle);
  uint8_t board[PuzzleCells] = {};
  for (int cell : puzzle.boxes) board[cell] = 1;
  uint32_t region[PuzzleCells] = {};
  std::vector<int> queue(1, puzzle.keeper);
  region[puzzle.keeper] = 1;
  for (size_t head = 0; head < queue.size(); head++)
    for (int step : PuzzleSteps) {
      int next = queue[head] + step;
      if (!puzzle.wall[next] && !board[next] && region[next] != 1) {
        region[next] = 1;
        queue.push_back(next);
      }
    }
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  std::sort(boxes.begin(), boxes.end());
  CCorralFinder corrals(puzzle);
  std::vector<int> fence;
  ASSERT_EQ(corrals.Find(board, region, 1, boxes.data(), (int)boxes.size(), fence), CorralRestrict);
  std::sort(fence.begin(), fence.end());
  int x = puzzle.keeper % PuzzleWidth - 1, y = puzzle.keeper / PuzzleWidth - 1;  // cells counted from the keeper
  EXPECT_EQ(fence, (std::vector<int>{PuzzleCell(x + 2, y + 2), PuzzleCell(x + 4, y + 2), PuzzleCell(x + 3, y + 3)}));
}

TEST(Solver, MatchingGivesEachSpotItsOwnBox) {
  // Both boxes are nearest the left spot; one of them must take the far one.
  CPuzzle puzzle;
  PuzzleFromText("#########\n#.$$   .#\n#   @   #\n#########\n", puzzle);
  CMatching matching(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  EXPECT_EQ(matching.LowerBound(boxes.data(), puzzle.keeper), 1 + 4);
}

// A box pushed through a doorway into a room one cell deep leaves the keeper
// outside, with no way round to push it on along the room.
TEST(Solver, MatchingKnowsWhichSideOfTheBoxTheKeeperIsOn) {
  CPuzzle puzzle;
  PuzzleFromText("#######\n#  @  #\n###$###\n#.    #\n#######\n", puzzle);
  CMatching matching(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  EXPECT_EQ(puzzle.distance[puzzle.boxes[0]], 3);  // down, then left twice, the keeper aside
  EXPECT_EQ(matching.LowerBound(boxes.data(), puzzle.keeper), MatchingImpossible);
}

// Repairing the matching after one box moves gives what building it anew gives.
TEST(Solver, RepairedMatchingEqualsANewOne) {
  CPuzzle puzzle;
  PuzzleFromText("#########\n#. $ $ .#\n# $ # $ #\n#.  @  .#\n#########\n", puzzle);
  CMatching repaired(puzzle), fresh(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  int compared = 0;
  for (int box = 0; box < (int)boxes.size(); box++)
    for (int cell = 0; cell < PuzzleCells; cell++) {
      if (puzzle.wall[cell] || std::find(boxes.begin(), boxes.end(), cell) != boxes.end()) continue;
      repaired.LowerBound(boxes.data(), puzzle.keeper);
      std::vector<uint16_t> moved = boxes;
      moved[box] = (uint16_t)cell;
      EXPECT_EQ(repaired.LowerBoundAfterMove(box, cell, puzzle.keeper), fresh.LowerBound(moved.data(), puzzle.keeper))
          << "box " << box << " to cell " << cell;
      compared++;
    }
  EXPECT_GT(compared, 40);
}

// The matching repaired with some costs taken higher is the least total
// over every way of giving the goals their boxes, with those costs.
TEST(Solver, RaisedMatchingIsTheLeastAssignment) {
  CPuzzle puzzle;
  PuzzleFromText("#########\n#. $ $ .#\n# $ # $ #\n#.  @  .#\n#########\n", puzzle);
  CMatching plain(puzzle), raising(puzzle);
  CSidedDistance distance(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  const int count = (int)boxes.size();
  std::vector<int16_t> potentials(plain.ExportedPotentials());
  std::vector<uint8_t> rows(boxes.size());
  int compared = 0;
  for (int box = 0; box < count; box++)
    for (int cell = 0; cell < PuzzleCells; cell++) {
      if (puzzle.wall[cell] || std::find(boxes.begin(), boxes.end(), cell) != boxes.end()) continue;
      std::vector<uint16_t> moved = boxes;
      moved[box] = (uint16_t)cell;
      if (plain.LowerBound(moved.data(), puzzle.keeper) == MatchingImpossible) continue;
      // The moved box's way to each goal in turn, and every other box's to
      // the goal after it, made dearer.
      for (int goal = 0; goal < count; goal++) {
        std::vector<CRaisedCost> raised;
        for (int b = 0; b < count; b++) raised.push_back(CRaisedCost{b, b == box ? goal : (goal + b) % count, 3 + b});
        plain.Export(0, 0, potentials.data(), rows.data());
        raising.Import(moved.data(), puzzle.keeper, potentials.data(), rows.data());
        int least = 1 << 30;
        std::vector<int> order(count);
        for (int b = 0; b < count; b++) order[b] = b;
        do {
          int total = 0;
          for (int b = 0; b < count; b++) {
            int pushes = distance.Pushes(order[b], moved[b], puzzle.keeper);
            if (pushes == PuzzleFar) total = 1 << 20;
            for (const CRaisedCost& r : raised)
              if (r.box == b && r.goal == order[b]) pushes = std::max(pushes, r.cost);
            total += pushes;
          }
          least = std::min(least, total);
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(raising.LowerBoundRaised(raised.data(), (int)raised.size()), least)
            << "box " << box << " to cell " << cell << ", goal " << goal;
        compared++;
      }
    }
  EXPECT_GT(compared, 100);
}

// A matching kept for a position, with its boxes in their new order, repairs
// as the one built for that position would.
TEST(Solver, KeptMatchingRepairsLikeANewOne) {
  CPuzzle puzzle;
  PuzzleFromText("#########\n#. $ $ .#\n# $ # $ #\n#.  @  .#\n#########\n", puzzle);
  CMatching kept(puzzle), fresh(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  std::vector<int16_t> potentials(kept.ExportedPotentials());
  std::vector<uint8_t> rows(boxes.size());
  int compared = 0;
  for (int box = 0; box < (int)boxes.size(); box++)
    for (int cell = 0; cell < PuzzleCells; cell++) {
      if (puzzle.wall[cell] || std::find(boxes.begin(), boxes.end(), cell) != boxes.end()) continue;
      kept.LowerBound(boxes.data(), puzzle.keeper);
      if (kept.LowerBoundAfterMove(box, cell, puzzle.keeper) == MatchingImpossible) continue;
      std::vector<uint16_t> moved = boxes;
      moved[box] = (uint16_t)cell;
      std::sort(moved.begin(), moved.end());
      int at = (int)(std::find(moved.begin(), moved.end(), cell) - moved.begin());
      ASSERT_TRUE(kept.Export(box, at, potentials.data(), rows.data()));
      ASSERT_TRUE(kept.Import(moved.data(), puzzle.keeper, potentials.data(), rows.data()));
      // Then the first box of the new order takes one more step right.
      std::vector<uint16_t> next = moved;
      next[0]++;
      if (puzzle.wall[next[0]] || std::count(next.begin(), next.end(), next[0]) > 1) continue;
      EXPECT_EQ(kept.LowerBoundAfterMove(0, next[0], puzzle.keeper), fresh.LowerBound(next.data(), puzzle.keeper))
          << "box " << box << " to cell " << cell;
      compared++;
    }
  EXPECT_GT(compared, 20);
}

// A matching too dear for the short form it is kept in (a box in a corner
// can reach no spot) is marked so, and taking it up is refused: the search
// then builds it anew instead of repairing numbers cut short.
TEST(Solver, KeptMatchingThatDoesNotFitIsNotTakenUp) {
  CPuzzle puzzle;
  PuzzleFromText("########\n#$ @$..#\n########\n", puzzle);
  CMatching kept(puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  std::vector<int16_t> potentials(kept.ExportedPotentials());
  std::vector<uint8_t> rows(boxes.size());
  ASSERT_EQ(kept.LowerBound(boxes.data(), puzzle.keeper), MatchingImpossible);
  EXPECT_FALSE(kept.Export(0, 0, potentials.data(), rows.data()));
  EXPECT_FALSE(kept.Import(boxes.data(), puzzle.keeper, potentials.data(), rows.data()));
}

// A box frozen at the foot of a dead-end column of spots walls off the spots
// above it; one frozen at the top or out of the way leaves the others free.
TEST(Solver, FrozenBoxesWallOffTheSpotsBehindThem) {
  CPuzzle puzzle;
  PuzzleFromText("#######\n#.#####\n#.#####\n#.    #\n#.$$$ #\n#   $@#\n#######\n", puzzle);
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
  struct CCase {
    int x, y;  // the frozen box, in the rows above
    bool fillable;
  } cases[] = {{1, 4, false}, {1, 3, false}, {1, 1, true}, {4, 5, true}};
  CWalledGoals walled(puzzle);
  for (const CCase& c : cases) {
    int cell = puzzle.keeper + (c.x - 5) + (c.y - 5) * PuzzleWidth;  // the keeper is at (5, 5)
    EXPECT_EQ(walled.CanStillFill({cell}, boxes.data(), (int)boxes.size()), c.fillable) << c.x << "," << c.y;
  }
}

// The pulls kept for a set of frozen boxes give the verdicts found afresh
// around those boxes, as the sets come and go in any order and the other
// boxes move.
TEST(Solver, KeptPullsJudgeAsFreshOnes) {
  const char* const levels[] = {"#######\n#.#####\n#.#####\n#.    #\n#.$$$ #\n#   $@#\n#######\n",
                                "########\n#.. #  #\n#.$ $  #\n##  $# #\n#. $ @ #\n########\n"};
  std::mt19937 random(16);
  for (const char* text : levels) {
    CPuzzle puzzle;
    PuzzleFromText(text, puzzle);
    std::vector<bool> floor = KeeperFloor(puzzle);
    std::vector<int> cells;
    for (int cell = 0; cell < PuzzleCells; cell++)
      if (floor[cell]) cells.push_back(cell);
    // Sets of frozen boxes met again and again, more than the slots they
    // are kept in.
    std::vector<std::vector<int>> sets;
    for (int i = 0; i < 150; i++) {
      std::vector<int> set;
      for (int k = 0; k <= i % 3; k++) set.push_back(cells[random() % cells.size()]);
      std::sort(set.begin(), set.end());
      set.erase(std::unique(set.begin(), set.end()), set.end());
      sets.push_back(set);
    }
    CWalledGoals kept(puzzle);
    int verdicts[2] = {0, 0};
    for (int tried = 0; tried < 1000; tried++) {
      const std::vector<int>& frozen = sets[random() % sets.size()];
      std::vector<uint16_t> boxes(frozen.begin(), frozen.end());
      while (boxes.size() < puzzle.goals.size()) {
        int cell = cells[random() % cells.size()];
        if (std::find(boxes.begin(), boxes.end(), cell) == boxes.end()) boxes.push_back((uint16_t)cell);
      }
      std::sort(boxes.begin(), boxes.end());
      bool fillable = CWalledGoals(puzzle).CanStillFill(frozen, boxes.data(), (int)boxes.size());
      ASSERT_EQ(kept.CanStillFill(frozen, boxes.data(), (int)boxes.size()), fillable) << text;
      verdicts[fillable]++;
    }
    EXPECT_GT(verdicts[0], 0) << text;
    EXPECT_GT(verdicts[1], 0) << text;
  }
}

// Spots down a dead-end corridor fill from its far end: a box on a nearer
// spot would shut the rest off. Only spots filled from the far end on count
// as packed.
TEST(Solver, PackingOrderFillsADeadEndFromItsFarEnd) {
  CPuzzle puzzle;
  PuzzleFromText("##########\n#....    #\n######$$ #\n#   $$  @#\n##########\n", puzzle);
  int farEnd = puzzle.keeper - 7 - 2 * PuzzleWidth;  // (1, 1); the keeper is at (8, 3)
  CPackingOrder packing(puzzle);
  EXPECT_EQ(packing.Order(), (std::vector<int>{farEnd, farEnd + 1, farEnd + 2, farEnd + 3}));
  std::vector<uint8_t> board(PuzzleCells, 0);
  board[farEnd + 2] = 1;
  EXPECT_EQ(packing.Packed(board.data()), 0);
  board[farEnd] = 1;
  EXPECT_EQ(packing.Packed(board.data()), 1);
  board[farEnd + 1] = 1;
  EXPECT_EQ(packing.Packed(board.data()), 3);
}

// A corridor of spots open at both ends, the keeper free to walk round:
// each end fills from its own side, so a spot waits only for the spots
// between it and the side its box comes in by.
TEST(Solver, PackingOrderFillsARoomWithTwoEntrancesFromBoth) {
  CPuzzle puzzle;
  PuzzleFromText(
      "##############\n#@           #\n# ########## #\n#  $$....$$  #\n# ########## #\n#            #\n"
      "##############\n",
      puzzle);
  int first = puzzle.keeper + 4 + 2 * PuzzleWidth;  // the leftmost spot, (5, 3); the keeper is at (1, 1)
  CPackingOrder packing(puzzle);
  std::vector<uint8_t> board(PuzzleCells, 0);
  std::vector<int> wanted;
  packing.Wanted(board.data(), wanted);
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(wanted, (std::vector<int>{first + 1, first + 2}));
  struct CCase {
    std::vector<int> filled;  // spots with boxes, counted from the leftmost
    int packed;
  } cases[] = {{{1}, 1}, {{1, 0}, 2}, {{0}, 0}, {{2}, 1}, {{1, 2}, 2}, {{1, 3}, 1}, {{0, 1, 2, 3}, 4}};
  for (const CCase& c : cases) {
    board.assign(PuzzleCells, 0);
    for (int spot : c.filled) board[first + spot] = 1;
    EXPECT_EQ(packing.Packed(board.data()), c.packed) << testing::PrintToString(c.filled);
  }
}

// A random small room: walls here and there, `fewestBoxes` to `mostBoxes`
// boxes near one another, as many spots or one fewer, the keeper on a free
// cell.
std::string RandomRoom(std::mt19937& random, int fewestBoxes, int mostBoxes) {
  int boxes = fewestBoxes + (int)(random() % (mostBoxes - fewestBoxes + 1)), spots = boxes - (int)(random() % 4 == 0);
  // Four boxes or more only in the smaller rooms, which the plain search
  // still searches through soon.
  int width = 4 + (int)(random() % (boxes < 4 ? 3 : 2)), height = 3 + (int)(random() % (boxes < 4 ? 3 : 2));
  std::vector<std::string> rows(height + 2, std::string(width + 2, '#'));
  std::vector<std::pair<int, int>> free;
  for (int y = 1; y <= height; y++)
    for (int x = 1; x <= width; x++)
      if (random() % 8 != 0) {
        rows[y][x] = ' ';
        free.push_back({x, y});
      }
  if ((int)free.size() < boxes + 4) return "";
  std::shuffle(free.begin(), free.end(), random);
  // The boxes go nearest the first free cell, so that they meet.
  std::pair<int, int> first = free[0];
  std::stable_sort(free.begin(), free.end(), [&](std::pair<int, int> a, std::pair<int, int> b) {
    return std::max(abs(a.first - first.first), abs(a.second - first.second)) <
           std::max(abs(b.first - first.first), abs(b.second - first.second));
  });
  for (int i = 0; i < boxes; i++) rows[free[i].second][free[i].first] = '$';
  rows[free[boxes].second][free[boxes].first] = '@';
  // The spots anywhere but under the keeper, under a box too.
  free.erase(free.begin() + boxes);
  std::shuffle(free.begin(), free.end(), random);
  for (int i = 0; i < spots; i++) {
    char& c = rows[free[i].second][free[i].first];
    c = c == '$' ? '*' : '.';
  }
  if (std::none_of(rows.begin(), rows.end(), [](const std::string& row) { return row.find('.') != std::string::npos; }))
    return "";  // solved already: not a level
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Two rooms side by side, joined by one doorway: a random room with a wall
// put down its middle, open at one row; "" when the wall would stand on a
// box, a spot or the keeper.
std::string RandomJoinedRooms(std::mt19937& random, int fewestBoxes, int mostBoxes) {
  std::string text = RandomRoom(random, fewestBoxes, mostBoxes);
  if (text.empty()) return text;
  int line = (int)text.find('\n') + 1, rows = (int)text.size() / line, column = line / 2 - 1;
  int doorway = 1 + (int)(random() % (rows - 2));
  for (int y = 1; y < rows - 1; y++) {
    char& c = text[y * line + column];
    if (y == doorway) {
      if (c == '#') c = ' ';
    } else if (c == ' ') {
      c = '#';
    } else if (c != '#') {
      return "";
    }
  }
  return text;
}

struct CJudgedCount {
  int judged = 0, solvable = 0, dead = 0, onlyJudge = 0;
};

// A level with the table of small deadlocks (groups of up to `largest`
// boxes, and one of groups a box smaller), the searches of corrals and the
// frozen-box test for it.
struct CJudges {
  CJudges(const std::string& text, int largest) : budget((size_t)64 << 20) {
    PuzzleFromText(text, puzzle);
    // Groups across gaps, as both searches make them.
    table.reset(new CDeadlockTable(puzzle, budget, largest, 10, true));
    smallerTable.reset(new CDeadlockTable(puzzle, budget, largest - 1, 10, true));
    corrals.reset(new CCorralDeadlock(puzzle, budget, 10));
    rooms.reset(new CRoomDeadlock(puzzle, budget, 10));
    freeze.reset(new CFreezeTest(puzzle));
  }
  CPuzzle puzzle;
  CMemoryBudget budget;
  std::unique_ptr<CDeadlockTable> table, smallerTable;
  std::unique_ptr<CCorralDeadlock> corrals;
  std::unique_ptr<CRoomDeadlock> rooms;
  std::unique_ptr<CFreezeTest> freeze;
  // The pushes the plain search needs from the position judged, -1 for none.
  int pushesLeft = -1;
};

// Whether one of the judges calls the position dead: its boxes are those of
// `now`, board marks them, and the box last pushed stands at `to`.
typedef std::function<bool(CJudges& judges, const CPuzzle& now, const uint8_t* board, int to)> CJudge;

bool TableJudge(CJudges& judges, const CPuzzle& now, const uint8_t* board, int to) {
  return judges.table->IsDeadlock(board, to, now.keeper);
}

bool CorralJudge(CJudges& judges, const CPuzzle& now, const uint8_t* board, int to) {
  uint8_t blocked[PuzzleCells];
  for (int cell = 0; cell < PuzzleCells; cell++) blocked[cell] = board[cell] | now.wall[cell];
  uint32_t region[PuzzleCells] = {};
  int queue[PuzzleCells], reached = 0;
  FloodKeeper(now.keeper, blocked, region, 1, queue, reached);
  std::vector<uint16_t> boxes(now.boxes.begin(), now.boxes.end());
  return judges.corrals->IsDeadlock(board, region, 1, boxes.data(), (int)boxes.size(), now.keeper, to);
}

// After a push the keeper stands on the cell the box left.
bool RoomJudge(CJudges& judges, const CPuzzle& now, const uint8_t* board, int to) {
  return judges.rooms->IsDeadlock(board, now.keeper, to, now.keeper);
}

// The keeper walks the room at random; after each push the judge judges the
// position, and whatever it calls dead the plain search must fail to solve.
// The frozen-box test's verdict comes along, to count what only the judge
// finds.
void WalkAndJudge(std::string text, int largest, std::mt19937& random, const CJudge& judge, CJudgedCount& count) {
  CJudges judges(text, largest);
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  std::string reason;
  const int width = (int)text.find('\n') + 1;  // a row and its line end
  size_t keeper = text.find_first_of("@+");
  for (int step = 0; step < 60; step++) {
    const int offsets[4] = {-1, 1, -width, width}, steps[4] = {-1, 1, -PuzzleWidth, PuzzleWidth};
    int direction = (int)(random() % 4), offset = offsets[direction];
    size_t next = keeper + offset, beyond = next + offset;
    auto isBox = [&](size_t at) { return text[at] == '$' || text[at] == '*'; };
    auto isFree = [&](size_t at) { return text[at] == ' ' || text[at] == '.'; };
    bool pushes = isBox(next) && isFree(beyond);
    if (!isFree(next) && !pushes) continue;
    if (pushes) text[beyond] = text[beyond] == '.' ? '*' : '$';
    text[next] = text[next] == '*' || text[next] == '.' ? '+' : '@';
    text[keeper] = text[keeper] == '+' ? '.' : ' ';
    keeper = next;
    if (!pushes || text.find('.') == std::string::npos) continue;
    BuildFromText(text, *map);
    CPuzzle now;
    ASSERT_TRUE(BuildPuzzle(*map, now, reason)) << reason;
    uint8_t board[PuzzleCells] = {};
    int lost = 0;
    for (int cell : now.boxes) {
      board[cell] = 1;
      lost += !now.live[cell];
    }
    int to = now.keeper + steps[direction];  // the level stands centred in the grid
    int reference = ReferencePushes(*map);
    judges.pushesLeft = reference;
    bool dead = judge(judges, now, board, to);
    count.judged++;
    count.solvable += reference >= 0;
    count.dead += dead;
    count.onlyJudge += dead && !judges.freeze->IsDeadlock(board, to, lost);
    if (dead) {
      EXPECT_EQ(reference, -1) << text;
    }
  }
}

// Walks through random rooms that can be solved from their start, with
// `fewestBoxes` boxes up to as many as the table's largest groups.
// With joined, two rooms joined by a doorway.
void WalkRandomRooms(uint32_t seed, int fewestBoxes, int largest, int roomCount, const CJudge& judge,
                     CJudgedCount& count, bool joined = false) {
  std::mt19937 random(seed);
  for (int rooms = 0; rooms < roomCount;) {
    std::string text =
        joined ? RandomJoinedRooms(random, fewestBoxes, largest) : RandomRoom(random, fewestBoxes, largest);
    if (text.empty()) continue;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(text, *map);
    if (ReferencePushes(*map) < 0) continue;  // the walk would meet few solvable positions
    rooms++;
    WalkAndJudge(text, largest, random, judge, count);
  }
}

// The table of small deadlocks never calls a position dead that the plain
// search solves; and it does find deadlocks, some the frozen-box test misses.
TEST(Solver, DeadlockTableNeverCallsASolvableRoomDead) {
  CJudgedCount count;
  WalkRandomRooms(16, 2, 4, 100, TableJudge, count);
  EXPECT_GT(count.solvable, 100);
  EXPECT_GT(count.dead, 30);
  EXPECT_GT(count.onlyJudge, 8);
}

// Nor does it with groups of five (looking for any solution) in rooms of
// five boxes; and some positions only groups of five find dead.
TEST(Solver, DeadlockTableOfFiveNeverCallsASolvableRoomDead) {
  CJudgedCount count;
  int onlyFive = 0;
  WalkRandomRooms(
      2, 5, 5, 25,
      [&](CJudges& judges, const CPuzzle& now, const uint8_t* board, int to) {
        bool dead = judges.table->IsDeadlock(board, to, now.keeper);
        onlyFive += dead && !judges.smallerTable->IsDeadlock(board, to, now.keeper);
        return dead;
      },
      count);
  EXPECT_GT(count.solvable, 25);
  EXPECT_GT(count.dead, 15);
  EXPECT_GT(onlyFive, 0);
}

// Nor do the searches of corrals shut for good, which small rooms seldom
// have; they find some all the same.
TEST(Solver, CorralSearchesNeverCallASolvableRoomDead) {
  CJudgedCount count;
  WalkRandomRooms(16, 2, 4, 100, CorralJudge, count);
  EXPECT_GT(count.solvable, 100);
  EXPECT_GT(count.dead, 5);
}

// Nor do the searches of the groups of boxes a room and its doorway hold,
// in two rooms joined by a doorway; some positions only they find dead.
TEST(Solver, RoomSearchesNeverCallASolvableRoomDead) {
  CJudgedCount count;
  int onlyRooms = 0;
  WalkRandomRooms(
      5, 2, 4, 100,
      [&](CJudges& judges, const CPuzzle& now, const uint8_t* board, int to) {
        bool dead = RoomJudge(judges, now, board, to);
        onlyRooms += dead && !TableJudge(judges, now, board, to) && !CorralJudge(judges, now, board, to);
        return dead;
      },
      count, true);
  EXPECT_GT(count.solvable, 80);
  EXPECT_GT(count.dead, 20);
  EXPECT_GT(onlyRooms, 5);
}

// A room's start, its boxes marked on a board, with the plain matching
// for the other bounds to raise.
struct CBoundRoom {
  explicit CBoundRoom(const char* text) : budget((size_t)64 << 20) {
    PuzzleFromText(text, puzzle);
    for (int cell : puzzle.boxes) board[cell] = 1;
    boxes.assign(puzzle.boxes.begin(), puzzle.boxes.end());
    matching.reset(new CMatching(puzzle));
    plain = matching->LowerBound(boxes.data(), puzzle.keeper);
  }
  CPuzzle puzzle;
  uint8_t board[PuzzleCells] = {};
  std::vector<uint16_t> boxes;
  CMemoryBudget budget;
  std::unique_ptr<CMatching> matching;
  int plain = 0;
};

// A box frozen on a spot is a wall for the rest of the level: the other
// boxes' pushes measured round it are more, or show the position dead, and
// never more than the plain search needs.
TEST(Solver, FrozenBoxesOnSpotsRaiseTheBound) {
  struct CCase {
    const char* text;
    bool dead;
  } cases[] = {
      // The corner box keeps the keeper from the far side of the lower box.
      {"#######\n#    .#\n#*@   #\n#$$$  #\n#.   ##\n#######\n", false},
      // The keeper can reach the left of the upper box only round the corner.
      {"#######\n#  $ .#\n# ### #\n#*  @ #\n#######\n", true},
  };
  for (const CCase& c : cases) {
    CBoundRoom room(c.text);
    CFrozenBound frozen(room.puzzle, room.budget);
    int plain = room.plain;
    int bound = frozen.Raise(room.board, room.boxes.data(), (int)room.boxes.size(), room.puzzle.keeper, plain);
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    int reference = ReferencePushes(*map);
    ASSERT_NE(plain, MatchingImpossible) << c.text;
    if (c.dead) {
      EXPECT_EQ(bound, MatchingImpossible) << c.text;
      EXPECT_EQ(reference, -1) << c.text;
    } else {
      EXPECT_GT(bound, plain) << c.text;
      EXPECT_LE(bound, reference) << c.text;
    }
  }
}

// The children of one parent, and of the next, repair the parent's matching
// round the frozen boxes: the same bound as one found anew.
TEST(Solver, FrozenBoundRepairedForEachChildEqualsANewOne) {
  CPuzzle puzzle;
  PuzzleFromText("########\n#*  .  #\n#  $ $ #\n# $ @ .#\n#.  $ .#\n########\n", puzzle);
  CMemoryBudget budget((size_t)64 << 20);
  CMatching matching(puzzle);
  CFrozenBound repaired(puzzle, budget), fresh(puzzle, budget);
  int boxCount = (int)puzzle.boxes.size(), compared = 0;
  std::vector<uint16_t> parent(puzzle.boxes.begin(), puzzle.boxes.end());
  parent.push_back((uint16_t)puzzle.keeper);
  for (uint32_t id = 1; id <= 3; id++) {
    uint8_t board[PuzzleCells] = {}, blocked[PuzzleCells];
    for (int i = 0; i < boxCount; i++) board[parent[i]] = 1;
    for (int cell = 0; cell < PuzzleCells; cell++) blocked[cell] = board[cell] | puzzle.wall[cell];
    uint32_t region[PuzzleCells] = {};
    int queue[PuzzleCells], reached = 0;
    FloodKeeper(parent[boxCount], blocked, region, 1, queue, reached);
    std::vector<uint16_t> next;
    for (int i = 0; i < boxCount; i++)
      for (int step : PuzzleSteps) {
        int from = parent[i], to = from + step;
        if (region[from - step] != 1 || blocked[to]) continue;
        std::vector<uint16_t> child(parent.begin(), parent.begin() + boxCount);
        child[i] = (uint16_t)to;
        std::sort(child.begin(), child.end());
        child.push_back((uint16_t)from);  // the keeper, after the push
        board[from] = 0;
        board[to] = 1;
        int plain = matching.LowerBound(child.data(), from);
        CFrozenParent made{id, parent.data(), i, to};
        EXPECT_EQ(repaired.Raise(board, child.data(), boxCount, from, plain, &made),
                  fresh.Raise(board, child.data(), boxCount, from, plain));
        compared++;
        board[to] = 0;
        board[from] = 1;
        if (next.empty() && !puzzle.goal[to]) next = child;
      }
    ASSERT_FALSE(next.empty());
    parent = next;
  }
  EXPECT_GT(compared, 15);
}

// Neither the frozen boxes, nor groups of boxes alone, the others taken
// off, nor boxes that must leave their spots raise the bound past the
// pushes left in random rooms, where boxes are often pushed onto spots in
// corners, doorways and against each other; and what any of them shows
// dead (a spot walled off, a group that can reach no spots) the plain
// search cannot solve.
TEST(Solver, RaisedBoundsNeverExceedThePushesLeft) {
  CJudgedCount count;
  int leavingRaised = 0;
  WalkRandomRooms(
      5, 2, 4, 80,
      [&](CJudges& judges, const CPuzzle& now, const uint8_t* board, int) {
        CMatching matching(now);
        CFrozenBound frozen(now, judges.budget);
        CGroupBound groups(now, judges.budget);
        CLeavingBound leaving(now, judges.budget);
        std::vector<uint16_t> boxes(now.boxes.begin(), now.boxes.end());
        int plain = matching.LowerBound(boxes.data(), now.keeper);
        int left = leaving.Raise(boxes.data(), (int)boxes.size(), now.keeper, plain, CPlainMatching(matching));
        leavingRaised += left > plain;
        bool dead = false;
        for (int bound : {frozen.Raise(board, boxes.data(), (int)boxes.size(), now.keeper, plain),
                          groups.Raise(boxes.data(), (int)boxes.size(), now.keeper, plain), left}) {
          if (judges.pushesLeft >= 0) {
            EXPECT_LE(bound, judges.pushesLeft);
          }
          dead = dead || bound == MatchingImpossible;
        }
        return dead;
      },
      count);
  EXPECT_GT(count.solvable, 80);
  EXPECT_GT(count.dead, 10);
  EXPECT_GT(leavingRaised, 0);
}

// Boxes on spots that must leave them, for another box to reach a spot
// behind them or the keeper to get round, raise the bound above the
// frozen boxes and the groups of boxes alone, and no higher than the plain
// search's pushes.
TEST(Solver, BoxesThatMustLeaveTheirSpotsRaiseTheBound) {
  const char* levels[] = {
      // The boxes on the spots in the middle stand where the others must
      // pass to reach the spots at the sides: one of them must leave its
      // spot and come back.
      "#######\n#  $@.#\n#. $* #\n# # * #\n# #   #\n#######\n",
  };
  for (const char* text : levels) {
    CBoundRoom room(text);
    CFrozenBound frozen(room.puzzle, room.budget);
    CGroupBound groups(room.puzzle, room.budget);
    CLeavingBound leaving(room.puzzle, room.budget);
    int boxCount = (int)room.boxes.size(), keeper = room.puzzle.keeper;
    int bound = leaving.Raise(room.boxes.data(), boxCount, keeper, room.plain, CPlainMatching(*room.matching));
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(text, *map);
    EXPECT_GT(bound, frozen.Raise(room.board, room.boxes.data(), boxCount, keeper, room.plain)) << text;
    EXPECT_GT(bound, groups.Raise(room.boxes.data(), boxCount, keeper, room.plain)) << text;
    EXPECT_LE(bound, ReferencePushes(*map)) << text;
  }
}

// Boxes in each other's way, seen by groups of them alone, raise the bound
// above the matching, and no higher than the plain search's pushes.
TEST(Solver, BoxesInEachOthersWayRaiseTheBound) {
  const char* levels[] = {
      // Two boxes at the right wall: the upper one can only be pushed down or
      // left, and each way the lower one stands where it must go or where the
      // keeper must push from.
      "########\n#  #.  #\n# #  $*#\n#    $@#\n##     #\n## #.  #\n########\n",
      // Three boxes close together: the pushes each needs alone ask for the
      // keeper where another stands, or for its cell.
      "#######\n#  $ .#\n## $  #\n# $@  #\n#. .  #\n#######\n",
  };
  for (const char* text : levels) {
    CPuzzle puzzle;
    PuzzleFromText(text, puzzle);
    std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end());
    CMatching matching(puzzle);
    CMemoryBudget budget((size_t)64 << 20);
    CGroupBound groups(puzzle, budget);
    int plain = matching.LowerBound(boxes.data(), puzzle.keeper);
    int bound = groups.Raise(boxes.data(), (int)boxes.size(), puzzle.keeper, plain);
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(text, *map);
    EXPECT_GT(bound, plain) << text;
    EXPECT_LE(bound, ReferencePushes(*map)) << text;
  }
}

// Rooms of two boxes, neither of them frozen, and whether the table of small
// deadlocks (groups of four at most, as in the search for the fewest pushes)
// calls them dead whichever box was pushed last; the plain search agrees.
struct CTableCase {
  const char* text;
  bool dead;
};

void ExpectTableVerdicts(const std::vector<CTableCase>& cases) {
  for (const CTableCase& c : cases) {
    CJudges judges(c.text, 4);
    uint8_t board[PuzzleCells] = {};
    for (int cell : judges.puzzle.boxes) board[cell] = 1;
    for (int cell : judges.puzzle.boxes) {
      EXPECT_EQ(judges.table->IsDeadlock(board, cell, judges.puzzle.keeper), c.dead) << c.text;
      EXPECT_FALSE(judges.freeze->IsDeadlock(board, cell, 0)) << c.text;
    }
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    EXPECT_EQ(ReferencePushes(*map) < 0, c.dead) << c.text;
  }
}

// Two boxes closing off a corner with the keeper outside: neither is frozen,
// but each can be pushed only into the corner. With the keeper in the corner
// both go to their spots.
TEST(Solver, DeadlockTableCatchesBoxesClosingOffACorner) {
  ExpectTableVerdicts({{"#######\n# $ . #\n#$@   #\n#     #\n#.    #\n#######\n", true},
                       {"#######\n#@$ . #\n#$    #\n#     #\n#.    #\n#######\n", false}});
}

// Two boxes in a doorway, one cell apart, the keeper below them: he can
// never get between them, so the upper box never goes up onto the spot in
// the room above. They are not next to each other; only a group across the
// gap tells. With the keeper between them both go to their spots.
TEST(Solver, DeadlockTableCatchesBoxesApartInADoorway) {
  ExpectTableVerdicts({{"#####\n# . #\n##$##\n## ##\n##$##\n#  @#\n#.  #\n#####\n", true},
                       {"#####\n# . #\n##$##\n##@##\n##$##\n#   #\n#.  #\n#####\n", false}});
}

// Two rooms joined by a doorway, a spot in each, the keeper and two boxes in
// the right one, the upper box on the spot beside the doorway. Neither box
// is frozen and no corral is shut, yet they can never both reach spots: the
// lower box gets up to the cell in front of the doorway only with the keeper
// below it, shut out of the doorway it would have to push it from, and the
// upper box in its way goes off through the doorway, out of the table's
// sight. The room's search follows the boxes into the room beyond and finds
// them dead. With the lower box a cell to the right, both reach spots.
TEST(Solver, RoomSearchesCatchBoxesBarringEachOthersWayThroughADoorway) {
  struct CCase {
    const char* text;
    bool dead;
  } cases[] = {{"########\n#  #   #\n#   @* #\n#. #$ ##\n#  #  ##\n#  #   #\n########\n", true},
               {"########\n#  #   #\n#   @* #\n#. # $##\n#  #  ##\n#  #   #\n########\n", false}};
  for (const CCase& c : cases) {
    CJudges judges(c.text, 4);
    const CPuzzle& puzzle = judges.puzzle;
    uint8_t board[PuzzleCells] = {};
    for (int cell : puzzle.boxes) board[cell] = 1;
    int lower = puzzle.boxes.back();
    EXPECT_EQ(RoomJudge(judges, puzzle, board, lower), c.dead) << c.text;
    EXPECT_FALSE(TableJudge(judges, puzzle, board, lower)) << c.text;
    EXPECT_FALSE(CorralJudge(judges, puzzle, board, lower)) << c.text;
    EXPECT_FALSE(judges.freeze->IsDeadlock(board, lower, 0)) << c.text;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    EXPECT_EQ(ReferencePushes(*map) < 0, c.dead) << c.text;
  }
}

// A row of spots at the end of a corridor, two boxes in it on spots with the
// spots between them empty and out of the keeper's reach. Where the keeper
// can push the lower box only up onto the boxes above it, the spot at the
// end can never be filled; where the box it pushes fills the spot above, the
// room's boxes fill the rest. No box is frozen, the two are too far apart
// for the table of small deadlocks, and a push of the lower box into the
// corral is open to the keeper, so only the search of the corral tells.
TEST(Solver, CorralSearchesCatchACorridorOfSpotsFilledOutOfOrder) {
  struct CCase {
    const char* text;
    int movedRowsAbove;  // the lower box's row, counted up from the keeper's
    bool dead;
  } cases[] = {{"#####\n#.###\n#*###\n#.###\n#*###\n#   #\n# $ #\n# $ #\n#@  #\n#####\n", 4, true},
               {"#####\n#*###\n#.###\n#*###\n#.###\n#   #\n# $ #\n# $ #\n#@  #\n#####\n", 5, false}};
  for (const CCase& c : cases) {
    CJudges judges(c.text, 4);
    const CPuzzle& puzzle = judges.puzzle;
    uint8_t board[PuzzleCells] = {};
    for (int cell : puzzle.boxes) board[cell] = 1;
    int moved = puzzle.keeper - c.movedRowsAbove * PuzzleWidth;
    ASSERT_TRUE(board[moved]) << c.text;
    EXPECT_EQ(CorralJudge(judges, puzzle, board, moved), c.dead) << c.text;
    EXPECT_FALSE(judges.table->IsDeadlock(board, moved, puzzle.keeper)) << c.text;
    EXPECT_FALSE(judges.freeze->IsDeadlock(board, moved, 0)) << c.text;
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText(c.text, *map);
    EXPECT_EQ(ReferencePushes(*map) < 0, c.dead) << c.text;
  }
}

// The advisor brings the box nearest the spot wanted there the shortest way
// it can, with the keeper walking round the other boxes between pushes: up
// out of the row of boxes, then left down the corridor.
TEST(Solver, PackingAdvisorBringsTheNearestBoxToTheSpotWanted) {
  CPuzzle puzzle;
  PuzzleFromText("##########\n#....    #\n######$$ #\n#   $$  @#\n##########\n", puzzle);
  int farEnd = puzzle.keeper - 7 - 2 * PuzzleWidth;  // (1, 1); the keeper is at (8, 3)
  std::vector<uint8_t> blocked(puzzle.wall, puzzle.wall + PuzzleCells);
  for (int cell : puzzle.boxes) blocked[cell] = 1;
  std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end()), pushes;
  CPackingAdvisor advisor(puzzle);
  ASSERT_TRUE(advisor.Advise(blocked.data(), boxes.data(), (int)boxes.size(), puzzle.keeper, {farEnd}, pushes));
  std::vector<uint16_t> expected(1, PushCode(farEnd + 5 + PuzzleWidth, MoveUp));
  for (int x = 6; x >= 2; x--) expected.push_back(PushCode(farEnd + x - 1, MoveLeft));
  EXPECT_EQ(pushes, expected);
}

// A packed position gives back its boxes and keeper, and moving a box in it
// packs as the moved position would; with and without a spare box, and with
// a box that stands where the keeper never comes.
TEST(Solver, PackedPositionsKeepBoxesAndKeeper) {
  for (const char* text : {"#######\n#. $  #\n#  $ .#\n#   @ #\n#######\n",
                           "#######\n#. $  #\n#  $  #\n#   @ #\n#######\n",
                           "########\n#. $  ##\n#  $ .#*#\n#   @ ###\n########\n"}) {
    CPuzzle puzzle;
    PuzzleFromText(text, puzzle);
    CPositionCode coder(puzzle);
    std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end()), decoded(boxes.size());
    std::vector<uint8_t> code(coder.Bytes()), moved(coder.Bytes());
    coder.Encode(boxes.data(), (int)boxes.size(), puzzle.keeper, code.data());
    EXPECT_EQ(coder.Decode(code.data(), decoded.data()), puzzle.keeper) << text;
    EXPECT_EQ(decoded, boxes) << text;
    // The first box one cell right, the keeper where it stood.
    int from = boxes[0], to = from + 1;
    ASSERT_FALSE(puzzle.wall[to]) << text;
    moved = code;
    coder.MoveBox(moved.data(), from, to);
    coder.SetKeeper(moved.data(), from);
    std::vector<uint16_t> after = boxes;
    after[0] = (uint16_t)to;
    std::sort(after.begin(), after.end());
    std::vector<uint8_t> fresh(coder.Bytes());
    coder.Encode(after.data(), (int)after.size(), from, fresh.data());
    EXPECT_EQ(moved, fresh) << text;
    EXPECT_EQ(coder.Decode(moved.data(), decoded.data()), from) << text;
    EXPECT_EQ(decoded, after) << text;
  }
}

// The cells the keeper can walk to from `from`, around walls and boxes.
std::vector<int> Region(const CPuzzle& puzzle, const std::vector<uint16_t>& boxes, int from) {
  std::vector<int> region(1, from);
  std::vector<bool> seen(PuzzleCells, false);
  for (int box : boxes) seen[box] = true;
  seen[from] = true;
  for (size_t head = 0; head < region.size(); head++)
    for (int step : PuzzleSteps) {
      int next = region[head] + step;
      if (seen[next] || puzzle.wall[next]) continue;
      seen[next] = true;
      region.push_back(next);
    }
  return region;
}

// A level whose floor and spots look the same mirrored or turned keeps one
// code for a position and its image, and that code gives back either
// position as it was, from the image it names.
TEST(Solver, SymmetricLevelsKeepOneImageOfAPosition) {
  struct CCase {
    const char* text;
    int images;
    bool turned;  // the image tried is the level turned halfway round, else mirrored left to right
  } cases[] = {{"######\n#@$ .#\n#    #\n######\n", 1, false},
               {"#######\n#.   .#\n# $@$ #\n#     #\n#######\n", 2, false},
               {"#######\n#.    #\n# $   #\n#  @  #\n#   $ #\n#    .#\n#######\n", 4, true},
               {"#######\n#.   .#\n#  $  #\n# $@$ #\n#  $  #\n#.   .#\n#######\n", 8, true}};
  for (const CCase& c : cases) {
    CPuzzle puzzle;
    PuzzleFromText(c.text, puzzle);
    CPositionCode coder(puzzle);
    CSymmetry symmetry(puzzle, coder);
    EXPECT_EQ(symmetry.Images(), c.images) << c.text;
    std::vector<bool> floor = KeeperFloor(puzzle);
    int left = PuzzleCells, right = 0, top = PuzzleCells, bottom = 0;
    for (int cell = 0; cell < PuzzleCells; cell++)
      if (floor[cell]) {
        left = std::min(left, cell % PuzzleWidth);
        right = std::max(right, cell % PuzzleWidth);
        top = std::min(top, cell / PuzzleWidth);
        bottom = std::max(bottom, cell / PuzzleWidth);
      }
    auto image = [&](int cell) {
      int x = left + right - cell % PuzzleWidth, y = cell / PuzzleWidth;
      return (c.turned ? top + bottom - y : y) * PuzzleWidth + x;
    };
    // The start, and its image with the keeper at the far side of the region.
    std::vector<uint16_t> boxes(puzzle.boxes.begin(), puzzle.boxes.end()), imaged;
    for (uint16_t box : boxes) imaged.push_back((uint16_t)image(box));
    std::sort(imaged.begin(), imaged.end());
    std::vector<int> region = Region(puzzle, boxes, puzzle.keeper);
    std::vector<int> imagedRegion = Region(puzzle, imaged, image(region.back()));
    for (int turn = 0; turn < (c.images > 1 ? 2 : 1); turn++) {
      const std::vector<uint16_t>& position = turn == 0 ? boxes : imaged;
      const std::vector<int>& cells = turn == 0 ? region : imagedRegion;
      std::vector<uint8_t> code(coder.Bytes()), startCode(coder.Bytes());
      symmetry.Enter(position.data(), (int)position.size(), cells[0]);
      int kept = symmetry.Least(cells.data(), (int)cells.size(), code.data());
      if (turn == 1) {
        symmetry.Enter(boxes.data(), (int)boxes.size(), region[0]);
        symmetry.Least(region.data(), (int)region.size(), startCode.data());
        EXPECT_EQ(code, startCode) << c.text;
      }
      std::vector<uint16_t> back(position.size());
      int keeper = coder.Decode(code.data(), back.data());
      symmetry.Undo(kept, back.data(), (int)back.size(), keeper);
      EXPECT_EQ(back, position) << c.text;
      EXPECT_NE(std::find(cells.begin(), cells.end(), keeper), cells.end()) << c.text;
    }
  }
}

TEST(Replay, RefusesWhatTheGameWouldNotDo) {
  struct CCase {
    std::string letters, problem;
  } cases[] = {{"r", "move 1 pushes a box but is written in lower case"},
               {"L", "move 1 is written as a push but moves no box"},
               {"u", "move 1 is blocked"},
               {"x", "move 1 is not a LURD letter"},
               {"", "the level is not solved at the end"}};
  for (const CCase& c : cases) {
    std::unique_ptr<CLevelMap> map(new CLevelMap());
    BuildFromText("######\n# @$.#\n######\n", *map);
    std::string problem;
    EXPECT_FALSE(ReplaySolution(*map, c.letters, problem)) << c.letters;
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
