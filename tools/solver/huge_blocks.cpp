#include "tools/solver/huge_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const size_t HugePageBytes = (size_t)2 << 20;

bool IsMapped(size_t bytes) { return bytes >= HugePageBytes; }

size_t Rounded(size_t bytes) { return (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1); }

// An area of Rounded(bytes) that starts on a huge page, or null.
void* MapAligned(size_t bytes, int protection) {
  size_t length = Rounded(bytes) + HugePageBytes;
  int flags = MAP_PRIVATE | MAP_ANONYMOUS | (protection == PROT_NONE ? MAP_NORESERVE : 0);
  void* area = mmap(nullptr, length, protection, flags, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  uintptr_t start = ((uintptr_t)area + HugePageBytes - 1) & ~(uintptr_t)(HugePageBytes - 1);
  size_t head = start - (uintptr_t)area, tail = length - head - Rounded(bytes);
  if (head > 0) munmap(area, head);
  if (tail > 0) munmap((char*)start + Rounded(bytes), tail);
  return (void*)start;
}

void AdviseHuge(void* block, size_t bytes) {
#ifdef MADV_HUGEPAGE
  madvise(block, Rounded(bytes), MADV_HUGEPAGE);  // a system without them keeps small pages
#else
  (void)block;
  (void)bytes;
#endif
}

// The pages go to a new place on a huge page too, so that huge ones stay whole.
void* MovePages(void* block, size_t oldBytes, size_t bytes) {
#ifdef MREMAP_FIXED
  void* place = MapAligned(bytes, PROT_NONE);
  if (!place) return nullptr;
  void* moved = mremap(block, Rounded(oldBytes), Rounded(bytes), MREMAP_MAYMOVE | MREMAP_FIXED, place);
  if (moved != MAP_FAILED) {
    AdviseHuge(moved, bytes);
    return moved;
  }
  munmap(place, Rounded(bytes));
#else
  (void)block;
  (void)oldBytes;
  (void)bytes;
#endif
  return nullptr;
}

}  // namespace

void* AllocateBlock(size_t bytes) {
  if (!IsMapped(bytes)) return malloc(bytes);
  void* block = MapAligned(bytes, PROT_READ | PROT_WRITE);
  if (block) AdviseHuge(block, bytes);
  return block;
}

void* ReallocateBlock(void* block, size_t oldBytes, size_t bytes) {
  if (!IsMapped(bytes) && !IsMapped(oldBytes)) return realloc(block, bytes);
  if (block && IsMapped(oldBytes) && IsMapped(bytes)) {
    if (Rounded(bytes) == Rounded(oldBytes)) return block;
    void* moved = MovePages(block, oldBytes, bytes);
    if (moved) return moved;
  }
  // Where pages cannot be moved (some emulators), the block is copied.
  void* grown = AllocateBlock(bytes);
  if (!grown) return nullptr;
  if (block) memcpy(grown, block, oldBytes < bytes ? oldBytes : bytes);
  FreeBlock(block, oldBytes);
  return grown;
}

void FreeBlock(void* block, size_t bytes) {
  if (!IsMapped(bytes))
    free(block);
  else if (block)
    munmap(block, Rounded(bytes));
}
