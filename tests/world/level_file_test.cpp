// Level files on disk: 3-byte records of type, signed column and signed row.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/harness/harness.h"
#include "tests/world/world_test_support.h"
#include "world/move_history.h"

using namespace worldtest;
using harness::FileSizeLimit;
using harness::UnfinishedWrites;

namespace {

class LevelFileTest : public testing::Test {
 protected:
  harness::ScratchDir dir{harness::ScratchDir::Empty};
  CLevelMap map;

  void LoadBytes(const std::string& bytes) {
    dir.WriteFile("level1.lev", bytes);
    map.Load("./level1.lev");
  }
  std::string SavedBytes() {
    EXPECT_TRUE(map.Save("./saved.lev"));
    return dir.ReadFile("saved.lev");
  }
};

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += (char)value;
  return bytes;
}

TEST_F(LevelFileTest, FloorAndKeeperAreSavedAsSixBytes) {
  Fill(map, {{PartPlayer, 1, 0}, {PartFloor, 0, 0}});
  EXPECT_EQ(SavedBytes(), Bytes({0x06, 0x00, 0x00, 0x01, 0x01, 0x00}));
}

TEST_F(LevelFileTest, EmptyMapSavesAnEmptyFile) {
  EXPECT_EQ(SavedBytes(), "");
  EXPECT_TRUE(dir.Exists("saved.lev"));
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<Piece> parts;  // in map order
};

const LoadCase LoadCases[] = {
    {"empty_file", "", {}},
    {"seven_bytes_give_two_records", Bytes({1, 2, 3, 6, 4, 5, 2}), {{PartFloor, 4, 5}, {PartPlayer, 2, 3}}},
    {"trailing_two_bytes_ignored", Bytes({3, 0, 0, 4, 9}), {{PartWall, 0, 0}}},
    {"unknown_codes_skipped",
     Bytes({0, 1, 1, 5, 2, 2, 7, 3, 3, 9, 4, 4, 255, 5, 5, 2, 6, 6}),
     {{PartBox, 6, 6}}},
    {"every_kind_in_depth_order",
     Bytes({1, 9, 7, 2, 8, 7, 3, 0, 0, 4, 10, 7, 6, 9, 7}),
     {{PartFloor, 9, 7}, {PartSpot, 10, 7}, {PartWall, 0, 0}, {PartBox, 8, 7}, {PartPlayer, 9, 7}}},
    {"signed_cells", Bytes({3, 0xFF, 0xFF, 3, 0x7F, 0x80, 3, 0x80, 0x7F}),
     {{PartWall, -1, -1}, {PartWall, 127, -128}, {PartWall, -128, 127}}},
    {"equal_depths_keep_file_order", Bytes({2, 5, 5, 6, 1, 1, 2, 3, 3, 6, 0, 0}),
     {{PartFloor, 1, 1}, {PartFloor, 0, 0}, {PartBox, 5, 5}, {PartBox, 3, 3}}},
};

class LoadTest : public LevelFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, ReadsTheRecordsIntoDepthOrder) {
  Fill(map, {{PartWall, 19, 14}, {PartPlayer, 8, 8}});  // replaced by the file
  LoadBytes(GetParam().bytes);
  EXPECT_EQ(Contents(map), GetParam().parts);
  EXPECT_FALSE(map.sortDisabled);
  for (int i = 0; i < map.count; i++) {
    const CWorldPart* part = map.parts[i];
    EXPECT_EQ(part->map, &map);
    EXPECT_FALSE(part->initialised);
    EXPECT_FALSE(part->moving);
    EXPECT_EQ(part->pixelX, 16 * part->gridX);
    EXPECT_EQ(part->pixelY, 16 * part->gridY);
    bool moves = part->type == PartPlayer || part->type == PartBox;
    EXPECT_EQ(part->hasHistory, moves);
    if (moves) {
      EXPECT_EQ(part->history->count, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadTest, testing::ValuesIn(LoadCases), CaseName());

TEST_F(LevelFileTest, SavingWritesDepthOrderAndEveryKind) {
  LoadBytes(Bytes({1, 9, 7, 2, 8, 7, 3, 0xFF, 0, 4, 10, 7, 6, 9, 7}));
  Fill(map, {{PartEmpty, 2, 2}});  // the editor's marker is written like any part
  EXPECT_EQ(SavedBytes(), Bytes({6, 9, 7, 4, 10, 7, 3, 0xFF, 0, 2, 8, 7, 1, 9, 7, 5, 2, 2}));
  EXPECT_EQ(map.count, 6);  // saving leaves the map as it was
}

// Files of 299..901 records cross the reader's chunks in every way.
TEST_F(LevelFileTest, RecordCountsAroundTheReadChunks) {
  for (int records : {1, 299, 300, 301, 599, 600, 601, 899, 900, 901, 1200}) {
    std::string bytes;
    for (int i = 0; i < records; i++) bytes += Bytes({PartWall, i % 20, i / 20 % 128});
    for (int extra = 0; extra < 3; extra++) {
      LoadBytes(bytes + std::string(extra, '\x02'));
      int expected = records < MaxParts ? records : MaxParts;
      ASSERT_EQ(map.count, expected) << records << " records";
      const CWorldPart* last = map.parts[expected - 1];
      EXPECT_EQ(last->gridX, (expected - 1) % 20) << records << " records";
      EXPECT_EQ(last->gridY, (expected - 1) / 20) << records << " records";
    }
  }
}

// A file far larger than any level: only its first 64 KiB are a level, and
// of those 900 parts and no more.
TEST_F(LevelFileTest, TenMegabyteFileIsReadOnlyToTheLevelBound) {
  std::string skipped;
  while (skipped.size() + 3 <= MaxLevelFileBytes - 3 * 1000) skipped += Bytes({0, 1, 2});
  std::string records;
  for (int i = 0; i < 1000; i++) records += Bytes({i % 2 ? PartBox : PartSpot, i % 20, i / 20});
  std::string tail(10u << 20, '\x03');  // walls everywhere, never read

  LoadBytes(skipped + records + tail);
  ASSERT_EQ(map.count, MaxParts);
  EXPECT_EQ(map.parts[0]->type, PartSpot);
  EXPECT_EQ(map.parts[MaxParts - 1]->type, PartBox);
  EXPECT_EQ(map.parts[MaxParts - 1]->gridX, 899 % 20);
  EXPECT_EQ(map.parts[MaxParts - 1]->gridY, 899 / 20);

  // Records that begin past the bound are not read at all.
  std::string far(MaxLevelFileBytes - MaxLevelFileBytes % 3 + 3, '\0');
  LoadBytes(far + records);
  EXPECT_EQ(map.count, 0);
}

// Entries that are no plain file: a pipe, a device, a directory. None of
// them may make the loader wait or read forever, and each leaves the map as
// a missing file does; a sparse file of a gigabyte is read only to the bound.
TEST_F(LevelFileTest, PipesDevicesAndHugeFilesNeverHangTheLoader) {
  harness::Watchdog watchdog(20);
  ASSERT_EQ(mkfifo("pipe.lev", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero.lev"), 0);
  ASSERT_EQ(symlink("/dev/tty", "tty.lev"), 0);
  dir.MakeDir("folder.lev");
  for (const char* path : {"./pipe.lev", "./zero.lev", "./tty.lev", "./folder.lev"}) {
    map.RemoveAll();
    Fill(map, {{PartFloor, 1, 1}, {PartPlayer, 1, 1}});
    map.Load(path);
    EXPECT_EQ(map.count, 2) << path << " loads as a missing file";
  }
  FILE* sparse = fopen("sparse.lev", "wb");
  ASSERT_NE(sparse, nullptr);
  const std::string wall = Bytes({PartWall, 4, 5});
  fwrite(wall.data(), 1, wall.size(), sparse);
  ASSERT_EQ(ftruncate(fileno(sparse), 1L << 30), 0);
  fclose(sparse);
  map.Load("./sparse.lev");
  ASSERT_EQ(map.count, 1);
  EXPECT_EQ(map.parts[0]->type, PartWall);
}

// Random bytes: never more than 900 parts, only the five kinds of a level
// file, in depth order; the level can then be stepped, drawn and played.
TEST_F(LevelFileTest, RandomBytesGiveAPlayableMap) {
  std::mt19937 random(2024);
  Sheets sheets;
  SDL_Surface* frame = NewSurface(320, 240);
  for (int round = 0; round < 200; round++) {
    size_t size = round == 0 ? 100000 : random() % 4000;
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = (char)random();
    size_t valid = 0, read = size < MaxLevelFileBytes ? size : MaxLevelFileBytes;
    for (size_t offset = 0; offset + 3 <= read; offset += 3) {
      int type = (unsigned char)bytes[offset];
      valid += type == PartPlayer || type == PartBox || type == PartWall || type == PartSpot || type == PartFloor;
    }
    LoadBytes(bytes);
    ASSERT_EQ(map.count, (int)(valid < MaxParts ? valid : MaxParts)) << "round " << round;
    for (int i = 0; i < map.count; i++) {
      ASSERT_NE(map.parts[i]->type, PartEmpty);
      if (i > 0) {
        ASSERT_LE(map.parts[i - 1]->depth, map.parts[i]->depth);
      }
    }
    if (PlayerOf(map)) {
      map.RecordHistory();
      PlayMoves(map, "LURDDRUL");
      map.UndoAll();
    }
    Steps(map, 9);
    map.DrawAll(frame);
    ASSERT_TRUE(map.Save("./saved.lev"));
    CLevelMap again;
    again.Load("./saved.lev");
    EXPECT_EQ(Contents(again), Contents(map)) << "round " << round;
  }
  SDL_FreeSurface(frame);
}

// A level that cannot be read leaves the map exactly as it was, parts, glides
// and histories alike.
TEST_F(LevelFileTest, UnreadablePathsLeaveTheMapUntouched) {
  dir.MakeDir("folder.lev");
  for (const char* path : {"./missing.lev", "./no/such/dir/level1.lev", "./folder.lev", ""}) {
    CLevelMap held;
    Fill(held, {{PartFloor, 1, 1}, {PartBox, 2, 1}, {PartPlayer, 1, 1}});
    held.StepAll();
    held.RecordHistory();
    PlayerOf(held)->MoveTo(2, 1, false);
    held.StepAll();
    std::vector<CWorldPart*> before(held.parts, held.parts + held.count);

    held.Load(path);

    ASSERT_EQ(std::vector<CWorldPart*>(held.parts, held.parts + held.count), before) << path;
    CWorldPart* box = Find(held, PartBox);
    CPlayer* player = PlayerOf(held);
    EXPECT_EQ(box->gridX, 3) << path;
    EXPECT_EQ(box->pixelX, 34) << path;
    EXPECT_EQ(player->pixelX, 18) << path;
    EXPECT_TRUE(player->moving) << path;
    EXPECT_EQ(player->history->count, 1) << path;
    EXPECT_EQ(box->history->count, 1) << path;
    EXPECT_FALSE(held.sortDisabled) << path;
  }
}

// Failed writes report false and keep whatever stood at the target before.
TEST_F(LevelFileTest, FailedSaveKeepsTheOldFile) {
  Fill(map, {{PartFloor, 0, 0}, {PartPlayer, 1, 0}});
  const std::string old = Bytes({3, 3, 3});

  dir.WriteFile("plain_file", "x");
  EXPECT_FALSE(map.Save("./plain_file/level1.lev")) << "parent is a regular file";

  dir.MakeDir("a_directory.lev");
  EXPECT_FALSE(map.Save("./a_directory.lev")) << "target is a directory";
  struct stat info;
  ASSERT_EQ(stat((dir.Path() + "/a_directory.lev").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_TRUE(UnfinishedWrites(".").empty());

  dir.WriteFile("level2.lev", old);
  {
    FileSizeLimit full(2);  // the file beside cannot be written whole
    EXPECT_FALSE(map.Save("./level2.lev"));
  }
  EXPECT_EQ(dir.ReadFile("level2.lev"), old);

  dir.WriteFile("level3.lev", old);
  EXPECT_TRUE(map.Save("./level3.lev"));
  EXPECT_EQ(dir.ReadFile("level3.lev"), Bytes({6, 0, 0, 1, 1, 0}));
  EXPECT_TRUE(UnfinishedWrites(".").empty());
}

}  // namespace
