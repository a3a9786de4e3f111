// The shipped images as the game reads them: sizes and frame counts, the
// magenta key where lower parts must show through, a box on a goal told apart
// by its shape, keeper poses that lean into the push, backdrops that stay
// behind the pieces, and the 3_Deep_Storage look reaching the game's loader.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/graphics.h"
#include "app/theme.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

const int CellSize = 16;
const char PackDir[] = "levelpacks/3_Deep_Storage/";

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Image = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Image LoadStaged(const std::string& relative) {
  return Image(IMG_Load((std::string(PUSHWRIGHT_GAMEDIR) + "/" + relative).c_str()));
}

bool IsKey(SDL_Color c) { return c.r == 255 && c.g == 0 && c.b == 255; }
// Close to the key without being it: an edge that would show as a pink fringe.
bool NearKey(SDL_Color c) { return !IsKey(c) && SameColor(c, {255, 0, 255, 0}, 64); }
int Luma(SDL_Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

SDL_Color FramePixel(SDL_Surface* sheet, int frame, int x, int y) {
  return PixelAt(sheet, frame * CellSize + x, y);
}

struct SizeCase {
  const char* path;
  int width, height;
};

const SizeCase Sizes[] = {
    {"graphics/floor.png", 16, 16},
    {"graphics/wall.png", 16, 16},
    {"graphics/spot.png", 16, 16},
    {"graphics/empty.png", 16, 16},
    {"graphics/box.png", 2 * 16, 16},
    {"graphics/player.png", 16 * 16, 16},
    {"graphics/background.png", 320, 240},
    {"graphics/titlescreen.png", 320, 240},
    {"levelpacks/3_Deep_Storage/floor.png", 16, 16},
    {"levelpacks/3_Deep_Storage/wall.png", 16, 16},
    {"levelpacks/3_Deep_Storage/background.png", 320, 240},
    {"levelpacks/3_Deep_Storage/titlescreen.png", 320, 240},
};

TEST(ArtTest, EveryImageHasItsSizeAndFrameCount) {
  for (const SizeCase& image : Sizes) {
    SCOPED_TRACE(image.path);
    Image loaded = LoadStaged(image.path);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, image.width);
    EXPECT_EQ(loaded->h, image.height);
  }
}

struct PieceCase {
  const char* path;
  bool coversCell;  // floors and walls hide what is under them; the rest show it
};

const PieceCase Pieces[] = {
    {"graphics/floor.png", true},
    {"graphics/wall.png", true},
    {"graphics/spot.png", false},
    {"graphics/empty.png", false},
    {"graphics/box.png", false},
    {"graphics/player.png", false},
    {"levelpacks/3_Deep_Storage/floor.png", true},
    {"levelpacks/3_Deep_Storage/wall.png", true},
};

TEST(ArtTest, PiecesUseExactMagentaWhereNothingIsDrawn) {
  for (const PieceCase& piece : Pieces) {
    Image sheet = LoadStaged(piece.path);
    ASSERT_NE(sheet, nullptr) << piece.path;
    for (int frame = 0; frame < sheet->w / CellSize; frame++) {
      SCOPED_TRACE(std::string(piece.path) + " frame " + std::to_string(frame));
      int keyed = 0, drawn = 0, fringe = 0;
      for (int y = 0; y < CellSize; y++) {
        for (int x = 0; x < CellSize; x++) {
          SDL_Color c = FramePixel(sheet.get(), frame, x, y);
          keyed += IsKey(c);
          drawn += !IsKey(c);
          fringe += NearKey(c);
        }
      }
      EXPECT_EQ(fringe, 0);
      EXPECT_GE(drawn, 24);
      if (piece.coversCell) {
        EXPECT_EQ(keyed, 0);
      } else {
        EXPECT_GE(keyed, 24);
      }
    }
  }
}

TEST(ArtTest, ABoxOnAGoalDiffersFromABoxOnTheFloorInShapeNotOnlyColour) {
  Image box = LoadStaged("graphics/box.png");
  ASSERT_NE(box, nullptr);
  // Pixels whose brightness changes: these show in grey, too.
  int changed = 0;
  for (int y = 0; y < CellSize; y++) {
    for (int x = 0; x < CellSize; x++) {
      int before = Luma(FramePixel(box.get(), 0, x, y));
      int after = Luma(FramePixel(box.get(), 1, x, y));
      changed += std::abs(before - after) >= 40;
    }
  }
  EXPECT_GE(changed, 20);
}

struct Centre {
  double x, y;
};

// The centre of the head and shoulders: the upper half of a frame.
Centre UpperCentre(SDL_Surface* sheet, int frame) {
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < CellSize / 2; y++) {
    for (int x = 0; x < CellSize; x++) {
      if (IsKey(FramePixel(sheet, frame, x, y))) continue;
      sumX += x;
      sumY += y;
      count++;
    }
  }
  return count ? Centre{sumX / count, sumY / count} : Centre{-1, -1};
}

int DifferentPixels(SDL_Surface* sheet, int a, int b) {
  int different = 0;
  for (int y = 0; y < CellSize; y++)
    for (int x = 0; x < CellSize; x++)
      different += !SameColor(FramePixel(sheet, a, x, y), FramePixel(sheet, b, x, y), 0);
  return different;
}

struct PoseCase {
  const char* direction;
  int walkFrame, pushFrame;
  int dx, dy;  // the direction of the push
};

const PoseCase Poses[] = {
    {"left", 0, 2, -1, 0},
    {"right", 4, 6, 1, 0},
    {"up", 8, 10, 0, -1},
    {"down", 12, 14, 0, 1},
};

TEST(ArtTest, EveryKeeperPoseHasTwoPhasesAndPushesLeanIntoTheBox) {
  Image keeper = LoadStaged("graphics/player.png");
  ASSERT_NE(keeper, nullptr);
  for (const PoseCase& pose : Poses) {
    SCOPED_TRACE(pose.direction);
    for (int first : {pose.walkFrame, pose.pushFrame}) EXPECT_GT(DifferentPixels(keeper.get(), first, first + 1), 0);
    EXPECT_GE(DifferentPixels(keeper.get(), pose.walkFrame, pose.pushFrame), 24);
    for (int phase = 0; phase < 2; phase++) {
      // Leaning in brings head and shoulders nearer the box than walking does.
      Centre walk = UpperCentre(keeper.get(), pose.walkFrame + phase);
      Centre push = UpperCentre(keeper.get(), pose.pushFrame + phase);
      double lean = (push.x - walk.x) * pose.dx + (push.y - walk.y) * pose.dy;
      EXPECT_GE(lean, 0.4) << "phase " << phase;
    }
  }
  // Each direction is its own drawing.
  for (int a = 0; a < 4; a++) {
    for (int b = a + 1; b < 4; b++) {
      EXPECT_GE(DifferentPixels(keeper.get(), Poses[a].walkFrame, Poses[b].walkFrame), 24);
    }
  }
}

double MeanLuma(SDL_Surface* image, int left, int top, int right, int bottom) {
  double sum = 0;
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) sum += Luma(PixelAt(image, x, y));
  return sum / ((right - left + 1) * (bottom - top + 1));
}

// Where a look has no own piece, the default one is drawn.
std::string LookFile(const std::string& look, const char* name) {
  std::string own = look + name;
  FILE* file = fopen((std::string(PUSHWRIGHT_GAMEDIR) + "/" + own).c_str(), "rb");
  if (!file) return std::string("graphics/") + name;
  fclose(file);
  return own;
}

const char* const Looks[] = {"graphics/", PackDir};

TEST(ArtTest, TheBackgroundStaysDarkerThanTheFloorAndWallsOnIt) {
  for (const char* look : Looks) {
    SCOPED_TRACE(look);
    Image background = LoadStaged(LookFile(look, "background.png"));
    Image floor = LoadStaged(LookFile(look, "floor.png"));
    Image wall = LoadStaged(LookFile(look, "wall.png"));
    ASSERT_TRUE(background && floor && wall);
    double behind = MeanLuma(background.get(), 0, 0, 319, 239);
    EXPECT_LT(behind + 30, MeanLuma(floor.get(), 0, 0, 15, 15));
    EXPECT_LT(behind + 30, MeanLuma(wall.get(), 0, 0, 15, 15));
  }
}

TEST(ArtTest, TheTitleScreenLeavesTheMenuPanelCalmAndNamesTheGameAboveIt) {
  for (const char* look : Looks) {
    SCOPED_TRACE(look);
    Image title = LoadStaged(std::string(look) + "titlescreen.png");
    ASSERT_NE(title, nullptr);
    int darkest = 255, brightest = 0;
    for (int y = 80; y <= 160; y++) {
      for (int x = 60; x <= 260; x++) {
        int luma = Luma(PixelAt(title.get(), x, y));
        darkest = std::min(darkest, luma);
        brightest = std::max(brightest, luma);
      }
    }
    EXPECT_LE(brightest - darkest, 24);
    // The lettering: bright fill against its dark outline, in the band above.
    int lettering = 0;
    for (int y = 0; y < 78; y++)
      for (int x = 0; x < 320; x++) lettering += Luma(PixelAt(title.get(), x, y)) >= 200;
    EXPECT_GE(lettering, 1000);
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ArtTest, ThePackThemeKeepsTheLayoutOfTheDefaultTheme) {
  std::vector<std::string> pack = Lines(ReadBytes(std::string(PUSHWRIGHT_GAMEDIR) + "/" + PackDir + "colors.txt"));
  std::vector<std::string> standard = Lines(DefaultThemeText);
  ASSERT_EQ(pack.size(), standard.size());
  for (size_t i = 0; i < pack.size(); i++) {
    SCOPED_TRACE(standard[i]);
    size_t equals = standard[i].find('=');
    if (equals == std::string::npos) {
      EXPECT_EQ(pack[i], standard[i]);
      continue;
    }
    EXPECT_EQ(pack[i].substr(0, equals + 1), standard[i].substr(0, equals + 1));
    std::string value = pack[i].substr(equals + 1);
    ASSERT_FALSE(value.empty());
    EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_LE(std::stoi(value), 255);
  }
}

double RelativeLuminance(double r, double g, double b) {
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The game started as usual, then switched to the pack as the title menu does.
class PackLookTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartHeadless(false));
    snprintf(PackName, sizeof PackName, "3_Deep_Storage");
    LoadGraphics();
  }
  void TearDown() override { ShutDownHeadless(); }

  ScratchDir dir{ScratchDir::GameFilesAndPacks};
};

TEST_F(PackLookTest, TheLoaderTakesThePackImagesAndKeepsTheDefaultPieces) {
  struct Expectation {
    SDL_Surface* loaded;
    std::string file;
  };
  const Expectation expectations[] = {
      {WallImage, std::string(PackDir) + "wall.png"},
      {FloorImage, std::string(PackDir) + "floor.png"},
      {TitleImage, std::string(PackDir) + "titlescreen.png"},
      {BackgroundImage, std::string(PackDir) + "background.png"},
      {BoxImage, "graphics/box.png"},
      {PlayerImage, "graphics/player.png"},
  };
  for (const Expectation& expected : expectations) {
    SCOPED_TRACE(expected.file);
    ASSERT_NE(expected.loaded, nullptr);
    Image file = LoadStaged(expected.file);
    ASSERT_NE(file, nullptr);
    // The display has 16 bits a pixel, so compare with a little tolerance.
    int mismatches = 0;
    for (int y = 0; y < file->h; y += 3)
      for (int x = 0; x < file->w; x += 3)
        mismatches += !SameColor(PixelAt(expected.loaded, x, y), PixelAt(file.get(), x, y), 8);
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(PackLookTest, ThePackTextReadsOnItsPanelOverTheTitleScreen) {
  // Every section was read: the last colour is no longer the default one.
  EXPECT_NE(MenuBoxBorderColor[0], 153);
  // The panel is blended over the calm area of the title screen under it.
  double under = MeanLuma(TitleImage, 60, 80, 260, 160);
  double alpha = MenuBoxColor[3] / 255.0;
  double fill = RelativeLuminance(MenuBoxColor[0] * alpha + under * (1 - alpha),
                                  MenuBoxColor[1] * alpha + under * (1 - alpha),
                                  MenuBoxColor[2] * alpha + under * (1 - alpha));
  double text = RelativeLuminance(TextColor.r, TextColor.g, TextColor.b);
  double contrast = (std::max(fill, text) + 0.05) / (std::min(fill, text) + 0.05);
  EXPECT_GE(contrast, 4.5);
}

}  // namespace
