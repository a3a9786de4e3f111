// Pack images with their fall-back to ./graphics, and the colour theme.
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "app/graphics.h"
#include "app/theme.h"
#include "tests/harness/harness.h"

using namespace harness;

namespace {

const char* const ImageNames[] = {"floor.png",  "wall.png",       "box.png",        "spot.png",
                                  "player.png", "empty.png", "background.png", "titlescreen.png"};

// Gives each test a 16 bit display and a chosen pack, Test_Pack, whose folder is still empty. A
// test writes the files it needs, calls LoadGraphics, and looks at the global images and colours
// it leaves.
class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    // Set before SDL_Init, which picks the video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // The display must exist before LoadGraphics runs, as the images are converted to its pixel
    // format.
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
    dir.MakeDir("graphics");
    dir.MakeDir("levelpacks");
    dir.MakeDir("levelpacks/Test_Pack");
    snprintf(PackName, sizeof PackName, "Test_Pack");
  }
  void TearDown() override {
    // The images are released while SDL is still running; SDL_Quit comes after.
    FreeGraphics();
    SDL_Quit();
  }

  // A plain image of one colour, with a magenta corner pixel.
  void MakeImage(const std::string& path, SDL_Color color, int width = 16) {
    // 24 bits per pixel with no alpha mask, so the transparency of a piece can come only from the
    // magenta colour key and not from the file.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 16, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    // The key colour sits at (0, 0) alone. Tests look at an inner pixel such as (5, 5) for the
    // image's colour, and at the corner for transparency.
    SDL_Rect corner = {0, 0, 1, 1};
    SDL_FillRect(surface, &corner, SDL_MapRGB(surface->format, 255, 0, 255));
    ASSERT_TRUE(SavePng(surface, dir.Path() + "/" + path));
    SDL_FreeSurface(surface);
  }

  // All defaults share one colour, so a pixel of any other colour shows that the image came from
  // the pack.
  void MakeDefaults() {
    for (const char* name : ImageNames) MakeImage(std::string("graphics/") + name, {10, 20, 30, 0});
  }

  ScratchDir dir{ScratchDir::Empty};
};

TEST_F(GraphicsTest, APackImageReplacesOnlyItsOwnDefault) {
  MakeDefaults();
  MakeImage("levelpacks/Test_Pack/wall.png", {200, 100, 50, 0});
  LoadGraphics();
  SDL_Surface* const images[] = {FloorImage, WallImage,  BoxImage,        SpotImage,
                                 PlayerImage, EmptyImage, BackgroundImage, TitleImage};
  for (SDL_Surface* image : images) ASSERT_NE(image, nullptr);
  // On a 16 bit display the low bits of a colour are lost: a blue of 30 is stored in five bits as
  // 3, which reads back as about 24. So these checks leave out the last argument, while the checks
  // for black pass 0, since black survives unchanged.
  EXPECT_TRUE(SameColor(PixelAt(WallImage, 5, 5), {200, 100, 50, 0}));
  EXPECT_TRUE(SameColor(PixelAt(FloorImage, 5, 5), {10, 20, 30, 0}));
  EXPECT_TRUE(SameColor(PixelAt(TitleImage, 5, 5), {10, 20, 30, 0}));
  // Pieces carry the magenta colour key, backdrops do not.
  EXPECT_TRUE(WallImage->flags & SDL_SRCCOLORKEY);
  EXPECT_TRUE(EmptyImage->flags & SDL_SRCCOLORKEY);
  EXPECT_FALSE(BackgroundImage->flags & SDL_SRCCOLORKEY);
  EXPECT_FALSE(TitleImage->flags & SDL_SRCCOLORKEY);
  // Converted to the display's format for a plain copy.
  EXPECT_EQ(WallImage->format->BitsPerPixel, SDL_GetVideoSurface()->format->BitsPerPixel);
}

TEST_F(GraphicsTest, WithoutAnyPackAllDefaultsAreUsed) {
  MakeDefaults();
  PackName[0] = '\0';
  LoadGraphics();
  EXPECT_NE(WallImage, nullptr);
  EXPECT_TRUE(SameColor(PixelAt(WallImage, 5, 5), {10, 20, 30, 0}));
  // There is no theme file here either, so the colours are the built-in ones as well.
  EXPECT_EQ(TextColor.r, 127);
  EXPECT_EQ(MenuBoxBorderColor[3], 255);
}

TEST_F(GraphicsTest, AnImageFoundNowhereStaysNullAndDrawsNothing) {
  LoadGraphics();
  EXPECT_EQ(WallImage, nullptr);
  EXPECT_EQ(TitleImage, nullptr);
  // A new surface starts out black, so a black pixel after DrawAll means that nothing was drawn
  // there.
  SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x7E0, 0x1F, 0);
  CLevelMap map;
  // Cells are 16 pixels wide and high: cell (1, 1) covers pixels 16 to 31 both ways, so (20, 20)
  // below lies inside the wall.
  map.Add(CreatePart(PartWall, 1, 1));
  map.DrawAll(target);
  EXPECT_TRUE(SameColor(PixelAt(target, 20, 20), {0, 0, 0, 0}, 0));
  SDL_FreeSurface(target);
}

TEST_F(GraphicsTest, APackImageThatCannotBeDecodedGivesWayToTheDefault) {
  MakeDefaults();
  // Three ways for a pack image to exist and still be unusable: a PNG signature with no picture
  // after it, an empty file, and a folder with the image's name. Each must lead to the default,
  // just as an absent file does.
  dir.WriteFile("levelpacks/Test_Pack/wall.png", "\x89PNG\r\n\x1a\n but no image follows");
  dir.WriteFile("levelpacks/Test_Pack/floor.png", "");
  dir.MakeDir("levelpacks/Test_Pack/background.png");
  LoadGraphics();
  for (SDL_Surface* image : {WallImage, FloorImage, BackgroundImage}) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SameColor(PixelAt(image, 5, 5), {10, 20, 30, 0}));
  }
  EXPECT_TRUE(WallImage->flags & SDL_SRCCOLORKEY);
}

TEST_F(GraphicsTest, PartsDrawTheSheetLoadedLastAfterAPackSwitch) {
  MakeDefaults();
  LoadGraphics();
  CLevelMap map;
  // The part is created before the second load on purpose. If it kept the surface it was created
  // with, DrawAll would read freed memory; it has to use the sheet that is loaded when it draws.
  map.Add(CreatePart(PartWall, 2, 2));
  MakeImage("levelpacks/Test_Pack/wall.png", {0, 200, 0, 0});
  LoadGraphics();  // the sheet the wall was made with is freed here
  SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x7E0, 0x1F, 0);
  map.DrawAll(target);
  // Cell (2, 2) begins at pixel (32, 32), so (40, 40) is in the middle of the wall and (32, 32) is
  // its magenta corner.
  EXPECT_TRUE(SameColor(PixelAt(target, 40, 40), {0, 200, 0, 0}));
  EXPECT_TRUE(SameColor(PixelAt(target, 32, 32), {0, 0, 0, 0}, 0));  // magenta is not drawn
  SDL_FreeSurface(target);
}

// The content of a colors.txt and the colours expected after loading it: text3 for the text, which
// has no alpha, then the menu box and its border with alpha.
struct ThemeCase {
  const char* name;
  std::string text;
  Uint8 text3[3];
  Uint8 box[4];
  Uint8 border[4];
};

// A value that is not read keeps its default, and a section that breaks off does not undo the
// values before it. With B missing from [TextColor], the text colour becomes 1, 2, 33: two values
// from the file and the default blue. The next section is still found and read.
TEST_F(GraphicsTest, ThemeFilesAreScannedSectionBySection) {
  // Values keep their low 8 bits: 300 - 256 = 44, -1 becomes 255 and 256 becomes 0.
  const ThemeCase cases[] = {
      {"default text", DefaultThemeText, {127, 82, 33}, {187, 164, 134, 255}, {153, 123, 87, 255}},
      {"own values", "[TextColor]\nR=1\nG=2\nB=3\n[MenuBoxColor]\nR=4\nG=5\nB=6\nA=128\n"
                     "[MenuBoxBorderColor]\nR=7\nG=8\nB=9\nA=10\n",
       {1, 2, 3}, {4, 5, 6, 128}, {7, 8, 9, 10}},
      {"blank lines and spaces before values",
       "[TextColor]\n\n\nR= 1\n\nG=  2\nB=\t3\n\n[MenuBoxColor]\nR=4\nG=5\nB=6\nA=7\n"
       "\n[MenuBoxBorderColor]\n R=8\nG=9\nB=10\nA=11",
       {1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}},
      {"values truncated to 8 bits", "[TextColor]\nR=300\nG=-1\nB=256\n", {44, 255, 0},
       {187, 164, 134, 255}, {153, 123, 87, 255}},
      {"blank line before the first section", "\n[TextColor]\nR=1\nG=2\nB=3\n", {127, 82, 33},
       {187, 164, 134, 255}, {153, 123, 87, 255}},
      {"space before an equal sign stops the scan", "[TextColor]\nR=1\nG =2\nB=3\n", {1, 82, 33},
       {187, 164, 134, 255}, {153, 123, 87, 255}},
      {"empty file", "", {127, 82, 33}, {187, 164, 134, 255}, {153, 123, 87, 255}},
      {"truncated in the second section", "[TextColor]\nR=1\nG=2\nB=3\n[MenuBoxColor]\nR=9\nG=",
       {1, 2, 3}, {9, 164, 134, 255}, {153, 123, 87, 255}},
      {"a failed section does not stop the later ones",
       "[TextColor]\nR=1\nG=2\n[MenuBoxColor]\nR=4\nG=5\nB=6\nA=7\n[MenuBoxBorderColor]\nR=8\nG=9\nB=10\nA=11\n",
       {1, 2, 33}, {4, 5, 6, 7}, {8, 9, 10, 11}},
      {"only the middle section is broken",
       "[TextColor]\nR=1\nG=2\nB=3\n[MenuBoxColor]\nR=4\nG=5\nB=6\n[MenuBoxBorderColor]\nR=8\nG=9\nB=10\nA=11\n",
       {1, 2, 3}, {4, 5, 6, 255}, {8, 9, 10, 11}},
  };
  // The globals are not reset between rows, so each load must start again from the defaults.
  // Otherwise the row after the truncated values would still show their green of 255 where it
  // expects 82.
  for (const ThemeCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("levelpacks/Test_Pack/colors.txt", c.text);
    LoadGraphics();
    EXPECT_EQ(TextColor.r, c.text3[0]);
    EXPECT_EQ(TextColor.g, c.text3[1]);
    EXPECT_EQ(TextColor.b, c.text3[2]);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(MenuBoxColor[i], c.box[i]) << i;
      EXPECT_EQ(MenuBoxBorderColor[i], c.border[i]) << i;
    }
  }
}

TEST_F(GraphicsTest, MissingThemeGivesDefaultsAfterAnotherPacksTheme) {
  dir.WriteFile("levelpacks/Test_Pack/colors.txt", "[TextColor]\nR=1\nG=2\nB=3\n");
  LoadGraphics();
  ASSERT_EQ(TextColor.r, 1);
  // No folder of this name exists, so there is no theme to read and the values of Test_Pack must
  // not remain.
  snprintf(PackName, sizeof PackName, "Other");
  LoadGraphics();
  EXPECT_EQ(TextColor.r, 127);
  EXPECT_EQ(TextColor.g, 82);
}

TEST_F(GraphicsTest, RandomThemeBytesNeverCrash) {
  // A fixed seed, so that a failing round comes again on the next run with the same C library.
  srand(7);
  for (int round = 0; round < 200; round++) {
    std::string bytes;
    int length = rand() % 300;
    // Even rounds draw from the characters of the theme format, which gets further into the reader
    // than pure noise; odd rounds use any byte, zero included. The length runs from 0 to 299.
    const std::string alphabet = "[]TextColorMenuBxBdRGBA=0123456789-+ \n\t";
    for (int i = 0; i < length; i++)
      bytes += round % 2 ? (char)(rand() % 256) : alphabet[rand() % alphabet.size()];
    dir.WriteFile("levelpacks/Test_Pack/colors.txt", bytes);
    LoadGraphics();
    EXPECT_EQ(TextColor.unused, 0);  // the text colour's fourth byte is never written
  }
  // The reader leaves nothing behind: the default text reads back as the defaults.
  dir.WriteFile("levelpacks/Test_Pack/colors.txt", DefaultThemeText);
  LoadGraphics();
  EXPECT_EQ(TextColor.r, 127);
  EXPECT_EQ(MenuBoxColor[3], 255);
}

}  // namespace
