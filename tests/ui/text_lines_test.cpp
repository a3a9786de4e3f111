// Splitting a text into lines and placing them: each case is compared, pixel
// for pixel, with its expected lines rendered one by one and placed by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "tests/ui/ui_support.h"
#include "ui/text.h"

using namespace uitest;

namespace {

const SDL_Color White = {255, 255, 255, 0};

struct Line {
  int row;
  std::string text;
};

// Every row drawn by the game, placed at (x, y + row * (line skip + gap)).
void DrawExpected(SDL_Surface* target, TTF_Font* font, const std::vector<Line>& lines, int x, int y,
                  int gap) {
  const int pitch = TTF_FontLineSkip(font) + gap;
  for (const Line& line : lines) {
    SDL_Surface* rendered = TTF_RenderText_Blended(font, line.text.c_str(), White);
    ASSERT_NE(rendered, nullptr) << line.text;
    SDL_Rect dst = {(Sint16)x, (Sint16)(y + line.row * pitch), 0, 0};
    SDL_BlitSurface(rendered, nullptr, target, &dst);
    SDL_FreeSurface(rendered);
  }
}

// Characters that never repeat within 26, so a dropped or doubled one shows.
std::string Letters(int from, int count) {
  std::string text;
  for (int i = from; i < from + count; i++) text += (char)('a' + i % 26);
  return text;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; i++) text += "row " + std::to_string(i) + (i + 1 < count ? "\n" : "");
  return text;
}

std::vector<Line> NumberedRows(int count) {
  std::vector<Line> rows;
  for (int i = 0; i < count; i++) rows.push_back({i, "row " + std::to_string(i)});
  return rows;
}

// A long run without newlines: 255 characters to a row, every 256th dropped.
std::vector<Line> RowsOfRun(int rows) {
  std::vector<Line> lines;
  for (int k = 0; k < rows; k++) lines.push_back({k, Letters(256 * k, 255)});
  return lines;
}

struct LinesCase {
  const char* name;
  std::string text;
  int length;  // -1: the whole text
  bool large;  // FontLarge instead of FontSmall
  int gap;
  std::vector<Line> drawn;
};

std::vector<LinesCase> Cases() {
  return {
      {"empty text", "", -1, false, 2, {}},
      {"only newlines", "\n\n\n", -1, false, 2, {}},
      {"marker on the third line", "\n\n>>", -1, true, 2, {{2, ">>"}}},
      {"trailing newline", "Main Menu\n", -1, true, 2, {{0, "Main Menu"}}},
      {"empty lines keep their place",
       "one\n\nthree\n\n\nsix",
       -1,
       false,
       2,
       {{0, "one"}, {2, "three"}, {5, "six"}}},
      {"status text without gap", "Level 12\nmoves", -1, false, 0, {{0, "Level 12"}, {1, "moves"}}},
      {"length cuts the text", "abc\ndefgh", 5, false, 2, {{0, "abc"}, {1, "d"}}},
      {"300 characters: 255, one dropped, 44",
       Letters(0, 300),
       -1,
       false,
       2,
       {{0, Letters(0, 255)}, {1, Letters(256, 44)}}},
      {"255 characters then a newline",
       Letters(0, 255) + "\nxy",
       -1,
       false,
       2,
       {{0, Letters(0, 255)}, {1, "xy"}}},
      {"256 characters then a newline",
       Letters(0, 256) + "\nxy",
       -1,
       false,
       2,
       {{0, Letters(0, 255)}, {2, "xy"}}},
      {"120 lines draw 100", NumberedLines(120), -1, false, 2, NumberedRows(100)},
      {"100 lines and an empty last line", NumberedLines(100) + "\n", -1, false, 2,
       NumberedRows(100)},
      {"40000 characters in one run", Letters(0, 40000), -1, false, 2, RowsOfRun(100)},
  };
}

class TextLines : public HeadlessUi {};

TEST_F(TextLines, SplitsAndPlacesEveryLine) {
  const int x = 5, y = 7;
  for (const LinesCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TTF_Font* font = c.large ? FontLarge : FontSmall;
    const int pitch = TTF_FontLineSkip(font) + c.gap;
    int width = 200, lastRow = 0;
    for (const Line& line : c.drawn) {
      int w = 0, h = 0;
      TTF_SizeText(font, line.text.c_str(), &w, &h);
      width = std::max(width, x + w + 40);
      lastRow = std::max(lastRow, line.row);
    }
    // Room below the last expected row, so that any extra row shows.
    const int height = y + (lastRow + 30) * pitch;
    Surface actual = MakeSurface(width, height);
    Surface expected = MakeSurface(width, height);
    int length = c.length < 0 ? (int)c.text.size() : c.length;
    DrawTextLines(actual.get(), font, c.text.c_str(), length, x, y, c.gap, White);
    DrawExpected(expected.get(), font, c.drawn, x, y, c.gap);
    EXPECT_EQ(FirstDifference(actual.get(), expected.get()), "");
  }
}

// The marker menus rely on: ">>" after two newlines sits wholly on the third line.
TEST_F(TextLines, MarkerAfterTwoNewlinesLandsOnTheThirdLine) {
  Surface target = MakeSurface(320, 240);
  DrawTextLines(target.get(), FontLarge, "\n\n>>", 4, 65, 85, 2, White);
  const int pitch = TTF_FontLineSkip(FontLarge) + 2;
  int top = 240, bottom = -1, left = 320;
  for (int py = 0; py < 240; py++)
    for (int px = 0; px < 320; px++)
      if (!harness::SameColor(harness::PixelAt(target.get(), px, py), Rgb(0, 0, 0), 0)) {
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        left = std::min(left, px);
      }
  ASSERT_GE(bottom, 0) << "nothing drawn";
  EXPECT_GE(top, 85 + 2 * pitch);
  EXPECT_LT(bottom, 85 + 3 * pitch);
  EXPECT_GE(left, 65);
}

// A line that renders to nothing keeps its place: the text draws as if the
// line were empty. At a tiny size some characters have no width at all.
TEST_F(TextLines, LineThatRendersToNothingKeepsItsPlace) {
  TTF_Font* tiny = nullptr;
  char blank = 0;
  for (int size = 1; size <= 15 && !blank; size++) {
    if (tiny) TTF_CloseFont(tiny);
    tiny = TTF_OpenFont("./font.ttf", size);
    ASSERT_NE(tiny, nullptr);
    SDL_Surface* visible = TTF_RenderText_Blended(tiny, "W", White);
    if (!visible) continue;
    SDL_FreeSurface(visible);
    for (int c = 1; c < 256 && !blank; c++) {
      const char line[2] = {(char)c, '\0'};
      if (c == '\n') continue;
      SDL_Surface* rendered = TTF_RenderText_Blended(tiny, line, White);
      if (rendered)
        SDL_FreeSurface(rendered);
      else
        blank = (char)c;
    }
  }
  ASSERT_NE(blank, 0) << "the font renders every character at every size from 1 to 15 points";
  const std::string withBlank = std::string("W\n") + blank + "\nW";
  Surface actual = MakeSurface(40, 40), asEmpty = MakeSurface(40, 40),
          closedUp = MakeSurface(40, 40);
  DrawTextLines(actual.get(), tiny, withBlank.c_str(), (int)withBlank.size(), 2, 2, 3, White);
  DrawTextLines(asEmpty.get(), tiny, "W\n\nW", 4, 2, 2, 3, White);
  DrawTextLines(closedUp.get(), tiny, "W\nW", 3, 2, 2, 3, White);
  EXPECT_EQ(FirstDifference(actual.get(), asEmpty.get()), "");
  EXPECT_NE(FirstDifference(asEmpty.get(), closedUp.get()), "") << "the third line does not show";
  TTF_CloseFont(tiny);
}

// DrawFrameText is DrawTextLines of the whole text onto the frame in the text
// colour; a text of any size is read only as far as it can be drawn.
TEST_F(TextLines, FrameTextDrawsTheWholeTextInTheThemeColour) {
  SetTestTheme();
  const std::vector<std::string> texts = {"ab\ncd", std::string(1000000, 'x'),
                                          std::string(1000000, '\n') + "lost"};
  for (const std::string& text : texts) {
    SDL_FillRect(FrameSurface, nullptr, 0);
    DrawFrameText(FontSmall, text.c_str(), 10, 20, 2);
    Surface drawn = CopySurface(FrameSurface);
    SDL_FillRect(FrameSurface, nullptr, 0);
    DrawTextLines(FrameSurface, FontSmall, text.c_str(), (int)text.size(), 10, 20, 2, TextColor);
    EXPECT_EQ(FirstDifference(drawn.get(), FrameSurface), "") << text.substr(0, 8);
  }
  SDL_FillRect(FrameSurface, nullptr, 0);
  DrawFrameText(FontSmall, nullptr, 10, 20, 2);
  EXPECT_TRUE(harness::SameColor(harness::PixelAt(FrameSurface, 12, 25), Rgb(0, 0, 0), 0));
}

}  // namespace
