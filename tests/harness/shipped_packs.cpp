/*
 * Splits the comma-separated list of pack names in order, keeping empty pieces: "A,,B" gives three
 * names, the middle one empty.
 */
#include "tests/harness/harness.h"

namespace harness {

std::vector<std::string> ShippedPacks() {
  std::vector<std::string> packs;
  std::string list = PUSHWRIGHT_SHIPPED_PACKS;
  for (size_t start = 0, end; start <= list.size(); start = end + 1) {
    end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    packs.push_back(list.substr(start, end - start));
  }
  return packs;
}

}  // namespace harness
