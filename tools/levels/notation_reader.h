// Reads levels in the standard text notation, one at a time, from a file of
// any size and any bytes.
#ifndef PUSHWRIGHT_TOOLS_LEVELS_NOTATION_READER_H
#define PUSHWRIGHT_TOOLS_LEVELS_NOTATION_READER_H

#include <cstdio>
#include <string>

#include "tools/levels/text_level.h"

class CNotationReader {
 public:
  explicit CNotationReader(FILE* file);
  // The next level of the file; false at the end. A "Title:" line names the
  // board above it while that board has no title; otherwise it names the
  // board right below it, unless a blank or a text line comes between. So a
  // collection's header, set apart by a blank line, names no level.
  bool Next(CTextLevel& level);
  // False when the file could not be read to its end.
  bool ReadWhole() const;
  // The first "Author:" of the file read so far, or empty.
  const std::string& Author() const { return author; }

 private:
  bool ReadLine();
  void AddByte(int c);
  void StartLevel();
  void AddLine();

  FILE* file;
  std::string line;  // the current line, cut at a bounded length
  long long lineLength;  // the whole line's length, tabs expanded
  bool lineCut;      // something other than blanks lies past the part kept
  int lineNumber;
  bool inRows;       // the previous line was a row of the current level
  bool inComment;    // between "Comment:" and "Comment-End:"
  bool haveLevel;
  CTextLevel current;
  std::string pendingTitle;  // for the board below, until a blank or text line
  std::string author;
  int levelCount;
};

#endif
