#include "tools/solver/symmetry.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the eight mirrorings and turns of a w x h box take (u, v); the last
// four swap the axes and so fit square boxes only.
void Place(int kind, int u, int v, int w, int h, int& x, int& y) {
  switch (kind) {
    case 0: x = u, y = v; break;
    case 1: x = w - 1 - u, y = v; break;
    case 2: x = u, y = h - 1 - v; break;
    case 3: x = w - 1 - u, y = h - 1 - v; break;
    case 4: x = v, y = u; break;
    case 5: x = h - 1 - v, y = u; break;
    case 6: x = v, y = w - 1 - u; break;
    default: x = h - 1 - v, y = w - 1 - u; break;
  }
}

}  // namespace

CSymmetry::CSymmetry(const CPuzzle& puzzle, const CPositionCode& coder) : coder(coder) {
  std::vector<bool> floor = KeeperFloor(puzzle);
  int left = PuzzleWidth, top = PuzzleCells, right = -1, bottom = -1;
  for (int cell = 0; cell < PuzzleCells; cell++) {
    if (!floor[cell]) continue;
    left = std::min(left, cell % PuzzleWidth);
    right = std::max(right, cell % PuzzleWidth);
    top = std::min(top, cell / PuzzleWidth);
    bottom = std::max(bottom, cell / PuzzleWidth);
  }
  // A box that never moves, or one that cannot reach a goal, has no image
  // the code can hold: such levels keep every position as it is.
  bool plain = true;
  for (int cell : puzzle.boxes) plain = plain && floor[cell] && (puzzle.live[cell] || puzzle.Surplus() > 0);
  int w = right - left + 1, h = bottom - top + 1;
  for (int kind = 0; kind < (plain ? 8 : 1); kind++) {
    if (kind >= 4 && w != h) break;
    std::vector<int16_t> image(PuzzleCells);
    bool same = true;
    for (int cell = 0; cell < PuzzleCells && same; cell++) {
      image[cell] = (int16_t)cell;
      if (!floor[cell]) continue;
      int x, y;
      Place(kind, cell % PuzzleWidth - left, cell / PuzzleWidth - top, w, h, x, y);
      int to = (y + top) * PuzzleWidth + x + left;
      image[cell] = (int16_t)to;
      same = floor[to] && puzzle.goal[to] == puzzle.goal[cell];
    }
    if (same) images.push_back(image);
  }
  for (size_t i = 0; i < images.size(); i++)
    for (size_t j = 0; j < images.size(); j++) {
      bool back = true;
      for (int cell = 0; cell < PuzzleCells && back; cell++)
        back = !floor[cell] || images[j][images[i][cell]] == cell;
      if (back) {
        inverse.push_back((int)j);
        break;
      }
    }
  codeBytes = coder.Bytes();
  words = (codeBytes + 7) / 8;
  entered.assign(images.size() * words, 0);
  moved = entered;
  picked.resize(images.size());
  imaged.resize(puzzle.boxes.size());
}

void CSymmetry::Enter(const uint16_t* boxes, int boxCount, int keeper) {
  for (size_t i = 0; i < images.size(); i++) {
    for (int b = 0; b < boxCount; b++) imaged[b] = (uint16_t)images[i][boxes[b]];
    uint8_t* code = Bytes(entered, i);
    coder.Encode(imaged.data(), boxCount, images[i][keeper], code);
    // The keeper's part is set for the images that need it, by Least.
    memset(code + coder.BoxBytes(), 0, codeBytes - coder.BoxBytes());
  }
  moved = entered;
  Pick();
}

bool CSymmetry::Moved(int from, int to) {
  for (size_t i = 0; i < images.size(); i++) {
    std::copy(&entered[i * words], &entered[(i + 1) * words], &moved[i * words]);
    coder.MoveBox(Bytes(moved, i), images[i][from], images[i][to]);
  }
  return Pick();
}

// Codes are ordered word by word, the padding after them zero: any order
// does, as long as it is always the same.
int CSymmetry::Compare(size_t a, size_t b) const {
  for (int w = 0; w < words; w++) {
    uint64_t x = moved[a * words + w], y = moved[b * words + w];
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Marks the images whose boxes give the least code; false when that is the
// position itself alone.
bool CSymmetry::Pick() {
  size_t least = 0;
  picked[0] = 1;
  for (size_t i = 1; i < images.size(); i++) {
    int order = Compare(i, least);
    if (order < 0) {
      std::fill(picked.begin(), picked.begin() + i, 0);
      least = i;
    }
    picked[i] = order <= 0;
  }
  return least != 0 || std::find(picked.begin() + 1, picked.end(), 1) != picked.end();
}

int CSymmetry::Least(const int* region, int regionSize, uint8_t* code) {
  int least = -1;
  for (int i = 0; i < (int)images.size(); i++) {
    if (!picked[i]) continue;
    const int16_t* image = images[i].data();
    int keeper = PuzzleCells;
    for (int r = 0; r < regionSize; r++) keeper = std::min(keeper, (int)image[region[r]]);
    coder.SetKeeper(Bytes(moved, i), keeper);
    if (least < 0 || Compare(i, least) < 0) least = i;
  }
  memcpy(code, Bytes(moved, least), codeBytes);
  return least;
}

void CSymmetry::Undo(int image, uint16_t* boxes, int boxCount, int& keeper) const {
  const int16_t* back = images[inverse[image]].data();
  for (int b = 0; b < boxCount; b++) boxes[b] = (uint16_t)back[boxes[b]];
  std::sort(boxes, boxes + boxCount);
  keeper = back[keeper];
}
