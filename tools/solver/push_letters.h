// A solution as the search keeps it, its pushes one after another, written
// out as LURD letters with the keeper's shortest walk before each push.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PUSH_LETTERS_H
#define PUSHWRIGHT_TOOLS_SOLVER_PUSH_LETTERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/puzzle.h"

// A push: the box's cell before it times 4, plus the direction.
inline uint16_t PushCode(int from, int direction) { return (uint16_t)(from * 4 + direction); }

std::string PushLetters(const CPuzzle& puzzle, const std::vector<uint16_t>& pushes);

#endif
