// Tunnels: corridors one cell wide. A box pushed on from a tunnel cell into
// the next, with the keeper following it, is pushed on while the tunnel
// lasts, in one step of the search: some solution with the fewest pushes
// does just that.
//
// Why, for a box pushed from P to Q with walls on both sides of P, Q and the
// cell R beyond Q, no goal on Q, and every box needed on a goal: the box
// must leave Q. Until it does, no box can come to P or R (it could never
// leave again and would shut the box in), and the keeper gains nothing
// from standing there, so the pushes made meanwhile would be the same with
// the box on R, which the keeper can push it to at once; pushing it back
// from R to P would have spared both pushes. A box already on R can never
// make way, so such a push leads to no solution with the fewest pushes.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_TUNNELS_H
#define PUSHWRIGHT_TOOLS_SOLVER_TUNNELS_H

#include <cstdint>
#include <vector>

#include "tools/solver/puzzle.h"

const int TunnelShut = -1;  // the box would stop in the tunnel before another box

class CTunnels {
 public:
  explicit CTunnels(const CPuzzle& puzzle);
  // The cell a box just pushed from `from` to `to` goes on to, which is `to`
  // when it stops there; TunnelShut when a box blocks the tunnel ahead.
  // blocked marks the boxes and the walls.
  int PushedOn(int from, int to, const uint8_t* blocked) const;
  // Whether the keeper, whose cells region marks with stamp, can make no push
  // but that of the box on `box` in the direction of step; blocked marks the
  // walls and the boxes, which are that one and those of boxes but `moved`.
  // A box that the keeper in a tunnel behind it can only push on is pushed
  // on, in any level.
  bool OnlyPush(const uint8_t* blocked, const uint32_t* region, uint32_t stamp, const uint16_t* boxes, int boxCount,
                int moved, int box, int step) const;
  // Whether the cell has walls on both sides across the direction of step.
  bool Walled(int cell, int step) const { return (walledAcross[cell] >> (step == 1 || step == -1 ? 0 : 1)) & 1; }

 private:
  const CPuzzle& puzzle;
  bool inUse;  // no box may stay off a goal, so every box must leave a tunnel
  // Bit 0: walls above and below; bit 1: walls left and right.
  std::vector<uint8_t> walledAcross;
};

#endif
