// Memory for the big arrays of a search. Blocks of 2 MiB and more are
// mapped by themselves, on huge pages where the system allows it: positions
// met are looked up all over them, and with small pages most look-ups would
// first miss the cache of the page tables. Such a block grows by moving its
// pages, not by copying them.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_HUGE_BLOCKS_H
#define PUSHWRIGHT_TOOLS_SOLVER_HUGE_BLOCKS_H

#include <cstddef>

// Null when there is no memory for it.
void* AllocateBlock(size_t bytes);
// Like realloc: null when there is no memory, the block then untouched.
void* ReallocateBlock(void* block, size_t oldBytes, size_t bytes);
void FreeBlock(void* block, size_t bytes);

#endif
