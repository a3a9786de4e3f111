// The two shipped fonts as the game opens them: the typed-name font is a
// monospaced pixel font with every printable ASCII character, and in the
// text font a zero cannot be taken for an O.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace {

struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

class FontTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override { TTF_Quit(); }
};

std::string Printable() {
  std::string printable;
  for (int c = 32; c < 127; c++) printable += (char)c;
  return printable;
}

// The pixels of a text rendered white: '#' fully on, '.' off, '+' partial.
std::string Pixels(TTF_Font* font, const char* text) {
  SDL_Surface* drawn = TTF_RenderText_Blended(font, text, SDL_Color{255, 255, 255, 0});
  if (!drawn) return "";
  std::string pixels;
  for (int y = 0; y < drawn->h; y++) {
    const Uint32* row = (const Uint32*)((const Uint8*)drawn->pixels + y * drawn->pitch);
    for (int x = 0; x < drawn->w; x++) {
      const Uint32 alpha = (row[x] & drawn->format->Amask) >> drawn->format->Ashift;
      pixels += alpha == 255 ? '#' : alpha == 0 ? '.' : '+';
    }
    pixels += '\n';
  }
  SDL_FreeSurface(drawn);
  return pixels;
}

TEST_F(FontTest, TheTypedNameFontIsAMonospacedPixelFontOfAllPrintableAscii) {
  std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(PUSHWRIGHT_GAMEDIR "/font1.ttf", 17));
  ASSERT_NE(font, nullptr) << TTF_GetError();
  int spaceAdvance = 0;
  ASSERT_EQ(TTF_GlyphMetrics(font.get(), ' ', nullptr, nullptr, nullptr, nullptr, &spaceAdvance), 0);
  EXPECT_GT(spaceAdvance, 0);
  for (char c : Printable()) {
    SCOPED_TRACE(std::string("'") + c + "'");
    EXPECT_NE(TTF_GlyphIsProvided(font.get(), (Uint16)c), 0);
    int minX = 0, maxX = 0, advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics(font.get(), (Uint16)c, &minX, &maxX, nullptr, nullptr, &advance), 0);
    EXPECT_EQ(advance, spaceAdvance);
    EXPECT_LE(maxX, advance) << "runs into the next cell";
    if (c != ' ') {
      EXPECT_GT(maxX, minX) << "draws nothing";
    }
  }
  // Twenty characters, the longest name, fit the panel right of x = 85.
  EXPECT_LE(85 + 20 * spaceAdvance, 259);
  std::string pixels = Pixels(font.get(), Printable().c_str());
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels.find('+'), std::string::npos) << "pixels drawn partly: an outline font, not the pixel font";
}

int Differences(const std::string& a, const std::string& b) {
  int different = a.size() == b.size() ? 0 : 1000;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) different += a[i] != b[i];
  return different;
}

TEST_F(FontTest, AZeroIsToldFromAnOInEveryFont) {
  struct Case {
    const char* file;
    int size;
  };
  for (Case font : {Case{"/font.ttf", 15}, Case{"/font.ttf", 20}, Case{"/font1.ttf", 17}}) {
    SCOPED_TRACE(std::string(font.file) + " at " + std::to_string(font.size));
    std::unique_ptr<TTF_Font, FontDeleter> opened(TTF_OpenFont((PUSHWRIGHT_GAMEDIR + std::string(font.file)).c_str(), font.size));
    ASSERT_NE(opened, nullptr) << TTF_GetError();
    // A slash or a dot inside the zero: it carries more ink than the O, not
    // only another width.
    std::string zero = Pixels(opened.get(), "0"), o = Pixels(opened.get(), "O");
    EXPECT_GE(Differences(zero, o), 2);
    int zeroInk = 0, oInk = 0;
    for (char c : zero) zeroInk += c == '#';
    for (char c : o) oInk += c == '#';
    EXPECT_GT(zeroInk, oInk) << "the zero has no mark inside";
  }
}

}  // namespace
