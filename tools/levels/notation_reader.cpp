#include "tools/levels/notation_reader.h"

#include <cctype>
#include <cstring>

namespace {

// Longer lines are read on to their end but only this much is looked at.
const size_t MaxLineLength = 4096;
const size_t MaxTitleLength = 200;
// A larger count cannot fit the grid; capping it keeps the arithmetic small.
const long long MaxRunLength = 1000000;

const int TabStop = 8;

bool IsFloor(char c) { return c == ' ' || c == '-' || c == '_'; }
bool IsPiece(char c) {
  return c == '#' || c == '@' || c == '+' || c == '$' || c == '*' || c == '.';
}
// The letter forms some collections use: p and P the keeper, b and B a box,
// the capitals on a goal.
bool IsLetterPiece(char c) { return c == 'p' || c == 'P' || c == 'b' || c == 'B'; }
char PieceOf(char c) {
  switch (c) {
    case 'p': return '@';
    case 'P': return '+';
    case 'b': return '$';
    case 'B': return '*';
  }
  return c;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNotation(char c) { return IsFloor(c) || IsPiece(c) || IsLetterPiece(c) || IsDigit(c) || c == '|'; }
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A row of a level has a wall somewhere and begins, after floor and counts,
// with a piece; text lines between levels seldom do both. A line that begins
// with a letter form must be all notation: "Puzzle #3" is text.
bool IsRowLine(const std::string& line) {
  if (line.find('#') == std::string::npos) return false;
  for (char c : line) {
    if (IsFloor(c) || IsDigit(c)) continue;
    if (IsLetterPiece(c)) {
      for (char other : line)
        if (!IsNotation(other)) return false;
      return true;
    }
    return IsPiece(c) || c == '|';
  }
  return false;
}

// "Key: value" lines, such as "Author:" or "Date Created:", between boards.
bool IsKeyLine(const std::string& line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos || !isalpha((unsigned char)line[start])) return false;
  for (size_t i = start; i < line.size(); i++) {
    unsigned char c = (unsigned char)line[i];
    if (c == ':') return true;
    if (!isalnum(c) && c != ' ' && c != '-' && c != '_') return false;
  }
  return false;
}

// The value of a "Key: value" line with that key, in any case.
bool ValueOf(const std::string& line, const char* key, std::string& value) {
  size_t start = line.find_first_not_of(' ');
  size_t keyLength = strlen(key);
  if (start == std::string::npos || line.size() - start < keyLength + 1 || line[start + keyLength] != ':')
    return false;
  for (size_t i = 0; i < keyLength; i++)
    if (tolower((unsigned char)line[start + i]) != key[i]) return false;
  size_t from = line.find_first_not_of(' ', start + keyLength + 1);
  value = from == std::string::npos ? std::string() : line.substr(from, MaxTitleLength);
  return true;
}

}  // namespace

CNotationReader::CNotationReader(FILE* file)
    : file(file), lineLength(0), lineCut(false), lineNumber(0), inRows(false), inComment(false),
      haveLevel(false), levelCount(0) {}

bool CNotationReader::ReadWhole() const { return !ferror(file); }

// Tabs reach the next multiple of 8; past the part kept, only whether
// anything but blanks follows matters.
void CNotationReader::AddByte(int c) {
  long long width = c == '\t' ? TabStop - lineLength % TabStop : 1;
  for (long long i = 0; i < width; i++, lineLength++) {
    if (line.size() < MaxLineLength)
      line.push_back(c == '\t' ? ' ' : (char)c);
    else if (!IsBlank(c))
      lineCut = true;
  }
}

// A line ends at LF, CR LF or a lone CR.
bool CNotationReader::ReadLine() {
  line.clear();
  lineLength = 0;
  lineCut = false;
  int c = getc(file);
  if (c == EOF) return false;
  lineNumber++;
  if (lineNumber == 1 && c == 0xEF) {
    // A UTF-8 byte-order mark is no part of the first line; other bytes are.
    int second = getc(file);
    if (second != 0xBB) {
      AddByte(c);
      c = second;
    } else {
      int third = getc(file);
      if (third != 0xBF) {
        AddByte(c);
        AddByte(second);
      }
      c = third == 0xBF ? getc(file) : third;
    }
  }
  while (c != EOF && c != '\n' && c != '\r') {
    AddByte(c);
    c = getc(file);
  }
  if (c == '\r') {
    int next = getc(file);
    if (next != '\n' && next != EOF) ungetc(next, file);
  }
  while (!line.empty() && isspace((unsigned char)line.back())) line.pop_back();
  return true;
}

bool CNotationReader::Next(CTextLevel& level) {
  while (ReadLine()) {
    // A comment block is text, however much its lines look like rows.
    if (inComment) {
      std::string ignored;
      if (ValueOf(line, "comment-end", ignored)) inComment = false;
      continue;
    }
    if (IsRowLine(line)) {
      if (!inRows && haveLevel) {
        // This line begins the next level; the finished one goes out first.
        level = std::move(current);
        StartLevel();
        AddLine();
        inRows = true;
        return true;
      }
      if (!inRows) StartLevel();
      AddLine();
      inRows = true;
      continue;
    }
    inRows = false;
    std::string value;
    if (ValueOf(line, "comment", value)) {
      inComment = value.empty();  // "Comment: words" is a comment of one line
    } else if (ValueOf(line, "title", value)) {
      if (value.empty()) continue;
      if (haveLevel && current.title.empty())
        current.title = value;
      else
        pendingTitle = value;
    } else if (ValueOf(line, "author", value)) {
      if (author.empty()) author = value;
    } else if (!IsKeyLine(line)) {
      pendingTitle.clear();  // a blank or a text line: the title named no board
    }
  }
  inRows = false;
  if (!haveLevel) return false;
  level = std::move(current);
  haveLevel = false;
  return true;
}

void CNotationReader::StartLevel() {
  current = CTextLevel();
  current.number = ++levelCount;
  current.firstLine = lineNumber;
  current.title.swap(pendingTitle);
  pendingTitle.clear();
  haveLevel = true;
}

// Splits the line into rows at '|' and expands counts such as "3#".
void CNotationReader::AddLine() {
  size_t position = 0;
  while (position <= line.size()) {
    size_t end = line.find('|', position);
    if (end == std::string::npos) end = line.size();
    bool lastPiece = end == line.size();
    if (lastPiece && end == position && position > 0) break;  // a '|' closing the line

    std::string row;
    long long column = 0, first = -1, last = -1, count = 0;
    for (size_t i = position; i <= end; i++) {
      bool atEnd = i == end;
      char c = atEnd ? 0 : line[i];
      if (!atEnd && IsDigit(c)) {
        count = count * 10 + (c - '0');
        if (count > MaxRunLength) count = MaxRunLength;
        continue;
      }
      if (atEnd && count == 0) break;
      if (!atEnd) c = PieceOf(c);
      bool known = !atEnd && (IsFloor(c) || IsPiece(c));
      if (!known && !current.hasBadCharacter) {
        // A count with nothing after it is reported by its last digit.
        current.hasBadCharacter = true;
        current.badCharacter = (unsigned char)(atEnd ? line[i - 1] : c);
        current.badLine = lineNumber;
        current.badColumn = (long long)i + (atEnd ? 0 : 1);
      }
      if (atEnd) break;
      char piece = IsFloor(c) || !known ? ' ' : c;
      long long repeat = count > 0 ? count : 1;
      count = 0;
      if (piece != ' ') {
        if (first < 0) first = column;
        last = column + repeat - 1;
      }
      for (long long r = 0; r < repeat && (long long)row.size() < TextLevelKeptColumns; r++)
        row.push_back(piece);
      column += repeat;
    }
    if (column > TextLevelKeptColumns) current.tooBigToKeep = true;
    if (lastPiece && lineCut) current.rowCut = true;
    while (!row.empty() && row.back() == ' ') row.pop_back();

    if (first >= 0) {
      long long left = current.width > 0 ? current.leftColumn : first;
      long long right = current.width > 0 ? current.leftColumn + current.width - 1 : last;
      if (first < left) left = first;
      if (last > right) right = last;
      current.leftColumn = left;
      current.width = right - left + 1;
    }
    current.height++;
    if ((long long)current.rows.size() < TextLevelKeptRows)
      current.rows.push_back(row);
    else
      current.tooBigToKeep = true;
    position = end + 1;
  }
}
