#include "tools/levels/notation_reader.h"

#include <cctype>
#include <cstring>

namespace {

// Longer lines are read on to their end but only this much is looked at.
const size_t MaxLineLength = 4096;
const size_t MaxTitleLength = 200;
// A larger count cannot fit the grid; capping it keeps the arithmetic small.
const long long MaxRunLength = 1000000;

bool IsFloor(char c) { return c == ' ' || c == '-' || c == '_'; }
bool IsPiece(char c) {
  return c == '#' || c == '@' || c == '+' || c == '$' || c == '*' || c == '.';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A row of a level has a wall somewhere and begins, after floor and counts,
// with a piece; text lines between levels seldom do both.
bool IsRowLine(const std::string& line) {
  if (line.find('#') == std::string::npos) return false;
  for (char c : line) {
    if (IsFloor(c) || IsDigit(c)) continue;
    return IsPiece(c) || c == '|';
  }
  return false;
}

bool TitleOf(const std::string& line, std::string& title) {
  size_t start = line.find_first_not_of(' ');
  const char* key = "title:";
  size_t keyLength = strlen(key);
  if (start == std::string::npos || line.size() - start < keyLength) return false;
  for (size_t i = 0; i < keyLength; i++)
    if (tolower((unsigned char)line[start + i]) != key[i]) return false;
  size_t from = line.find_first_not_of(' ', start + keyLength);
  title = from == std::string::npos ? std::string() : line.substr(from, MaxTitleLength);
  return true;
}

}  // namespace

CNotationReader::CNotationReader(FILE* file)
    : file(file), lineCut(false), lineNumber(0), inRows(false), haveLevel(false), levelCount(0) {}

bool CNotationReader::ReadWhole() const { return !ferror(file); }

bool CNotationReader::ReadLine() {
  line.clear();
  lineCut = false;
  int c = getc(file);
  if (c == EOF) return false;
  lineNumber++;
  while (c != EOF && c != '\n') {
    if (line.size() < MaxLineLength)
      line.push_back((char)c);
    else
      lineCut = true;
    c = getc(file);
  }
  while (!line.empty() && isspace((unsigned char)line.back())) line.pop_back();
  return true;
}

bool CNotationReader::Next(CTextLevel& level) {
  while (ReadLine()) {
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
    std::string title;
    if (!TitleOf(line, title)) continue;
    if (haveLevel && current.title.empty())
      current.title = title;
    else
      pendingTitle = title;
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
