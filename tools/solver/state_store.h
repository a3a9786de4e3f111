// Every position the search has met, hashed: its packed code (see
// position_code.h) with how the search got there.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_STATE_STORE_H
#define PUSHWRIGHT_TOOLS_SOLVER_STATE_STORE_H

#include <cstdint>

#include "tools/solver/grow_array.h"

const uint32_t StateNone = 0xFFFFFFFF;

class CStateStore {
 public:
  // The first slotBytes of a code alone choose its slot (all of it when 0),
  // so that the slot can be fetched before the rest is known.
  CStateStore(int keyBytes, CMemoryBudget& budget, int slotBytes = 0);
  ~CStateStore();
  CStateStore(const CStateStore&) = delete;
  CStateStore& operator=(const CStateStore&) = delete;

  uint64_t Hash(const uint8_t* key) const { return Hash(key, SlotHash(key)); }
  uint64_t SlotHash(const uint8_t* key) const;
  uint64_t Hash(const uint8_t* key, uint64_t slotHash) const;
  // Starts fetching the slot of the code with that slot hash.
  void FetchSlot(uint64_t slotHash) const {
    if (tableSize != 0) __builtin_prefetch(&table[slotHash & (tableSize - 1)]);
  }
  // Starts fetching the codes Find would compare with that of this hash;
  // best once its slot has been fetched.
  void FetchCodes(uint64_t hash) const;
  uint32_t Find(const uint8_t* key, uint64_t hash) const;
  // The new position's number, or StateNone when the memory budget is spent.
  uint32_t Add(const uint8_t* key, uint64_t hash, uint32_t parent, uint16_t push, uint16_t pushes,
               uint16_t bound);
  const uint8_t* Key(uint32_t state) const { return &keys[(size_t)state * keyBytes]; }
  uint32_t Count() const { return count; }
  bool IsClosed(uint32_t state) const { return (closed[state >> 3] >> (state & 7)) & 1; }
  void Close(uint32_t state) { closed[state >> 3] |= (uint8_t)(1 << (state & 7)); }
  void Reopen(uint32_t state) { closed[state >> 3] &= (uint8_t)~(1 << (state & 7)); }

  CGrowArray<uint32_t> parent;
  CGrowArray<uint16_t> push;    // the box's cell before the push times 4, plus the direction
  CGrowArray<uint16_t> pushes;  // pushes from the start
  CGrowArray<uint16_t> bound;   // lower bound of the pushes still needed

 private:
  bool GrowTable();
  bool SameCode(const uint8_t* a, const uint8_t* b) const;

  int keyBytes, slotBytes;
  CMemoryBudget& budget;
  CGrowArray<uint8_t> keys;
  CGrowArray<uint8_t> closed;  // a bit a position: expanded
  uint32_t* table;
  size_t tableSize;  // a power of two
  uint32_t count;
};

#endif
