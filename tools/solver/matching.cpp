#include "tools/solver/matching.h"

#include <algorithm>

namespace {

// Dearer than any real assignment, so that using one shows there is none.
const int NoWay = 1 << 20;
// The first row of a kept matching that did not fit its short form: no
// goal's number, as levels with that many goals keep none.
const uint8_t KeptUnfit = 0xFF;

}  // namespace

CMatching::CMatching(const CPuzzle& puzzle)
    : distance(puzzle),
      goalCount((int)puzzle.goals.size()),
      boxCount((int)puzzle.boxes.size()),
      sides(boxCount),
      cost((size_t)goalCount * boxCount),
      rowPotential(goalCount + 1),
      columnPotential(boxCount + 1),
      rowOfColumn(boxCount + 1),
      way(boxCount + 1),
      slack(boxCount + 1),
      used(boxCount + 1),
      rowMatched(goalCount + 1),
      savedRowPotential(goalCount + 1, 0),
      savedColumnPotential(boxCount + 1, 0),
      savedRowOfColumn(boxCount + 1, 0),
      savedTotal(0),
      repairedColumn(0),
      repairedPotential(0),
      costsStale(false) {}

// The Hungarian method over goals (rows) and boxes (columns), rows <= columns.
int CMatching::LowerBound(const uint16_t* boxes, int keeper) {
  if (!FillCosts(boxes, keeper)) return MatchingImpossible;
  // Each goal first takes its nearest box when that box is still free; only
  // the goals left over need a search.
  std::fill(columnPotential.begin(), columnPotential.end(), 0);
  std::fill(rowOfColumn.begin(), rowOfColumn.end(), 0);
  for (int row = 1; row <= goalCount; row++) {
    const int* costs = &cost[(size_t)(row - 1) * boxCount];
    rowPotential[row] = *std::min_element(costs, costs + boxCount);
    rowMatched[row] = 0;
    for (int j = 1; j <= boxCount && !rowMatched[row]; j++)
      if (costs[j - 1] == rowPotential[row] && rowOfColumn[j] == 0) {
        rowOfColumn[j] = row;
        rowMatched[row] = 1;
      }
  }
  for (int row = 1; row <= goalCount; row++)
    if (!rowMatched[row]) Augment(row);
  savedRowPotential = rowPotential;
  savedColumnPotential = columnPotential;
  savedRowOfColumn = rowOfColumn;
  savedTotal = Sum();
  repairedColumn = 0;
  return Clipped(savedTotal);
}

// False when some goal can be given no box at all.
bool CMatching::FillCosts(const uint16_t* boxes, int keeper) {
  for (int b = 0; b < boxCount; b++) sides[b] = distance.Side(boxes[b], keeper);
  return FillCostsFromSides();
}

bool CMatching::FillCostsFromSides() {
  costsStale = false;
  for (int g = 0; g < goalCount; g++) {
    bool reachable = false;
    for (int b = 0; b < boxCount; b++) {
      uint16_t d = distance.PushesFrom(g, sides[b]);
      cost[(size_t)g * boxCount + b] = d == PuzzleFar ? NoWay : d;
      reachable = reachable || d != PuzzleFar;
    }
    if (!reachable) return false;
  }
  return true;
}

// Only one column changes: its row is freed, its potential lowered until no
// reduced cost is negative, and the row matched again. Every column ends up
// matched when there are as many boxes as goals, which is what makes the
// repaired matching the least one.
int CMatching::LowerBoundAfterMove(int box, int cell, int keeper) {
  int column = box + 1, side = distance.Side(cell, keeper);
  movedColumn.resize(goalCount);
  for (int g = 0; g < goalCount; g++) movedColumn[g] = Cost(g, side);
  int freed = savedRowOfColumn[column];
  int lowest = NoWay * 4;
  for (int row = 1; row <= goalCount; row++) lowest = std::min(lowest, movedColumn[row - 1] - savedRowPotential[row]);
  int total;
  if (freed != 0 && movedColumn[freed - 1] - savedRowPotential[freed] == lowest) {
    // Most pushes leave the box cheapest for its own goal: with that goal
    // given back every reduced cost stays at least zero, so the matching is
    // still the least one and needs no search. It is the saved one but for
    // the column's potential.
    repairedColumn = column;
    repairedPotential = lowest;
    total = Clipped(savedTotal - Cost(freed - 1, sides[box]) + movedColumn[freed - 1]);
  } else {
    // Only a search needs the whole table of costs.
    if (costsStale) FillCostsFromSides();
    savedColumn.resize(goalCount);
    for (int g = 0; g < goalCount; g++) {
      savedColumn[g] = cost[(size_t)g * boxCount + box];
      cost[(size_t)g * boxCount + box] = movedColumn[g];
    }
    repairedColumn = 0;
    rowPotential = savedRowPotential;
    columnPotential = savedColumnPotential;
    rowOfColumn = savedRowOfColumn;
    rowOfColumn[column] = 0;
    columnPotential[column] = lowest;
    if (freed != 0) Augment(freed);
    total = Clipped(Sum());
    for (int g = 0; g < goalCount; g++) cost[(size_t)g * boxCount + box] = savedColumn[g];
  }
  return total;
}

bool CMatching::Export(int moved, int at, int16_t* potentials, uint8_t* rows) const {
  bool repaired = repairedColumn != 0;
  const int* rowPotentials = (repaired ? savedRowPotential : rowPotential).data() + 1;
  const int* columnPotentials = (repaired ? savedColumnPotential : columnPotential).data() + 1;
  const int* rowsOfColumns = (repaired ? savedRowOfColumn : rowOfColumn).data() + 1;
  int16_t* columns = potentials + goalCount;
  int low = 0, high = 0;
  for (int g = 0; g < goalCount; g++) {
    low = std::min(low, rowPotentials[g]);
    high = std::max(high, rowPotentials[g]);
    potentials[g] = (int16_t)rowPotentials[g];
  }
  for (int j = 0; j < boxCount; j++) {
    int potential = j + 1 == repairedColumn ? repairedPotential : columnPotentials[j];
    low = std::min(low, potential);
    high = std::max(high, potential);
    columns[j] = (int16_t)potential;
    rows[j] = (uint8_t)rowsOfColumns[j];
  }
  // The columns between the two places shift by one towards `moved`.
  if (moved < at) {
    std::rotate(columns + moved, columns + moved + 1, columns + at + 1);
    std::rotate(rows + moved, rows + moved + 1, rows + at + 1);
  } else if (at < moved) {
    std::rotate(columns + at, columns + moved, columns + moved + 1);
    std::rotate(rows + at, rows + moved, rows + moved + 1);
  }
  bool fits = goalCount < KeptUnfit && low >= INT16_MIN && high <= INT16_MAX;
  if (!fits && boxCount > 0) rows[0] = KeptUnfit;
  return fits;
}

// The table of costs is filled only when a repair needs a search.
bool CMatching::Import(const uint16_t* boxes, int keeper, const int16_t* potentials, const uint8_t* rows) {
  if (boxCount > 0 && rows[0] == KeptUnfit) return false;
  for (int b = 0; b < boxCount; b++) sides[b] = distance.Side(boxes[b], keeper);
  costsStale = true;
  for (int row = 1; row <= goalCount; row++) savedRowPotential[row] = potentials[row - 1];
  savedColumnPotential[0] = 0;
  savedRowOfColumn[0] = 0;
  for (int j = 1; j <= boxCount; j++) {
    savedColumnPotential[j] = potentials[goalCount + j - 1];
    savedRowOfColumn[j] = rows[j - 1];
  }
  savedTotal = 0;
  for (int j = 1; j <= boxCount; j++)
    if (savedRowOfColumn[j] != 0) savedTotal += Cost(savedRowOfColumn[j] - 1, sides[j - 1]);
  return true;
}

int CMatching::LowerBoundRaised(const CRaisedCost* raised, int raisedCount) {
  if (!FillCostsFromSides()) return MatchingImpossible;
  rowPotential = savedRowPotential;
  columnPotential = savedColumnPotential;
  rowOfColumn = savedRowOfColumn;
  repairedColumn = 0;
  freedRows.clear();
  for (int i = 0; i < raisedCount; i++) {
    int& known = cost[(size_t)raised[i].goal * boxCount + raised[i].box];
    known = raised[i].cost == PuzzleFar ? NoWay : std::max(known, raised[i].cost);
    int column = raised[i].box + 1;
    if (rowOfColumn[column] != raised[i].goal + 1) continue;
    rowOfColumn[column] = 0;
    freedRows.push_back(raised[i].goal + 1);
  }
  for (int row : freedRows) Augment(row);
  // The table holds the raised costs now: a repair must fill it again.
  costsStale = true;
  return Clipped(Sum());
}

int CMatching::Cost(int goal, int side) const {
  uint16_t d = distance.PushesFrom(goal, side);
  return d == PuzzleFar ? NoWay : d;
}

// Gives the row a column along the cheapest path of reduced costs. The
// arrays are read through local pointers: the marks of columns used are
// bytes, whose writes could otherwise change any of them as far as the
// compiler knows.
void CMatching::Augment(int row) {
  int* rowPotentials = rowPotential.data();
  int* columnPotentials = columnPotential.data();
  int* rowsOfColumns = rowOfColumn.data();
  int* slacks = slack.data();
  int* ways = way.data();
  char* isUsed = used.data();
  const int* costs = cost.data();
  const int columns = boxCount;
  rowsOfColumns[0] = row;
  int column = 0;
  for (int j = 0; j <= columns; j++) {
    slacks[j] = NoWay * 4;
    isUsed[j] = 0;
  }
  do {
    isUsed[column] = 1;
    int currentRow = rowsOfColumns[column], delta = NoWay * 4, nextColumn = 0;
    const int* rowCosts = costs + (size_t)(currentRow - 1) * columns - 1;
    int rowPotentialNow = rowPotentials[currentRow];
    for (int j = 1; j <= columns; j++) {
      if (isUsed[j]) continue;
      int reduced = rowCosts[j] - rowPotentialNow - columnPotentials[j];
      if (reduced < slacks[j]) {
        slacks[j] = reduced;
        ways[j] = column;
      }
      if (slacks[j] < delta) {
        delta = slacks[j];
        nextColumn = j;
      }
    }
    for (int j = 0; j <= columns; j++) {
      if (isUsed[j]) {
        rowPotentials[rowsOfColumns[j]] += delta;
        columnPotentials[j] -= delta;
      } else {
        slacks[j] -= delta;
      }
    }
    column = nextColumn;
  } while (rowsOfColumns[column] != 0);
  do {
    int previous = ways[column];
    rowsOfColumns[column] = rowsOfColumns[previous];
    column = previous;
  } while (column != 0);
}

// The cost of the matching in rowOfColumn.
int CMatching::Sum() const {
  int total = 0;
  for (int j = 1; j <= boxCount; j++)
    if (rowOfColumn[j] != 0) total += cost[(size_t)(rowOfColumn[j] - 1) * boxCount + j - 1];
  return total;
}

int CMatching::Clipped(int total) { return total >= NoWay ? MatchingImpossible : total; }
