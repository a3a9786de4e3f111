// The shipped images as the game reads them: sizes and frame counts, the
// magenta key where lower parts must show through, a box on a goal told apart
// by its shape, keeper poses that lean into the push and leave the goal in
// sight, walls that stand out from the floor, backdrops that stay behind the
// pieces, and a look of its own for every shipped pack, whose theme reads.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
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

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Image = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string Staged(const std::string& relative) { return std::string(PUSHWRIGHT_GAMEDIR) + "/" + relative; }

Image LoadStaged(const std::string& relative) { return Image(IMG_Load(Staged(relative).c_str())); }

bool IsStaged(const std::string& relative) {
  FILE* file = fopen(Staged(relative).c_str(), "rb");
  if (file) fclose(file);
  return file != nullptr;
}

bool IsKey(SDL_Color c) { return c.r == 255 && c.g == 0 && c.b == 255; }
// Close to the key without being it: an edge that would show as a pink fringe.
bool NearKey(SDL_Color c) { return !IsKey(c) && SameColor(c, {255, 0, 255, 0}, 64); }
int Luma(SDL_Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

SDL_Color FramePixel(SDL_Surface* sheet, int frame, int x, int y) {
  return PixelAt(sheet, frame * CellSize + x, y);
}

// The folders a look's images come from: the defaults and each shipped pack.
const char DefaultLook[] = "graphics/";

std::string PackFolder(const std::string& pack) { return "levelpacks/" + pack + "/"; }

std::vector<std::string> Looks() {
  std::vector<std::string> looks = {DefaultLook};
  for (const std::string& pack : ShippedPacks()) looks.push_back(PackFolder(pack));
  return looks;
}

// Where a look has no own image, the default one is drawn.
std::string LookFile(const std::string& look, const char* name) {
  return IsStaged(look + name) ? look + name : std::string(DefaultLook) + name;
}

enum ImageKind { CoversCell, ShowsThrough, Backdrop };

struct ImageCase {
  const char* name;
  int width, height;
  ImageKind kind;  // floors and walls hide what is under them; the other pieces show it
};

const ImageCase Images[] = {
    {"floor.png", 16, 16, CoversCell},
    {"wall.png", 16, 16, CoversCell},
    {"spot.png", 16, 16, ShowsThrough},
    {"empty.png", 16, 16, ShowsThrough},
    {"box.png", 2 * 16, 16, ShowsThrough},
    {"player.png", 16 * 16, 16, ShowsThrough},
    {"background.png", 320, 240, Backdrop},
    {"titlescreen.png", 320, 240, Backdrop},
};

// Every default image, and every image a shipped pack brings of its own.
std::vector<std::pair<std::string, ImageCase>> ShippedImages() {
  std::vector<std::pair<std::string, ImageCase>> images;
  for (const std::string& look : Looks())
    for (const ImageCase& image : Images)
      if (look == DefaultLook || IsStaged(look + image.name)) images.push_back({look + image.name, image});
  return images;
}

TEST(ArtTest, EveryImageHasItsSizeAndFrameCount) {
  for (const auto& [path, image] : ShippedImages()) {
    SCOPED_TRACE(path);
    Image loaded = LoadStaged(path);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, image.width);
    EXPECT_EQ(loaded->h, image.height);
  }
}

TEST(ArtTest, PiecesUseExactMagentaWhereNothingIsDrawn) {
  for (const auto& [path, piece] : ShippedImages()) {
    if (piece.kind == Backdrop) continue;
    Image sheet = LoadStaged(path);
    ASSERT_NE(sheet, nullptr) << path;
    for (int frame = 0; frame < sheet->w / CellSize; frame++) {
      SCOPED_TRACE(path + " frame " + std::to_string(frame));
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
      if (piece.kind == CoversCell) {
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

// The keeper is drawn over the goal it stands on: the corners of the goal
// mark stay in sight around every pose.
TEST(ArtTest, AKeeperOnAGoalLeavesSomeOfTheGoalInSight) {
  Image keeper = LoadStaged("graphics/player.png");
  Image spot = LoadStaged("graphics/spot.png");
  ASSERT_TRUE(keeper && spot);
  for (int frame = 0; frame < keeper->w / CellSize; frame++) {
    int seen = 0;
    for (int y = 0; y < CellSize; y++)
      for (int x = 0; x < CellSize; x++)
        seen += !IsKey(FramePixel(spot.get(), 0, x, y)) && IsKey(FramePixel(keeper.get(), frame, x, y));
    EXPECT_GE(seen, 12) << "frame " << frame;
  }
}

double MeanLuma(SDL_Surface* image, int left, int top, int right, int bottom) {
  double sum = 0;
  for (int y = top; y <= bottom; y++)
    for (int x = left; x <= right; x++) sum += Luma(PixelAt(image, x, y));
  return sum / ((right - left + 1) * (bottom - top + 1));
}

// Relative luminance and contrast ratio as the web's accessibility guidelines
// define them.
double RelativeLuminance(double r, double g, double b) {
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double MeanLuminance(SDL_Surface* image) {
  double sum = 0;
  for (int y = 0; y < image->h; y++) {
    for (int x = 0; x < image->w; x++) {
      SDL_Color c = PixelAt(image, x, y);
      sum += RelativeLuminance(c.r, c.g, c.b);
    }
  }
  return sum / (image->w * image->h);
}

TEST(ArtTest, TheBackgroundStaysDarkerThanTheFloorAndWallsOnIt) {
  for (const std::string& look : Looks()) {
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

// Walls and floor are told apart by brightness, not only by hue, so that a
// level reads at a glance and on a dim screen.
TEST(ArtTest, WallsAndFloorDifferInLuminanceByTwoToOne) {
  for (const std::string& look : Looks()) {
    SCOPED_TRACE(look);
    Image floor = LoadStaged(LookFile(look, "floor.png"));
    Image wall = LoadStaged(LookFile(look, "wall.png"));
    ASSERT_TRUE(floor && wall);
    EXPECT_GE(Contrast(MeanLuminance(floor.get()), MeanLuminance(wall.get())), 2.0);
  }
}

// A wall cell reads as a block on its own: its upper part (the top face) is
// lit, its lower part (the front) is darker, and its lowest row is its shadow.
TEST(ArtTest, AWallIsABlockWithALitTopAndADarkerFront) {
  for (const std::string& look : Looks()) {
    SCOPED_TRACE(look);
    Image wall = LoadStaged(LookFile(look, "wall.png"));
    ASSERT_NE(wall, nullptr);
    double top = MeanLuma(wall.get(), 0, 0, 15, 8);
    double front = MeanLuma(wall.get(), 0, 10, 15, 14);
    double shadow = MeanLuma(wall.get(), 0, 15, 15, 15);
    EXPECT_GT(top, front + 30);
    EXPECT_GT(front, shadow + 10);
  }
}

TEST(ArtTest, TheTitleScreenLeavesTheMenuPanelCalmAndNamesTheGameAboveIt) {
  for (const std::string& look : Looks()) {
    SCOPED_TRACE(look);
    Image title = LoadStaged(LookFile(look, "titlescreen.png"));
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

class ShippedPackLook : public testing::TestWithParam<std::string> {
 protected:
  std::string Folder() const { return PackFolder(GetParam()); }
};

TEST_P(ShippedPackLook, ShipsAThemeInTheLayoutOfTheDefaultTheme) {
  std::vector<std::string> pack = Lines(ReadBytes(Staged(Folder() + "colors.txt")));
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

// The game started as usual, then switched to a pack as the title menu does.
class PackLookTest : public ShippedPackLook {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartHeadless(false));
    snprintf(PackName, sizeof PackName, "%s", GetParam().c_str());
    LoadGraphics();
  }
  void TearDown() override { ShutDownHeadless(); }

  ScratchDir dir{ScratchDir::GameFilesAndPacks};
};

TEST_P(PackLookTest, TheLoaderTakesThePackImagesAndTheDefaultsForTheRest) {
  struct Expectation {
    SDL_Surface* loaded;
    const char* name;
  };
  const Expectation expectations[] = {
      {FloorImage, "floor.png"},   {WallImage, "wall.png"},
      {BoxImage, "box.png"},       {SpotImage, "spot.png"},
      {PlayerImage, "player.png"}, {EmptyImage, "empty.png"},
      {BackgroundImage, "background.png"}, {TitleImage, "titlescreen.png"},
  };
  for (const Expectation& expected : expectations) {
    std::string path = LookFile(Folder(), expected.name);
    SCOPED_TRACE(path);
    ASSERT_NE(expected.loaded, nullptr);
    Image file = LoadStaged(path);
    ASSERT_NE(file, nullptr);
    // The display has 16 bits a pixel, so compare with a little tolerance.
    int mismatches = 0;
    for (int y = 0; y < file->h; y += 3)
      for (int x = 0; x < file->w; x += 3)
        mismatches += !SameColor(PixelAt(expected.loaded, x, y), PixelAt(file.get(), x, y), 8);
    EXPECT_EQ(mismatches, 0);
  }
}

// The panel is nearly opaque, so the level under it does not show through the
// text, and its text reads on it as the guidelines ask of body text (4.5:1),
// whether the panel lies over the title screen or over a level's background.
TEST_P(PackLookTest, ThePackTextReadsOnItsOpaquePanel) {
  // Every section was read: the last colour is no longer the default one.
  EXPECT_NE(MenuBoxBorderColor[0], 153);
  EXPECT_GE(MenuBoxColor[3], 240);
  for (SDL_Surface* backdrop : {TitleImage, BackgroundImage}) {
    double under = MeanLuma(backdrop, 60, 80, 260, 160);
    double alpha = MenuBoxColor[3] / 255.0;
    double fill = RelativeLuminance(MenuBoxColor[0] * alpha + under * (1 - alpha),
                                    MenuBoxColor[1] * alpha + under * (1 - alpha),
                                    MenuBoxColor[2] * alpha + under * (1 - alpha));
    double text = RelativeLuminance(TextColor.r, TextColor.g, TextColor.b);
    EXPECT_GE(Contrast(fill, text), 4.5) << (backdrop == TitleImage ? "title" : "background");
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedPackLook, testing::ValuesIn(ShippedPacks()));
INSTANTIATE_TEST_SUITE_P(Shipped, PackLookTest, testing::ValuesIn(ShippedPacks()));

// What a pack looks like as loaded: its theme and its two backdrops.
struct LoadedLook {
  std::vector<int> theme;
  std::vector<int> background, title;
};

std::vector<int> Pixels(SDL_Surface* image) {
  std::vector<int> pixels;
  for (int y = 0; y < image->h; y += 2) {
    for (int x = 0; x < image->w; x += 2) {
      SDL_Color c = PixelAt(image, x, y);
      pixels.push_back(c.r << 16 | c.g << 8 | c.b);
    }
  }
  return pixels;
}

TEST(ArtTest, NoTwoShippedPacksLookAlike) {
  ScratchDir dir(ScratchDir::GameFilesAndPacks);
  ASSERT_TRUE(StartHeadless(false));
  std::vector<std::string> packs = ShippedPacks();
  std::vector<LoadedLook> looks;
  for (const std::string& pack : packs) {
    snprintf(PackName, sizeof PackName, "%s", pack.c_str());
    LoadGraphics();
    LoadedLook look;
    look.theme = {TextColor.r, TextColor.g, TextColor.b};
    for (int i = 0; i < 4; i++) look.theme.push_back(MenuBoxColor[i] << 8 | MenuBoxBorderColor[i]);
    look.background = Pixels(BackgroundImage);
    look.title = Pixels(TitleImage);
    looks.push_back(look);
  }
  ShutDownHeadless();
  for (size_t a = 0; a < looks.size(); a++) {
    for (size_t b = a + 1; b < looks.size(); b++) {
      SCOPED_TRACE(packs[a] + " and " + packs[b]);
      EXPECT_NE(looks[a].theme, looks[b].theme);
      EXPECT_NE(looks[a].background, looks[b].background);
      EXPECT_NE(looks[a].title, looks[b].title);
    }
  }
}

}  // namespace
