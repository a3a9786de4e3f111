// Growing arrays of plain values whose memory is counted against one budget,
// so that a search stops at its limit instead of running out of memory.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_GROW_ARRAY_H
#define PUSHWRIGHT_TOOLS_SOLVER_GROW_ARRAY_H

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "tools/solver/huge_blocks.h"

class CMemoryBudget {
 public:
  explicit CMemoryBudget(size_t limit) : limit(limit), used(0), peak(0) {}
  bool Take(size_t bytes) {
    if (bytes > limit - used) return false;
    used += bytes;
    if (used > peak) peak = used;
    return true;
  }
  void Give(size_t bytes) { used -= bytes; }

  size_t limit, used, peak;
};

template <typename T>
class CGrowArray {
 public:
  explicit CGrowArray(CMemoryBudget& budget) : budget(budget), data(nullptr), size(0), capacity(0) {}
  ~CGrowArray() {
    FreeBlock(data, capacity * sizeof(T));
    budget.Give(capacity * sizeof(T));
  }
  CGrowArray(const CGrowArray&) = delete;
  CGrowArray& operator=(const CGrowArray&) = delete;

  // False when the budget or the system has no room for the values.
  bool Append(const T* values, size_t count) {
    if (count == 0) return true;  // values may then be null, which memcpy must not get
    if (size + count > capacity && !Reserve(size + count)) return false;
    memcpy(data + size, values, count * sizeof(T));
    size += count;
    return true;
  }
  bool Push(T value) { return Append(&value, 1); }
  T Pop() { return data[--size]; }
  T& operator[](size_t i) { return data[i]; }
  const T& operator[](size_t i) const { return data[i]; }
  size_t Size() const { return size; }

 private:
  // Grows by half while the budget allows, then takes only what is needed:
  // little room stands unused in the big arrays of a long search.
  bool Reserve(size_t needed) {
    size_t wanted = capacity < 1024 ? 1024 : capacity + capacity / 2;
    if (wanted < needed) wanted = needed;
    if (!budget.Take((wanted - capacity) * sizeof(T))) {
      wanted = needed + needed / 16;
      if (!budget.Take((wanted - capacity) * sizeof(T))) return false;
    }
    T* grown = (T*)ReallocateBlock(data, capacity * sizeof(T), wanted * sizeof(T));
    if (!grown) {
      budget.Give((wanted - capacity) * sizeof(T));
      return false;
    }
    data = grown;
    capacity = wanted;
    return true;
  }

  CMemoryBudget& budget;
  T* data;
  size_t size, capacity;
};

#endif
