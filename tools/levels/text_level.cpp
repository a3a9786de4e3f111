/*
 * Builds the name messages give a level, its title's bytes outside printable ASCII, UTF-8 ones
 * included, turned into '?'.
 */
#include "tools/levels/text_level.h"

#include <cstdio>

std::string DescribeTextLevel(const CTextLevel& level) {
  std::string text = "level " + std::to_string(level.number);
  if (!level.title.empty()) {
    text += " \"";
    for (char c : level.title) text += (c >= 32 && c < 127) ? c : '?';
    text += "\"";
  }
  char where[40];
  snprintf(where, sizeof where, " (line %d)", level.firstLine);
  return text + where;
}
