// Every shipped level, as staged for the game: it loads, passes the editor's
// checks, sits centred on the grid inside its walls with floor under the
// keeper's whole area, and its stored solution solves it through the real
// push rules, with the last push and not before; and no board comes twice.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/level_packs.h"
#include "tests/harness/harness.h"
#include "tools/generator/board_key.h"
#include "tools/solver/puzzle.h"
#include "world/level_map.h"
#include "world/level_rules.h"
#include "world/moves.h"

namespace {

using harness::ShippedPacks;

const int MinLevelsPerPack = 20;
// The stage select draws its status strip over the top row.
const int FirstFreeRow = 1;
// A move of one cell takes 8 frames; anything longer is a part that never stops.
const int MaxFramesPerMove = 64;

std::string SourceFile(const char* pack, const char* name) {
  return std::string(PUSHWRIGHT_SOURCE_DIR) + "/assets/levels/" + pack + "/" + name;
}

std::string StagedLevel(const char* pack, int number) {
  char path[512];
  snprintf(path, sizeof path, "%s/levelpacks/%s/level%d.lev", PUSHWRIGHT_GAMEDIR, pack, number);
  return path;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int CountTitles(const std::vector<std::string>& lines) {
  int titles = 0;
  for (const std::string& line : lines) titles += line.compare(0, 6, "Title:") == 0;
  return titles;
}

int CountStagedLevels(const char* pack) {
  int count = 0;
  while (FileExists(StagedLevel(pack, count + 1).c_str())) count++;
  return count;
}

struct Cell {
  bool wall = false, floor = false;
};

struct Grid {
  Cell cells[GridWidth][GridHeight];
  bool Inside(int x, int y) const { return x >= 0 && x < GridWidth && y >= 0 && y < GridHeight; }
};

bool AnyMoving(const CLevelMap& map) {
  for (int i = 0; i < map.count; i++)
    if (map.parts[i]->moving) return true;
  return false;
}

class ShippedLevel {
 public:
  ShippedLevel(const char* pack, int number) : map(new CLevelMap) {
    name = std::string(pack) + " level " + std::to_string(number);
    map->Load(StagedLevel(pack, number).c_str());
    map->StepAll();  // boxes on spots settle their frames, as in the first frame shown
  }

  void ExpectInsideTheGrid() const {
    int top = GridHeight;
    for (int i = 0; i < map->count; i++) {
      const CWorldPart* part = map->parts[i];
      ASSERT_TRUE(grid.Inside(part->gridX, part->gridY)) << name;
      if (part->gridY < top) top = part->gridY;
    }
    EXPECT_GE(top, FirstFreeRow) << name << ": the status strip would cover it";
  }

  // The keeper may walk on any cell without a wall, floor or not: every cell
  // it can reach needs a floor, and none may lie on the grid's edge.
  void ExpectClosedAndFloored() {
    for (int i = 0; i < map->count; i++) {
      const CWorldPart* part = map->parts[i];
      if (!grid.Inside(part->gridX, part->gridY)) continue;
      Cell& cell = grid.cells[part->gridX][part->gridY];
      if (part->type == PartWall) cell.wall = true;
      if (part->type == PartFloor) cell.floor = true;
    }
    const CWorldPart* player = map->FirstOf(PartPlayer);
    ASSERT_NE(player, nullptr) << name;
    bool seen[GridWidth][GridHeight] = {};
    std::vector<std::pair<int, int>> todo = {{player->gridX, player->gridY}};
    seen[player->gridX][player->gridY] = true;
    int reached = 0;
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      reached++;
      EXPECT_TRUE(grid.cells[x][y].floor) << name << ": no floor at " << x << "," << y;
      bool edge = x == 0 || y == 0 || x == GridWidth - 1 || y == GridHeight - 1;
      EXPECT_FALSE(edge) << name << ": the keeper can reach the edge at " << x << "," << y;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& step : steps) {
        int nx = x + step[0], ny = y + step[1];
        if (!grid.Inside(nx, ny) || seen[nx][ny] || grid.cells[nx][ny].wall) continue;
        seen[nx][ny] = true;
        todo.push_back({nx, ny});
      }
    }
    EXPECT_GT(reached, 1) << name;
  }

  // The editor's centring would leave the level where it is.
  void ExpectCentred() { EXPECT_FALSE(CentreLevel(*map)) << name << " is not centred"; }

  void ExpectAccepted() const { EXPECT_EQ(JudgeLevel(*map), LevelAccepted) << name; }

  void ExpectSolvedBy(const std::string& solution) {
    ASSERT_FALSE(solution.empty()) << name << " has no stored solution";
    size_t lastPush = solution.find_last_of("LURD");
    ASSERT_NE(lastPush, std::string::npos) << name << ": a solution pushes at least once";
    CWorldPart* player = map->FirstOf(PartPlayer);
    ASSERT_NE(player, nullptr) << name;
    ASSERT_FALSE(map->IsSolved()) << name << " is solved before the first move";
    for (size_t i = 0; i < solution.size(); i++) {
      int direction = DirectionOfLetter(solution[i]);
      ASSERT_TRUE(direction >= 0) << name << ": unknown letter at move " << i;
      int x = player->gridX + MoveSteps[direction].dx, y = player->gridY + MoveSteps[direction].dy;
      bool push = isupper((unsigned char)solution[i]) != 0;
      CKeeperMove move = MoveKeeper(*map, *player, (MoveDirection)direction);
      ASSERT_EQ(move.pushed, push) << name << ": move " << i << " mislabels a push";
      ASSERT_TRUE(move.moved) << name << ": move " << i << " is blocked";
      int frames = 0;
      do {
        map->StepAll();
        ASSERT_LT(++frames, MaxFramesPerMove) << name;
      } while (AnyMoving(*map));
      ASSERT_EQ(player->gridX, x) << name;
      ASSERT_EQ(player->gridY, y) << name;
      if (i < lastPush) {
        ASSERT_FALSE(map->IsSolved()) << name << ": solved early, at move " << i;
      }
    }
    EXPECT_TRUE(map->IsSolved()) << name;
  }

 private:
  std::unique_ptr<CLevelMap> map;
  Grid grid;
  std::string name;
};

class ShippedPack : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedPack, StagesOneLevelFilePerSourceLevel) {
  const char* pack = GetParam().c_str();
  int sourceLevels = CountTitles(Lines(SourceFile(pack, "levels.txt")));
  EXPECT_GE(sourceLevels, MinLevelsPerPack);
  EXPECT_EQ(CountStagedLevels(pack), sourceLevels);
  EXPECT_EQ((int)Lines(SourceFile(pack, "solutions.txt")).size(), sourceLevels);
}

TEST_P(ShippedPack, StagesItsCreditsInTheGamesFormat) {
  const char* pack = GetParam().c_str();
  std::string path = std::string(PUSHWRIGHT_GAMEDIR) + "/levelpacks/" + pack + "/credits.dat";
  FILE* file = fopen(path.c_str(), "rt");
  ASSERT_NE(file, nullptr) << path;
  char creator[21] = "";
  int scanned = fscanf(file, "[Credits]\nCreator='%20[^']'\n", creator);
  fclose(file);
  EXPECT_EQ(scanned, 1);
  EXPECT_GT(strlen(creator), 0u);
  EXPECT_EQ(Lines(path).size(), 2u);
}

TEST_P(ShippedPack, EveryLevelIsWellFormedAndSolvedByItsStoredSolution) {
  const char* pack = GetParam().c_str();
  std::vector<std::string> solutions = Lines(SourceFile(pack, "solutions.txt"));
  int levels = CountStagedLevels(pack);
  ASSERT_GT(levels, 0) << pack;
  for (int number = 1; number <= levels; number++) {
    ShippedLevel level(pack, number);
    level.ExpectInsideTheGrid();
    level.ExpectClosedAndFloored();
    level.ExpectCentred();
    level.ExpectAccepted();
    level.ExpectSolvedBy(number <= (int)solutions.size() ? solutions[number - 1] : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPack, ::testing::ValuesIn(ShippedPacks()));

// No board comes twice, in one pack or two: not turned, not mirrored, not
// with its boxes elsewhere.
TEST(ShippedPacks, NoBoardIsShippedTwice) {
  std::map<std::string, std::string> seen;  // board key -> the level that has it
  for (const std::string& pack : ShippedPacks()) {
    int levels = CountStagedLevels(pack.c_str());
    for (int number = 1; number <= levels; number++) {
      std::unique_ptr<CLevelMap> map(new CLevelMap);
      map->Load(StagedLevel(pack.c_str(), number).c_str());
      std::unique_ptr<CPuzzle> puzzle(new CPuzzle);
      std::string reason, name = pack + " level " + std::to_string(number);
      ASSERT_TRUE(BuildPuzzle(*map, *puzzle, reason)) << name << ": " << reason;
      auto [at, added] = seen.emplace(BoardKey(*puzzle), name);
      EXPECT_TRUE(added) << name << " repeats " << at->second;
    }
  }
}

}  // namespace
