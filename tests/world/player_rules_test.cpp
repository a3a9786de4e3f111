// Where the keeper may walk and what it pushes: the answer of CanMoveTo, and
// what MoveTo then does to the keeper's cell, pose and the box in front.
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"

using namespace worldtest;

namespace {

// One layout with the keeper's start cell and the direction it tries. The same free flag is
// expected from CanMoveTo and from the move that MoveTo starts.
struct WayCase {
  const char* name;
  std::vector<Piece> others;
  int playerX, playerY;
  char direction;
  bool free;
};

// The edge cases rest on a grid with columns 0 to 19 and rows 0 to 14. A box at (19,5) pushed
// right from (18,5) would need column 20, so the keeper's own target being on the grid is not
// enough.
const WayCase WayCases[] = {
    {"bare_cell_without_floor", {}, 5, 5, 'R', true},
    {"floor", {{PartFloor, 6, 5}}, 5, 5, 'R', true},
    {"spot", {{PartSpot, 6, 5}}, 5, 5, 'R', true},
    {"editor_marker", {{PartEmpty, 6, 5}}, 5, 5, 'R', true},
    {"wall", {{PartWall, 6, 5}}, 5, 5, 'R', false},
    {"wall_on_floor", {{PartFloor, 5, 4}, {PartWall, 5, 4}}, 5, 5, 'U', false},
    {"wall_and_box_in_one_cell", {{PartBox, 4, 5}, {PartWall, 4, 5}}, 5, 5, 'L', false},
    {"box_free_behind_right", {{PartBox, 6, 5}}, 5, 5, 'R', true},
    {"box_free_behind_left", {{PartBox, 4, 5}}, 5, 5, 'L', true},
    {"box_free_behind_up", {{PartBox, 5, 4}}, 5, 5, 'U', true},
    {"box_free_behind_down", {{PartBox, 5, 6}}, 5, 5, 'D', true},
    {"box_floor_and_spot_behind", {{PartBox, 6, 5}, {PartFloor, 7, 5}, {PartSpot, 7, 5}}, 5, 5, 'R', true},
    {"box_wall_two_cells_on", {{PartBox, 6, 5}, {PartWall, 8, 5}}, 5, 5, 'R', true},
    {"box_wall_beside_it_but_not_behind", {{PartBox, 6, 5}, {PartWall, 6, 6}}, 5, 5, 'R', true},
    {"box_wall_behind_right", {{PartBox, 6, 5}, {PartWall, 7, 5}}, 5, 5, 'R', false},
    {"box_wall_behind_up", {{PartBox, 5, 4}, {PartWall, 5, 3}}, 5, 5, 'U', false},
    {"two_boxes_in_a_row_left", {{PartBox, 4, 5}, {PartBox, 3, 5}}, 5, 5, 'L', false},
    {"two_boxes_in_a_row_down", {{PartBox, 5, 6}, {PartBox, 5, 7}}, 5, 5, 'D', false},
    {"box_against_the_right_edge", {{PartBox, 19, 5}}, 18, 5, 'R', false},
    {"box_against_the_left_edge", {{PartBox, 0, 5}}, 1, 5, 'L', false},
    {"box_against_the_top_edge", {{PartBox, 5, 0}}, 5, 1, 'U', false},
    {"box_against_the_bottom_edge", {{PartBox, 5, 14}}, 5, 13, 'D', false},
    {"off_the_right_edge", {}, 19, 5, 'R', false},
    {"off_the_left_edge", {}, 0, 5, 'L', false},
    {"off_the_top_edge", {}, 5, 0, 'U', false},
    {"off_the_bottom_edge", {}, 5, 14, 'D', false},
    {"along_the_bottom_right_corner", {}, 19, 14, 'L', true},
};

class WayTest : public testing::TestWithParam<WayCase> {};

// Asks the rule first and then makes the move, so a difference between the two methods shows up as
// a failure of one of them.
TEST_P(WayTest, CanMoveToAndMoveToAgree) {
  const WayCase& c = GetParam();
  CLevelMap map;
  Fill(map, c.others);
  Fill(map, {{PartPlayer, c.playerX, c.playerY}});
  map.StepAll();
  CPlayer* player = PlayerOf(map);
  int x = c.playerX, y = c.playerY;
  // Neighbour changes x and y in place. The start cell stays in the case, where the checks below
  // read it for refused moves.
  Neighbour(c.direction, x, y);

  EXPECT_EQ(player->CanMoveTo(x, y), c.free);
  player->MoveTo(x, y, false);
  EXPECT_EQ(player->moving, c.free);
  EXPECT_EQ(player->gridX, c.free ? x : c.playerX);
  EXPECT_EQ(player->gridY, c.free ? y : c.playerY);
  // Nothing but the keeper and a pushed box ever changes its cell.
  int movedOthers = 0;
  // No frame has run since MoveTo, so a part that was pushed still has its moving flag set and can
  // be counted.
  for (int i = 0; i < map.count; i++)
    if (map.parts[i] != player && map.parts[i]->moving) movedOthers++;
  // This only says that a box stands in the target cell. With two boxes in a row it is true while
  // free is false, and the expected count is still 0.
  bool pushes = false;
  for (const Piece& piece : c.others)
    if (piece.type == PartBox && piece.x == x && piece.y == y) pushes = true;
  EXPECT_EQ(movedOthers, c.free && pushes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, WayTest, testing::ValuesIn(WayCases), CaseName());

// With no map to ask about walls and boxes, the bounds of the grid are the only limit left:
// (19,14) is free, (20,5) and (5,15) are not.
TEST(PlayerWithoutMap, TreatsEveryCellOfTheGridAsFree) {
  CPlayer player(5, 5);
  const struct {
    int x, y;
    bool free;
  } cells[] = {{6, 5, true}, {0, 0, true}, {19, 14, true}, {-1, 5, false},
               {20, 5, false}, {5, -1, false}, {5, 15, false}};
  for (const auto& cell : cells)
    EXPECT_EQ(player.CanMoveTo(cell.x, cell.y), cell.free) << cell.x << "," << cell.y;
  player.MoveTo(6, 5, false);
  EXPECT_TRUE(player.moving);
  EXPECT_EQ(player.directionFrame, 4);
}

// The values index the name list in PoseName, so the two must keep the same order.
enum Request { Walk, Push, Forced, Blocked };

struct PoseCase {
  char direction;
  Request request;
  // Walking left, right, up and down starts at 0, 4, 8 and 12, and pushing or straining adds 2. A
  // forced move uses the walking pose of the opposite direction: right gives 4, 6 and 6 for walk,
  // push and blocked, but 0 when forced.
  int directionFrame;
};

// Forced moves (undo) face away from the way they travel.
const PoseCase PoseCases[] = {
    {'R', Walk, 4}, {'R', Push, 6},  {'R', Forced, 0},  {'R', Blocked, 6},
    {'L', Walk, 0}, {'L', Push, 2},  {'L', Forced, 4},  {'L', Blocked, 2},
    {'U', Walk, 8}, {'U', Push, 10}, {'U', Forced, 12}, {'U', Blocked, 10},
    {'D', Walk, 12}, {'D', Push, 14}, {'D', Forced, 8},  {'D', Blocked, 14},
};

class PoseTest : public testing::TestWithParam<PoseCase> {};

TEST_P(PoseTest, MoveToSetsThePoseAndMovesWhatItShould) {
  const PoseCase& c = GetParam();
  CLevelMap map;
  int x = 5, y = 5;
  Neighbour(c.direction, x, y);
  // The second cell in the same direction is where a pushed box must land: for a move right the
  // target is (6,5) and this is (7,5).
  int beyondX = x, beyondY = y;
  Neighbour(c.direction, beyondX, beyondY);
  // A forced move skips the rules and pushes nothing: give it a box to ignore.
  if (c.request == Push || c.request == Forced) Fill(map, {{PartBox, x, y}});
  if (c.request == Blocked) Fill(map, {{PartWall, x, y}});
  Fill(map, {{PartPlayer, 5, 5}});
  map.StepAll();
  CPlayer* player = PlayerOf(map);

  // No frame is run after this call, so the checks see what MoveTo itself sets: the grid cell
  // changes at once, while the pixels stay at 5 * 16 = 80.
  player->MoveTo(x, y, c.request == Forced);

  EXPECT_EQ(player->directionFrame, c.directionFrame);
  bool moves = c.request != Blocked;
  EXPECT_EQ(player->moving, moves);
  EXPECT_EQ(player->gridX, moves ? x : 5);
  EXPECT_EQ(player->gridY, moves ? y : 5);
  // The speed is 2 pixels a frame along the axis of travel, which covers a 16-pixel cell in 8
  // frames.
  EXPECT_EQ(player->dx, moves ? 2 * (x - 5) : 0);
  EXPECT_EQ(player->dy, moves ? 2 * (y - 5) : 0);
  EXPECT_EQ(player->pixelX, 80);
  EXPECT_EQ(player->pixelY, 80);
  // A blocked request strains in place: one animation tick shows the pose.
  EXPECT_EQ(player->animTick, c.request == Blocked ? 1 : 0);
  // Starting a move leaves the shown frame at 4 whatever the new direction; only the blocked
  // request changes it here, for example to 6 + 1 = 7 on the right.
  EXPECT_EQ(player->frame, c.request == Blocked ? c.directionFrame + 1 : 4);

  // Walk and Blocked put no box on the map, so their checks end here.
  CWorldPart* box = Find(map, PartBox);
  if (!box) return;
  EXPECT_EQ(box->moving, c.request == Push);
  EXPECT_EQ(box->gridX, c.request == Push ? beyondX : x);
  EXPECT_EQ(box->gridY, c.request == Push ? beyondY : y);
  // The box takes over the keeper's speed, which keeps the two one cell apart throughout the
  // glide.
  EXPECT_EQ(box->dx, c.request == Push ? player->dx : 0);
  EXPECT_EQ(box->dy, c.request == Push ? player->dy : 0);
}

std::string PoseName(const testing::TestParamInfo<PoseCase>& info) {
  const char* requests[] = {"Walk", "Push", "Forced", "Blocked"};
  return std::string(1, info.param.direction) + requests[info.param.request];
}

INSTANTIATE_TEST_SUITE_P(Directions, PoseTest, testing::ValuesIn(PoseCases), PoseName);

TEST(BlockedPlayer, EachRequestIsOneAnimationTick) {
  CLevelMap map;
  Fill(map, {{PartWall, 6, 5}, {PartPlayer, 5, 5}});
  CPlayer* player = PlayerOf(map);
  // With the direction held, one request per frame: the phase turns every 8.
  const int shown[] = {7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 7};
  // Seventeen requests cover both phases of eight and the first request after them, which shows
  // that the animation returns to frame 7 instead of stopping at 6.
  for (int request = 0; request < (int)(sizeof shown / sizeof *shown); request++) {
    player->MoveTo(6, 5, false);
    map.StepAll();
    EXPECT_EQ(player->frame, shown[request]) << "request " << request + 1;
    EXPECT_FALSE(player->moving);
    EXPECT_EQ(player->gridX, 5);
  }
}

TEST(MovingPart, IgnoresEveryRequestUntilItArrives) {
  CLevelMap map;
  Fill(map, {{PartBox, 6, 5}, {PartPlayer, 5, 5}});
  map.StepAll();
  CPlayer* player = PlayerOf(map);
  CWorldPart* box = Find(map, PartBox);
  player->MoveTo(6, 5, false);
  // One frame puts both parts in mid-glide, 2 pixels along, before the new requests arrive.
  map.StepAll();
  for (bool force : {false, true}) {
    // Both targets are empty cells inside the grid, so only the unfinished move can be the reason
    // for refusing them, and force must not override it.
    player->MoveTo(5, 6, force);
    box->MoveTo(7, 6, force);
  }
  EXPECT_EQ(player->gridX, 6);
  EXPECT_EQ(player->gridY, 5);
  EXPECT_EQ(player->directionFrame, 6);
  EXPECT_EQ(box->gridX, 7);
  EXPECT_EQ(box->gridY, 5);
  // With the frame above this makes eight: the keeper ends at 80 + 16 = 96 and the box at 96 + 16
  // = 112, as if nothing had been asked in between.
  Steps(map, 7);
  EXPECT_EQ(player->pixelX, 96);
  EXPECT_EQ(box->pixelX, 112);
  EXPECT_EQ(player->pixelY, 80);
}

// The keeper accepts its own cell as a target and counts as moving for one frame although it has
// no distance to cover. A box differs, as the next test shows.
TEST(PlayerOwnCell, AMoveThereEndsAtTheNextStep) {
  CLevelMap map;
  Fill(map, {{PartPlayer, 5, 5}});
  CPlayer* player = PlayerOf(map);
  player->MoveTo(5, 5, false);
  EXPECT_TRUE(player->moving);
  map.StepAll();
  EXPECT_FALSE(player->moving);
  EXPECT_EQ(player->pixelX, 80);
  EXPECT_EQ(player->pixelY, 80);
}

// Undo relies on this: every box records its cell before each move, so taking back a move that
// pushed nothing sends boxes to the cells they already stand on.
TEST(BoxOwnCell, AMoveThereIsIgnoredEvenForced) {
  CLevelMap map;
  Fill(map, {{PartBox, 5, 5}});
  Find(map, PartBox)->MoveTo(5, 5, true);
  EXPECT_FALSE(Find(map, PartBox)->moving);
}

// Force skips the bounds check as well, and pixels follow the cell below zero: eight frames at -2
// end at -16.
TEST(ForcedMove, LeavesTheGridWhereAsked) {
  CLevelMap map;
  Fill(map, {{PartPlayer, 0, 0}});
  CPlayer* player = PlayerOf(map);
  player->MoveTo(-1, 0, true);
  Steps(map, 8);
  EXPECT_FALSE(player->moving);
  EXPECT_EQ(player->gridX, -1);
  EXPECT_EQ(player->pixelX, -16);
}

// The parameter says whether the cells get floor parts; the walk must come out the same either
// way.
class OpenLevelTest : public testing::TestWithParam<bool> {};

// A level without a surrounding wall: the keeper reaches every cell of the grid.
TEST_P(OpenLevelTest, TheKeeperWalksOnEveryCell) {
  CLevelMap map;
  if (GetParam())
    for (int y = 0; y < GridHeight; y++)
      for (int x = 0; x < GridWidth; x++) Fill(map, {{PartFloor, x, y}});
  Fill(map, {{PartPlayer, 0, 0}});
  CPlayer* player = PlayerOf(map);
  bool visited[GridHeight][GridWidth] = {};
  visited[0][0] = true;
  int moves = 0;
  for (int y = 0; y < GridHeight; y++) {
    // The path snakes: even rows run right and odd rows left, so each row starts under the end of
    // the one above and a single step down joins them.
    char across = y % 2 == 0 ? 'R' : 'L';
    for (int x = 1; x < GridWidth; x++) {
      // PlayMove's result adds 1 for a step and 0 for a refusal. Visiting 20 * 15 = 300 cells from
      // the first takes 299 steps.
      moves += PlayMove(map, across);
      // The keeper's real position is marked, not the loop's, so a refused step would leave a hole
      // in the table.
      visited[player->gridY][player->gridX] = true;
    }
    if (y + 1 < GridHeight) {
      moves += PlayMove(map, 'D');
      visited[player->gridY][player->gridX] = true;
    }
  }
  EXPECT_EQ(moves, GridWidth * GridHeight - 1);
  for (int y = 0; y < GridHeight; y++)
    for (int x = 0; x < GridWidth; x++) EXPECT_TRUE(visited[y][x]) << x << "," << y;
  // Row 14 is even and so runs right, which leaves the keeper in the corner (19,14), where down
  // and right both lead off the grid.
  EXPECT_FALSE(PlayMove(map, 'D'));
  EXPECT_FALSE(PlayMove(map, 'R'));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFloor, OpenLevelTest, testing::Bool());

}  // namespace
