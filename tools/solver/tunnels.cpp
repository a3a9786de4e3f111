/*
 * The constructor records which cells have walls on both sides; PushedOn slides a box along such
 * cells, while OnlyPush looks for any other push on the current board.
 */
#include "tools/solver/tunnels.h"

CTunnels::CTunnels(const CPuzzle& puzzle)
    : puzzle(puzzle), inUse(puzzle.Surplus() == 0), walledAcross(PuzzleCells, 0) {
  for (int cell = PuzzleWidth; cell < PuzzleCells - PuzzleWidth; cell++) {
    if (puzzle.wall[cell]) continue;
    walledAcross[cell] = (uint8_t)((puzzle.wall[cell - PuzzleWidth] && puzzle.wall[cell + PuzzleWidth]) |
                                   (puzzle.wall[cell - 1] && puzzle.wall[cell + 1]) << 1);
  }
}

int CTunnels::PushedOn(int from, int to, const uint8_t* blocked) const {
  if (!inUse) return to;
  int step = to - from;
  // With cells 10 to 13 walled across, 14 not, and no goal or box ahead, a push from 10 to 11 ends
  // on 13.
  for (int keeper = from; Walled(keeper, step) && Walled(to, step) && Walled(to + step, step) && !puzzle.goal[to];
       keeper = to, to += step)
    if (blocked[to + step]) return TunnelShut;
  return to;
}

bool CTunnels::OnlyPush(const uint8_t* blocked, const uint32_t* region, uint32_t stamp, const uint16_t* boxes,
                        int boxCount, int moved, int box, int step) const {
  for (int i = 0; i <= boxCount; i++) {
    // The extra last turn stands for the pushed box on its new cell, since its entry in boxes is
    // passed over.
    int cell = i == boxCount ? box : boxes[i];
    if (i == moved) continue;
    for (int other : PuzzleSteps)
      if (region[cell - other] == stamp && !blocked[cell + other] && !(cell == box && other == step)) return false;
  }
  return true;
}
