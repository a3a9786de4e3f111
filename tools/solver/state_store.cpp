#include "tools/solver/state_store.h"

#include <cstdlib>
#include <cstring>

namespace {

// A table entry is a position's number with the top bits of its hash above
// it, so that most positions that only share a slot are told apart without
// reading their codes.
const int TagShift = 28;
const uint32_t GrowAhead = 16;
const uint32_t NumberMask = (1u << TagShift) - 1;

uint32_t Tag(uint64_t hash) { return (uint32_t)(hash >> (64 - (32 - TagShift))); }

}  // namespace

CStateStore::CStateStore(int keyBytes, CMemoryBudget& budget, int slotBytes)
    : parent(budget),
      push(budget),
      pushes(budget),
      bound(budget),
      keyBytes(keyBytes),
      slotBytes(slotBytes > 0 && slotBytes < keyBytes && keyBytes - slotBytes <= 8 ? slotBytes : keyBytes),
      budget(budget),
      keys(budget),
      closed(budget),
      table(nullptr),
      tableSize(0),
      count(0) {}

CStateStore::~CStateStore() {
  FreeBlock(table, tableSize * sizeof(uint32_t));
  budget.Give(tableSize * sizeof(uint32_t));
}

uint64_t CStateStore::SlotHash(const uint8_t* key) const {
  uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < slotBytes; i += 8) {
    uint64_t word = 0;
    memcpy(&word, key + i, slotBytes - i < 8 ? slotBytes - i : 8);
    hash ^= word;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 29;
  }
  return hash;
}

// The slot comes from the low half of the slot hash; the rest of the code
// (at most eight bytes) is mixed into the high half, which the tags take.
uint64_t CStateStore::Hash(const uint8_t* key, uint64_t slotHash) const {
  uint64_t rest = 0;
  memcpy(&rest, key + slotBytes, keyBytes - slotBytes);
  uint64_t mixed = (slotHash ^ rest) * 0xC4CEB9FE1A85EC53ull;
  mixed ^= mixed >> 33;
  return (slotHash & 0xFFFFFFFFull) | (mixed & ~0xFFFFFFFFull);
}

void CStateStore::FetchCodes(uint64_t hash) const {
  if (tableSize == 0) return;
  size_t mask = tableSize - 1;
  for (size_t slot = hash & mask; table[slot] != StateNone; slot = (slot + 1) & mask)
    if (table[slot] >> TagShift == Tag(hash)) {
      // What the search reads of a position met again is fetched too.
      uint32_t state = table[slot] & NumberMask;
      __builtin_prefetch(Key(state));
      __builtin_prefetch(&pushes[state]);
      __builtin_prefetch(&closed[state >> 3]);
    }
}

// Codes are short: compared a word at a time, without a call.
bool CStateStore::SameCode(const uint8_t* a, const uint8_t* b) const {
  int i = 0;
  for (; i + 8 <= keyBytes; i += 8) {
    uint64_t x, y;
    memcpy(&x, a + i, 8);
    memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < keyBytes; i++)
    if (a[i] != b[i]) return false;
  return true;
}

uint32_t CStateStore::Find(const uint8_t* key, uint64_t hash) const {
  if (tableSize == 0) return StateNone;
  size_t mask = tableSize - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint32_t entry = table[slot];
    if (entry == StateNone) return StateNone;
    uint32_t state = entry & NumberMask;
    if (entry >> TagShift == Tag(hash) && SameCode(Key(state), key)) return state;
  }
}

uint32_t CStateStore::Add(const uint8_t* key, uint64_t hash, uint32_t parentState,
                          uint16_t pushMade, uint16_t pushCount, uint16_t lowerBound) {
  // The table is kept at most three quarters full.
  if ((size_t)(count + 1) * 4 > tableSize * 3 && !GrowTable()) return StateNone;
  if (count == NumberMask) return StateNone;  // no number left; all ones with all tag bits is no entry
  if (!keys.Append(key, keyBytes) || !parent.Push(parentState) || !push.Push(pushMade) ||
      !pushes.Push(pushCount) || !bound.Push(lowerBound) || (count % 8 == 0 && !closed.Push(0)))
    return StateNone;
  size_t mask = tableSize - 1, slot = hash & mask;
  while (table[slot] != StateNone) slot = (slot + 1) & mask;
  table[slot] = Tag(hash) << TagShift | count;
  return count++;
}

bool CStateStore::GrowTable() {
  size_t grown = tableSize == 0 ? 4096 : tableSize * 2;
  if (!budget.Take(grown * sizeof(uint32_t))) return false;
  uint32_t* fresh = (uint32_t*)AllocateBlock(grown * sizeof(uint32_t));
  if (!fresh) {
    budget.Give(grown * sizeof(uint32_t));
    return false;
  }
  memset(fresh, 0xFF, grown * sizeof(uint32_t));
  // The slots are far apart in memory: a few positions ahead are hashed
  // and their slots fetched while the ones before them go in.
  size_t mask = grown - 1;
  uint64_t ahead[GrowAhead];
  for (uint32_t state = 0; state < count + GrowAhead; state++) {
    if (state >= GrowAhead) {
      uint64_t hash = ahead[state % GrowAhead];
      size_t slot = hash & mask;
      while (fresh[slot] != StateNone) slot = (slot + 1) & mask;
      fresh[slot] = Tag(hash) << TagShift | (state - GrowAhead);
    }
    if (state < count) {
      ahead[state % GrowAhead] = Hash(Key(state));
      __builtin_prefetch(&fresh[ahead[state % GrowAhead] & mask], 1);
    }
  }
  FreeBlock(table, tableSize * sizeof(uint32_t));
  budget.Give(tableSize * sizeof(uint32_t));
  table = fresh;
  tableSize = grown;
  return true;
}
