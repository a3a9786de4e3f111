// Which pieces may share a cell, the eraser's layers, and the cursor.
#include <gtest/gtest.h>

#include <string>

#include "screens/editor_cursor.h"
#include "screens/editor_pieces.h"
#include "world/world_part.h"

namespace {

// The kinds standing in cell (1, 1), in map order, as letters: f s w b p.
std::string CellKinds(const CLevelMap& map) {
  std::string kinds;
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    // The part's type is used as an index into the letters, so the string must follow the numeric
    // values of PartType: player is 1, box 2, wall 3, spot 4 and floor 6.
    if (part->gridX == 1 && part->gridY == 1) kinds += "?pbwsef"[part->type];
  }
  return kinds;
}

PartType Kind(char letter) {
  switch (letter) {
    case 'p': return PartPlayer;
    case 'b': return PartBox;
    case 'w': return PartWall;
    case 's': return PartSpot;
    default: return PartFloor;
  }
}

// Adds the parts directly and not through PlacePiece, so a test can start from cells that
// PlacePiece would not leave, such as a floor under a wall.
void Build(CLevelMap& map, const std::string& kinds) {
  map.RemoveAll();
  for (char kind : kinds) map.Add(CreatePart(Kind(kind), 1, 1));
}

TEST(PlacePiece, RemovesWhatMayNotShareTheCell) {
  struct Case {
    const char* before;
    char placed;
    const char* after;
    bool changed;
  };
  // A wall clears the whole cell, and whatever is placed on a wall replaces it. A box and a player
  // push each other out but leave floor and spot alone: "fsp" plus a box gives "fsb". Placing a
  // kind that is already there reports no change, and no floor is added under a piece: a box on
  // "w" leaves just "b".
  const Case cases[] = {
      {"fsb", 'w', "w", true},   {"fs", 'b', "fsb", true},  {"fsp", 'b', "fsb", true},
      {"w", 'b', "b", true},     {"fb", 'p', "fp", true},   {"fsb", 's', "fsb", false},
      {"f", 'f', "f", false},    {"w", 'f', "f", true},     {"w", 's', "s", true},
      {"fb", 'b', "fb", false},  {"", 'p', "p", true},      {"fs", 'p', "fsp", true},
  };
  CLevelMap map;
  for (const Case& c : cases) {
    Build(map, c.before);
    bool changed = PlacePiece(map, Kind(c.placed), 1, 1);
    EXPECT_EQ(CellKinds(map), c.after) << c.before << " + " << c.placed;
    EXPECT_EQ(changed, c.changed) << c.before << " + " << c.placed;
  }
}

TEST(PlacePiece, APlayerMovesRatherThanMultiplies) {
  CLevelMap map;
  map.Add(CreatePart(PartPlayer, 5, 5));
  // Two players are put in on purpose: placing a third has to remove both, wherever they stand,
  // not just the first one found.
  map.Add(CreatePart(PartPlayer, 6, 5));
  PlacePiece(map, PartPlayer, 1, 1);
  ASSERT_EQ(map.count, 1);
  EXPECT_EQ(map.parts[0]->gridX, 1);
}

TEST(PlacePiece, AFullMapTakesNothingButStillClears) {
  CLevelMap map;
  // Fills columns 0 to 19 of rows 3 to 12, starting over after 200 parts; part 25 lands at (5, 4).
  // Cells (1, 1) and (2, 2) stay empty for the steps below.
  for (int i = 0; i < MaxParts; i++) map.Add(CreatePart(PartFloor, i % 20, 3 + i / 20 % 10));
  // Moves one floor into the cell under test without changing the count, so the map remains full.
  map.parts[0]->gridX = 1;
  map.parts[0]->gridY = 1;
  // Nothing in (2, 2) can be cleared to make room, so the box is not added.
  PlacePiece(map, PartBox, 2, 2);
  EXPECT_EQ(map.count, MaxParts);
  PlacePiece(map, PartWall, 1, 1);  // removes the floor there, then has room for the wall
  EXPECT_EQ(CellKinds(map), "w");
}

TEST(EraseLayer, TakesOneLayerAPress) {
  struct Case {
    const char* cell;
    // Each list ends with nullptr, which stops the loop below; four entries allow three presses
    // and that end mark.
    const char* afterEachPress[4];
  };
  // The box or player goes first, then the spot, then the floor: "fsb" takes three presses,
  // through "fs" and "f".
  const Case cases[] = {
      {"fsb", {"fs", "f", "", nullptr}},
      {"fsp", {"fs", "f", "", nullptr}},
      {"fb", {"f", "", nullptr}},
      {"sb", {"s", "", nullptr}},
      {"w", {"", nullptr}},
      {"fw", {"f", "", nullptr}},
      {"ffs", {"s", "", nullptr}},  // a second floor is the first layer above the floor
  };
  CLevelMap map;
  for (const Case& c : cases) {
    Build(map, c.cell);
    for (int press = 0; c.afterEachPress[press]; press++) {
      EXPECT_TRUE(EraseLayer(map, 1, 1)) << c.cell << " press " << press;
      EXPECT_EQ(CellKinds(map), c.afterEachPress[press]) << c.cell << " press " << press;
    }
    // The last press left the cell empty, so one more must report that there was nothing to take.
    EXPECT_FALSE(EraseLayer(map, 1, 1)) << "an empty cell changes nothing";
  }
}

TEST(EditorCursor, StepsThroughThePiecesBothWays) {
  CEditorCursor cursor;
  EXPECT_EQ(cursor.partType, PartEmpty);
  EXPECT_EQ(cursor.part->gridX, 9);
  // 112 is 7 * 16, so the cursor starts in row 7.
  EXPECT_EQ(cursor.part->pixelY, 112);
  EXPECT_TRUE(cursor.part->selected);
  // Six steps lead from the eraser round to the eraser again, which is also where the backward
  // list has to start.
  const int forward[] = {PartFloor, PartPlayer, PartBox, PartWall, PartSpot, PartEmpty};
  for (int expected : forward) {
    cursor.NextType();
    EXPECT_EQ(cursor.partType, expected);
    EXPECT_EQ(cursor.part->type, expected);
    EXPECT_TRUE(cursor.part->selected);
    // The piece shown at the cursor belongs to no map, so it is not part of the level until it is
    // placed.
    EXPECT_EQ(cursor.part->map, nullptr);
  }
  const int backward[] = {PartSpot, PartWall, PartBox, PartPlayer, PartFloor, PartEmpty};
  for (int expected : backward) {
    cursor.PrevType();
    EXPECT_EQ(cursor.partType, expected);
  }
  cursor.NextType();
  cursor.NextType();
  EXPECT_EQ(cursor.part->frame, 4);  // the player faces right
  EXPECT_NE(cursor.part->history, nullptr);
}

TEST(EditorCursor, StaysOnTheGrid) {
  CEditorCursor cursor;
  // Thirty steps are more than the 20 columns and 15 rows, so every direction runs into its edge
  // and must stop there without wrapping.
  for (int i = 0; i < 30; i++) cursor.MoveRight();
  EXPECT_EQ(cursor.part->gridX, 19);
  for (int i = 0; i < 30; i++) cursor.MoveDown();
  EXPECT_EQ(cursor.part->gridY, 14);
  // 19 * 16 is 304: the pixel position has to stop together with the cell.
  EXPECT_EQ(cursor.part->pixelX, 304);
  for (int i = 0; i < 30; i++) cursor.MoveLeft(), cursor.MoveUp();
  EXPECT_EQ(cursor.part->gridX, 0);
  EXPECT_EQ(cursor.part->gridY, 0);
  EXPECT_EQ(cursor.part->pixelY, 0);
}

}  // namespace
