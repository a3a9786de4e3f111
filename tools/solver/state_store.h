// Every position the search has met, hashed: the boxes' cells in ascending
// order and the keeper's normalised cell, with how the search got there.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_STATE_STORE_H
#define PUSHWRIGHT_TOOLS_SOLVER_STATE_STORE_H

#include <cstdint>

#include "tools/solver/grow_array.h"

const uint32_t StateNone = 0xFFFFFFFF;

class CStateStore {
 public:
  CStateStore(int keyLength, CMemoryBudget& budget);
  ~CStateStore();
  CStateStore(const CStateStore&) = delete;
  CStateStore& operator=(const CStateStore&) = delete;

  static uint64_t Hash(const uint16_t* key, int keyLength);
  uint32_t Find(const uint16_t* key, uint64_t hash) const;
  // The new position's number, or StateNone when the memory budget is spent.
  uint32_t Add(const uint16_t* key, uint64_t hash, uint32_t parent, uint16_t push, uint16_t pushes,
               uint16_t bound);
  const uint16_t* Key(uint32_t state) const { return &keys[(size_t)state * keyLength]; }
  uint32_t Count() const { return count; }

  CGrowArray<uint32_t> parent;
  CGrowArray<uint16_t> push;    // the box's cell before the push times 4, plus the direction
  CGrowArray<uint16_t> pushes;  // pushes from the start
  CGrowArray<uint16_t> bound;   // lower bound of the pushes still needed
  CGrowArray<uint8_t> closed;

 private:
  bool GrowTable();

  int keyLength;
  CMemoryBudget& budget;
  CGrowArray<uint16_t> keys;
  uint32_t* table;
  size_t tableSize;  // a power of two
  uint32_t count;
};

#endif
