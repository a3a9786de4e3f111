/*
 * Gives the notation reader texts held in memory and checks what it makes of them: rows in one set
 * of signs, titles, the author, measures, and the first byte that does not belong. Three tables
 * drive the parameterised tests for rows, titles and bad bytes; ReadLevels collects all levels of
 * a text, while the title test calls CNotationReader itself to get at the author. The tests at the
 * end feed oversized and random input, and the random one passes each level on to BuildLevelMap,
 * which must cope with whatever the reader lets through.
 */
#include <random>

#include "tests/tools/tool_test_support.h"

namespace {

// Rows and title are compared for the first level only; `levels` is the count for the whole text
// and has to be at least 1, since the test looks at levels[0].
struct CReadCase {
  const char* name;
  std::string text;
  size_t levels;
  std::vector<std::string> firstRows;
  std::string firstTitle;
};

class NotationReadTest : public testing::TestWithParam<CReadCase> {};

TEST_P(NotationReadTest, ReadsRowsAndTitles) {
  const CReadCase& c = GetParam();
  std::vector<CTextLevel> levels = ReadLevels(c.text);
  ASSERT_EQ(levels.size(), c.levels);
  EXPECT_EQ(levels[0].rows, c.firstRows);
  EXPECT_EQ(levels[0].title, c.firstTitle);
  EXPECT_FALSE(levels[0].hasBadCharacter);
}

// The expected rows are in the plain signs, whatever form the text uses. A count covers the one
// sign after it, so "#@3-#" becomes "#@   #". A tab fills up to the next multiple of 8: in "#@\t
// #" it stands at column 2 and gives 6 blanks, which with the space after it makes 7. In
// CommentsSplitLevels the lone '#' after "some words" is the third level.
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationReadTest,
    testing::Values(
        CReadCase{"FloorSigns", "#####\n#@-_#\n#$.*#\n#####\n", 1,
                  {"#####", "#@  #", "#$.*#", "#####"}, ""},
        CReadCase{"RunLengthAndBars", "5#|#@$.#|5#\n", 1, {"#####", "#@$.#", "#####"}, ""},
        CReadCase{"CountedFloor", "6#|#@3-#|#.$2 #|6#|\n", 1,
                  {"######", "#@   #", "#.$  #", "######"}, ""},
        CReadCase{"TitleBelow", "####\n#@.#\n#$ #\n####\nTitle: First\n\n####\n#@.#\n####\n", 2,
                  {"####", "#@.#", "#$ #", "####"}, "First"},
        CReadCase{"TitleAbove", "Title: Only\nAuthor: Someone\n###\n#@#\n###\n", 1,
                  {"###", "#@#", "###"}, "Only"},
        CReadCase{"CommentsSplitLevels", "; 1\n###\n#@#\n###\n; 2\n####\n#@ #\n####\nsome words\n#\n",
                  3, {"###", "#@#", "###"}, ""},
        CReadCase{"CarriageReturns", "###\r\n#@#\r\n###\r\n", 1, {"###", "#@#", "###"}, ""},
        CReadCase{"TrailingFloorCut", "###   \n#@#--\n###\n", 1, {"###", "#@#", "###"}, ""},
        CReadCase{"LetterForms", "#####\n#pb.#\n#PB$#\n#####\n", 1, {"#####", "#@$.#", "#+*$#", "#####"}, ""},
        CReadCase{"ByteOrderMark", "\xEF\xBB\xBF#####\n#@$.#\n#####\n", 1, {"#####", "#@$.#", "#####"}, ""},
        CReadCase{"TabsToTheNextMultipleOf8", "\t#####\n  \t#@$.#\n\t#####\t\n", 1,
                  {"        #####", "        #@$.#", "        #####"}, ""},
        CReadCase{"TabInsideARow", "##########\n#@\t #\n##########\n", 1,
                  {"##########", "#@       #", "##########"}, ""},
        CReadCase{"LoneCarriageReturns", "###\r#@#\r###\rTitle: Old\r\r###\r#@#\r###\r", 2,
                  {"###", "#@#", "###"}, "Old"},
        CReadCase{"TrailingBlanksOfAnyLength", "#####\n#@$.#" + std::string(10000, ' ') + "\t\n#####\n", 1,
                  {"#####", "#@$.#", "#####"}, ""},
        CReadCase{"CommentBlockLooksLikeRows",
                  "Comment:\n#####\n#@$.#\n#####\nComment-End:\n###\n#@#\n###\n", 1, {"###", "#@#", "###"}, ""},
        CReadCase{"OneLineCommentEndsNothing", "###\n#@#\n###\nComment: #@# art\nTitle: T\n", 1,
                  {"###", "#@#", "###"}, "T"},
        CReadCase{"TextWithALetterFormIsNoRow", "Puzzle #1 by Pat\n###\n#@#\n###\nbonus #2\n", 1,
                  {"###", "#@#", "###"}, ""}),
    [](const testing::TestParamInfo<CReadCase>& info) { return std::string(info.param.name); });

TEST(NotationReader, SecondTitleGoesToTheNextLevel) {
  std::vector<CTextLevel> levels =
      ReadLevels("Title: A\n###\n#@#\n###\n\nTitle: B\n###\n#@#\n###\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].title, "A");
  EXPECT_EQ(levels[1].title, "B");
  EXPECT_EQ(levels[1].number, 2);
  EXPECT_EQ(levels[1].firstLine, 7);
}

struct CTitleCase {
  const char* name;
  std::string text;
  std::vector<std::string> titles;  // one for each level, in order
  std::string author;
};

class NotationTitleTest : public testing::TestWithParam<CTitleCase> {};

TEST_P(NotationTitleTest, GivesEachBoardItsOwnTitle) {
  const CTitleCase& c = GetParam();
  // fmemopen takes a pointer without const, but the stream is opened for reading only, so the
  // case's text is not written to.
  FILE* file = fmemopen((void*)c.text.data(), c.text.size(), "rb");
  ASSERT_TRUE(file);
  CNotationReader reader(file);
  std::vector<std::string> titles;
  // Every level is taken before the author is asked for, because an Author line may stand below
  // its board, as in KeysAfterTheBoard. The file stays open until the reader is done with it.
  for (CTextLevel level; reader.Next(level);) titles.push_back(level.title);
  EXPECT_EQ(titles, c.titles);
  EXPECT_EQ(reader.Author(), c.author);
  fclose(file);
}

// Ends with a line break, so that a key or another board put after it starts on a line of its own.
const char* const Board = "####\n#@.#\n#$ #\n####\n";

// Where two authors are named the first one stands, so KeysAfterTheBoard expects Ann and not Bo. A
// Title inside a ';' line is not read as a title. In TitleCutOffByText the words after "Stray"
// part that title from the board below, which stays untitled, and the board above keeps "One".
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationTitleTest,
    testing::Values(
        // Each level's keys after its board, a comment block among them.
        CTitleCase{"KeysAfterTheBoard",
                   std::string(Board) + "Author: Ann\nTitle: One\nComment:\ncolor purple\nComment-End:\n" + Board +
                       "Author: Bo\nTitle: Two\n",
                   {"One", "Two"}, "Ann"},
        // Numbered comment lines above each board, no titles at all.
        CTitleCase{"NumberedComments", std::string(";  1\n\n") + Board + "\n;  2\n\n" + Board, {"", ""}, ""},
        CTitleCase{"BoardsAlone", std::string(Board) + "\n" + Board + "\n" + Board, {"", "", ""}, ""},
        // The collection's header names no level; each title follows its board.
        CTitleCase{"CollectionHeader",
                   std::string("Title: The Collection\nAuthor: Cy\n\n") + Board + "Title: One\n\n" + Board +
                       "Title: Two\n",
                   {"One", "Two"}, "Cy"},
        CTitleCase{"HeaderOfCommentLines",
                   std::string("; Ten levels by Dee\n; Title: not this\n\n") + Board + "Title: One\n",
                   {"One"}, ""},
        // A title right above its board, when the board above has one already.
        CTitleCase{"TitlesAboveTheBoards",
                   std::string("Title: One\n") + Board + "\nTitle: Two\nAuthor: Ed\n" + Board, {"One", "Two"}, "Ed"},
        CTitleCase{"TitleCutOffByText",
                   std::string(Board) + "Title: One\n\nTitle: Stray\nsome words\n" + Board, {"One", ""}, ""}),
    [](const testing::TestParamInfo<CTitleCase>& info) { return std::string(info.param.name); });

// Where Debian's cavepacker-data is installed: every one of its single-level
// files is one level, titled by its own Title: line when it has one.
TEST(NotationReader, CavepackerFilesGetTheirOwnTitles) {
  const std::filesystem::path maps = "/usr/share/games/cavepacker/maps";
  // The files come from a package that may not be there, so its absence skips the test and does
  // not fail it.
  if (!std::filesystem::is_directory(maps)) GTEST_SKIP() << "cavepacker-data is not installed";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(maps)) {
    if (entry.path().extension() != ".sok") continue;
    std::string text = ReadBytes(entry.path().string()), title;
    // The pattern is 8 characters long with its line break, so the title begins at at + 8. The
    // search for its end starts at at + 1 to get past the break just matched: with breaks at 10
    // and 22 the title is the 4 characters from 18. A file without such a line is expected to have
    // an empty title.
    size_t at = text.find("\nTitle: ");
    if (at != std::string::npos) title = text.substr(at + 8, text.find('\n', at + 1) - at - 8);
    std::vector<CTextLevel> levels = ReadLevels(text);
    ASSERT_EQ(levels.size(), 1u) << entry.path();
    EXPECT_EQ(levels[0].title, title) << entry.path();
    files++;
  }
  // Without this a folder with no .sok file in it would pass.
  EXPECT_GT(files, 0);
}

// Three blank columns stand left of every row, so leftColumn is 3, counted from 0, and the width
// runs from there to the end of the longest row: 9 characters less 3 is 6.
TEST(NotationReader, MeasuresTheFootprintNotTheIndent) {
  std::vector<CTextLevel> levels = ReadLevels("   ####\n   #@ ###\n   ######\n");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].leftColumn, 3);
  EXPECT_EQ(levels[0].width, 6);
  EXPECT_EQ(levels[0].height, 3);
}

struct CBadCase {
  const char* name;
  std::string text;
  unsigned char character;
  int line;
  long long column;
};

class NotationBadCharacterTest : public testing::TestWithParam<CBadCase> {};

TEST_P(NotationBadCharacterTest, NamesTheFirstStrangeByte) {
  const CBadCase& c = GetParam();
  std::vector<CTextLevel> levels = ReadLevels(c.text);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_TRUE(levels[0].hasBadCharacter);
  EXPECT_EQ(levels[0].badCharacter, c.character);
  EXPECT_EQ(levels[0].badLine, c.line);
  EXPECT_EQ(levels[0].badColumn, c.column);
}

// The text with the zero byte is given its length, as a string made from the bare literal would
// end at that byte. A count needs a sign after it in the same row; in "#@#3" there is none, so the
// digit itself is the bad character.
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationBadCharacterTest,
    testing::Values(CBadCase{"Letter", "####\n#@x#\n####\n", 'x', 2, 3},
                    CBadCase{"ControlCharacter", "####\n#\v@#\n####\n", '\v', 2, 2},
                    CBadCase{"NulByte", std::string("###\n#@\0#\n###\n", 12), 0, 2, 3},
                    CBadCase{"CountWithNothingAfter", "###\n#@#3\n###\n", '3', 2, 4}),
    [](const testing::TestParamInfo<CBadCase>& info) { return std::string(info.param.name); });

// The first line is 100000 walls and the last a count too large for 32 bits. The reader only has
// to know that the level is wider than the grid and that rows were cut; what it keeps of a row
// stays within TextLevelKeptColumns, so memory does not grow with the count.
TEST(NotationReader, LongLinesAndHugeCountsAreMeasuredNotKept) {
  std::string text = std::string(100000, '#') + "\n#@#\n999999999999#\n";
  std::vector<CTextLevel> levels = ReadLevels(text);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_GT(levels[0].width, 20);
  EXPECT_TRUE(levels[0].rowCut);
  for (const std::string& row : levels[0].rows) EXPECT_LE(row.size(), (size_t)TextLevelKeptColumns);
}

// The height goes on counting after the reader has stopped keeping rows, so height and rows.size()
// differ for such a level, and code that walks the rows must not use the height as its bound.
TEST(NotationReader, ManyRowsAreCountedButNotAllKept) {
  std::string text;
  for (int i = 0; i < 1000; i++) text += "#@#\n";
  std::vector<CTextLevel> levels = ReadLevels(text);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].height, 1000);
  EXPECT_TRUE(levels[0].tooBigToKeep);
  EXPECT_EQ(levels[0].rows.size(), (size_t)TextLevelKeptRows);
}

// Any bytes at all: every level read has sane measures and can be built or refused.
TEST(NotationReader, RandomBytesNeverBreakTheReader) {
  // The seed is fixed, so each run tries the same texts and a failure can be repeated.
  std::mt19937 random(12345);
  // Mostly signs the notation uses, which gets more texts as far as being levels than plain random
  // bytes would. The line break stands there three times to keep the rows short.
  const char alphabet[] = "#@+$*. -_|0123456789\n\n\nxT:;\r\t";
  // One map serves all rounds, so a refusal must also clear out the parts of a level built before
  // it.
  CLevelMap map;
  for (int round = 0; round < 200; round++) {
    std::string text;
    int length = (int)(random() % 2000);
    // Odd rounds draw from all 256 byte values, even ones from the alphabet without its closing
    // zero.
    for (int i = 0; i < length; i++)
      text.push_back(round % 2 ? (char)(random() % 256) : alphabet[random() % (sizeof alphabet - 1)]);
    for (const CTextLevel& level : ReadLevels(text)) {
      EXPECT_GE(level.width, 1);
      EXPECT_GE(level.height, 1);
      EXPECT_LE(level.rows.size(), (size_t)TextLevelKeptRows);
      // A new string for each level, so that whether it is empty tells the outcome of this build
      // alone.
      std::string reason;
      if (BuildLevelMap(level, map, reason)) {
        EXPECT_TRUE(reason.empty());
        EXPECT_GT(map.count, 0);
      } else {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(map.count, 0);
      }
    }
  }
}

}  // namespace
