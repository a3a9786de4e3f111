// One level as read from the standard text notation, before it becomes parts.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_TEXT_LEVEL_H
#define PUSHWRIGHT_TOOLS_LEVELS_TEXT_LEVEL_H

#include <string>
#include <vector>

// Rows longer or more numerous than this are only measured, not kept: such a
// level is far too big for the grid and is refused by its size anyway.
const int TextLevelKeptColumns = 4096;
const int TextLevelKeptRows = 64;

struct CTextLevel {
  int number = 0;     // 1 for the first level of its file
  int firstLine = 0;  // line of the file where its rows begin
  std::string title;
  // Rows with '-' and '_' already turned into ' ' and run-length counts
  // expanded; trailing floor is cut.
  std::vector<std::string> rows;
  long long width = 0;  // columns from the leftmost to the rightmost non-floor cell
  long long height = 0;
  long long leftColumn = 0;  // column of the leftmost non-floor cell in rows
  bool tooBigToKeep = false;
  bool rowCut = false;  // a row was longer than a line is read: width is a lower bound
  // The first byte outside the notation, if any.
  bool hasBadCharacter = false;
  unsigned char badCharacter = 0;
  int badLine = 0;
  long long badColumn = 0;
};

// "level 7 \"Title\" (line 80)", for messages about the level.
std::string DescribeTextLevel(const CTextLevel& level);

#endif
