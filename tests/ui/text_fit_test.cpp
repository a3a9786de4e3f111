// Every fixed text of the game, measured with the shipped fonts at the place
// where its screen draws it. A line that runs off the 320x240 frame or past
// its panel or strip fails; the average width of a character of the text
// font is printed, so the room left can be judged. Texts the screens keep in
// tables are measured from those tables, as they are shown.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "screens/level_check.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

// The longest values a text can hold: pack and creator names of 20
// characters, level numbers and move counts of four digits.
const char* const Pack = "warehouse challenges";
const char* const Creator = "maker of small boxes";
const int Number = 9999;
const char* const TypedName = "wwwwwwwwwwwwwwwwwwww";
const char* const CursorUnderLastCharacter = "                   _";

enum FontKind { FontKindSmall, FontKindLarge, FontKindMenu };

// The line gap a text is drawn with and the inner edges of what holds it.
struct Area {
  const char* name;
  int lineGap;
  int right;
  int bottom;
};
const Area Panel = {"panel", PanelLineGap, PanelRight - 1, PanelBottom - 1};
const Area Strip = {"status strip", 0, ScreenWidth - 2, StatusBarBottom - 1};
// The ">>" marker must end before the menu text starts.
const Area MarkerColumn = {"marker column", PanelLineGap, MenuX - 1, PanelBottom - 1};

struct FixedText {
  const char* use;
  std::string text;
  FontKind font;
  int x;
  int y;
  Area area;
};

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::vector<FixedText> EveryFixedText() {
  const int n = Number;
  std::vector<FixedText> texts = {
      {"stage select, level 0", Format("Level Pack: %s -> %d Levels - (A) Create New Level", Pack, n),
       FontKindSmall, 2, 0, Strip},
      {"stage select, editor",
       Format("Level Pack: %s Level:%d/%d - (A) Edit Level (X) Delete Level", Pack, n, n),
       FontKindSmall, 2, 0, Strip},
      {"stage select, locked", Format("Level Pack: %s Level:%d/%d - Level is locked!", Pack, n, n),
       FontKindSmall, 2, 0, Strip},
      {"stage select, play", Format("Level Pack: %s Level:%d/%d - (A) Play Level", Pack, n, n),
       FontKindSmall, 2, 0, Strip},
      {"stage select, no levels", Format("Level Pack: %s -> This pack has no levels", Pack), FontKindSmall, 2,
       0, Strip},
      {"stage select, level not loaded", Format("Level %d/%d can not be loaded!\n\nPress (A) to continue", n, n),
       FontKindSmall, MessageTextX, PanelTextY, Panel},
      {"stage select, locked question",
       Format("This Level Hasn't been unlocked yet!\nDo you want to play the last unlocked\n"
              "level %d/%d\n\nPress (A) to Play (X) to Cancel",
              n, n),
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"stage select, delete question",
       Format("Are you sure you want to delete this level:\n%s - Level %d\n\n"
              "Press (A) to Delete (X) to Cancel",
              Pack, n),
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"game, restart question",
       "You are about to restart this level\nAre you sure you want to restart?\n\n"
       "Press (A) to Restart (X) to Cancel",
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"game, statistics",
       Format("Level Pack: %s\nLevel: %d/%d - Moves: %d\n\nPress (A) To continue playing", Pack, n,
              n, n),
       FontKindSmall, MessageTextX, PanelTextY, Panel},
      {"game, level unlocked",
       Format("Congratulations !\nYou Succesfully Solved Level %d/%d\n"
              "The next level has now been unlocked!\n\nPress (A) to continue",
              n, n),
       FontKindSmall, MessageTextX, PanelTextY, Panel},
      {"game, pack finished",
       Format("Congratulations !\nYou Succesfully Solved Level %d/%d\nlevelpack %s\n"
              "is now finished, try out another one!\n\nPress (A) to continue",
              n, n, Pack),
       FontKindSmall, MessageTextX, PanelTextY, Panel},
      {"game, solved again",
       Format("Congratulations !\nYou Succesfully Solved Level %d/%d\n\nPress (A) to continue", n, n),
       FontKindSmall, MessageTextX, PanelTextY, Panel},
      {"game, test play solved",
       "Congratulations !\nYou Succesfully Solved this level\nDo you want to return to the\n"
       "level editor ?\n(A) Leveleditor (X) Play Again",
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"title menu", Format("Play Selected LevelPack\nLevel Editor\n<%s>\nCredits\nQuit", Pack),
       FontKindLarge, MenuX, PanelTextY, Panel},
      {"menu marker, last line", "\n\n\n\n>>", FontKindLarge, PanelTextX, PanelTextY, MarkerColumn},
      {"credits, creator known",
       Format("Pushwright Tarvo was created by\n\nthe Pushwright Tarvo team\n\n"
              "Levelpack %s was created\nby %s.",
              Pack, Creator),
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"credits, creator unknown",
       Format("Pushwright Tarvo was created by\n\nthe Pushwright Tarvo team\n\n"
              "Levelpack %s was created\nby unknown person.",
              Pack),
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"level-editor menu",
       Format("Create New Levelpack\nLoad Selected LevelPack\nDelete Selected Levelpack\n<%s>\n"
              "Main Menu",
              Pack),
       FontKindLarge, MenuX, PanelTextY, Panel},
      {"level-editor menu, delete question",
       Format("do you want to delete the selected level pack:\n\"%s\"\n"
              "All Levels in Levelpack will be deleted !!!\n\nPress A to Delete, X to Cancel",
              Pack),
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"text entry, pack prompt", "Enter the Levelpack name:", FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"text entry, creator prompt", "Enter the Levelpack Creator name:", FontKindSmall, PanelTextX, PanelTextY,
       Panel},
      {"text entry, name", TypedName, FontKindMenu, 85, 110, Panel},
      {"text entry, cursor", CursorUnderLastCharacter, FontKindMenu, 85, 112, Panel},
      {"text entry, hint", Format("Use Up,Down,Left,right\n %s=Ok %s=Cancel", "A", "X"),
       FontKindSmall, 65, 135, Panel},
      // The cursor's largest column and row; the strip starts at x = 265.
      {"level editor, position", Format("X: %d - Y: %d", 19, 14), FontKindSmall, 267, 2, Strip},
      {"level editor, erase all question",
       "You are about to delete all parts\nin this level, are you sure\nyou want to do this?\n\n"
       "Press (A) to delete, (X) to cancel",
       FontKindSmall, PanelTextX, PanelTextY, Panel},
      {"level editor, save question",
       "The current level isn't saved yet!\nDo you want to save it now ?\n\n"
       "Press (A) to save, (X) to cancel saving",
       FontKindSmall, PanelTextX, PanelTextY, Panel},
  };
  for (LevelVerdict verdict : {LevelNoPlayer, LevelTooFewBoxes, LevelNoOpenSpot})
    texts.push_back({"level check refusal", RefusalText(verdict), FontKindSmall, MessageTextX, PanelTextY, Panel});
  return texts;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// The three fonts as the game opens them, from the staged game files.
class TextFit : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    fonts[FontKindSmall] = TTF_OpenFont(PUSHWRIGHT_GAMEDIR "/font.ttf", 15);
    fonts[FontKindLarge] = TTF_OpenFont(PUSHWRIGHT_GAMEDIR "/font.ttf", 20);
    fonts[FontKindMenu] = TTF_OpenFont(PUSHWRIGHT_GAMEDIR "/font1.ttf", 17);
  }
  static void TearDownTestSuite() {
    for (TTF_Font*& font : fonts) {
      if (font) TTF_CloseFont(font);
      font = nullptr;
    }
    TTF_Quit();
  }
  void SetUp() override {
    for (TTF_Font* font : fonts) ASSERT_NE(font, nullptr) << TTF_GetError();
  }

  static TTF_Font* fonts[3];
};
TTF_Font* TextFit::fonts[3] = {nullptr, nullptr, nullptr};

// Measures every line of the text where it is drawn; adds the width and
// the characters of its lines to the sums when they are given.
void ExpectFits(TTF_Font* font, const FixedText& fixed, long* width = nullptr, long* characters = nullptr) {
  const int pitch = TTF_FontLineSkip(font) + fixed.area.lineGap;
  const std::vector<std::string> lines = SplitLines(fixed.text);
  for (size_t k = 0; k < lines.size(); k++) {
    if (lines[k].empty()) continue;  // an empty line only takes its place
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, lines[k].c_str(), &w, &h), 0) << lines[k];
    const int right = fixed.x + w - 1;
    const int bottom = fixed.y + (int)k * pitch + h - 1;
    SCOPED_TRACE(std::string(fixed.use) + ": \"" + lines[k] + "\"");
    EXPECT_LT(right, ScreenWidth) << "runs off the right of the screen";
    if (lines.size() > 1) {
      EXPECT_LT(bottom, ScreenHeight) << "runs off the bottom of the screen";
    }
    EXPECT_LE(right, fixed.area.right) << "runs past the right of the " << fixed.area.name << ": line "
                                       << k + 1 << ", " << lines[k].size() << " characters, " << w << " px";
    EXPECT_LE(bottom, fixed.area.bottom) << "runs past the bottom of the " << fixed.area.name << ": line "
                                         << k + 1;
    if (width) *width += w;
    if (characters) *characters += (long)lines[k].size();
  }
}

TEST_F(TextFit, EveryLineStaysOnTheScreen) {
  long smallWidth = 0, smallCharacters = 0;
  for (const FixedText& fixed : EveryFixedText()) {
    if (fixed.font == FontKindSmall)
      ExpectFits(fonts[fixed.font], fixed, &smallWidth, &smallCharacters);
    else
      ExpectFits(fonts[fixed.font], fixed);
  }
  ASSERT_GT(smallCharacters, 0);
  printf("FontSmall averages %.2f px a character\n", (double)smallWidth / (double)smallCharacters);
}

// The measure itself: a line one character too wide for the panel fails.
TEST_F(TextFit, ALinePastItsPanelFails) {
  std::string line;
  int w = 0;
  while (PanelTextX + w - 1 <= Panel.right) {
    line += 'w';
    ASSERT_EQ(TTF_SizeText(fonts[FontKindSmall], line.c_str(), &w, nullptr), 0);
  }
  const FixedText tooWide = {"too wide", line, FontKindSmall, PanelTextX, PanelTextY, Panel};
  EXPECT_NONFATAL_FAILURE(ExpectFits(fonts[FontKindSmall], tooWide),
                          "runs past the right of the panel");
  line.pop_back();
  const FixedText fitting = {"fitting", line, FontKindSmall, PanelTextX, PanelTextY, Panel};
  ExpectFits(fonts[FontKindSmall], fitting);
}

// The text entry draws the cursor line as spaces and "_" under the name, so
// every character that can be typed must be as wide as a space.
TEST_F(TextFit, TypedNameFontIsMonospaced) {
  TTF_Font* font = fonts[FontKindMenu];
  int spaceAdvance = 0;
  ASSERT_EQ(TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr, &spaceAdvance), 0);
  EXPECT_GT(spaceAdvance, 0);
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789_";
  for (char c : typed) {
    int advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics(font, (Uint16)c, nullptr, nullptr, nullptr, nullptr, &advance), 0);
    EXPECT_EQ(advance, spaceAdvance) << "'" << c << "'";
  }
}

// The text font carries a drawn strike for each size the game opens it at, so
// both sizes draw every pixel fully on or fully off. A font scaled from
// outlines would blend partial pixels at 20 points.
TEST_F(TextFit, TextFontDrawsWholePixelsAtBothSizes) {
  std::string printable;
  for (int c = 32; c < 127; c++) printable += (char)c;
  const SDL_Color white = {255, 255, 255, 0};
  for (FontKind kind : {FontKindSmall, FontKindLarge}) {
    SDL_Surface* drawn = TTF_RenderText_Blended(fonts[kind], printable.c_str(), white);
    ASSERT_NE(drawn, nullptr) << TTF_GetError();
    ASSERT_EQ(drawn->format->BytesPerPixel, 4);
    int on = 0, partial = 0;
    for (int y = 0; y < drawn->h; y++) {
      const Uint32* row = (const Uint32*)((const Uint8*)drawn->pixels + y * drawn->pitch);
      for (int x = 0; x < drawn->w; x++) {
        const Uint32 alpha = (row[x] & drawn->format->Amask) >> drawn->format->Ashift;
        if (alpha == 255)
          on++;
        else if (alpha != 0)
          partial++;
      }
    }
    SDL_FreeSurface(drawn);
    EXPECT_GT(on, 0) << "size " << (kind == FontKindSmall ? 15 : 20);
    EXPECT_EQ(partial, 0) << "size " << (kind == FontKindSmall ? 15 : 20);
  }
}

}  // namespace
