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
  // The next level of the file; false at the end. A "Title:" line belongs to
  // the level above it unless that level has one already.
  bool Next(CTextLevel& level);
  // False when the file could not be read to its end.
  bool ReadWhole() const;

 private:
  bool ReadLine();
  void StartLevel();
  void AddLine();

  FILE* file;
  std::string line;  // the current line, cut at a bounded length
  bool lineCut;
  int lineNumber;
  bool inRows;       // the previous line was a row of the current level
  bool haveLevel;
  CTextLevel current;
  std::string pendingTitle;
  int levelCount;
};

#endif
