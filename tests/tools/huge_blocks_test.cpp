#include <cstdint>
#include <vector>

#include "tests/tools/tool_test_support.h"
#include "tools/solver/grow_array.h"
#include "tools/solver/huge_blocks.h"

namespace {

const size_t MiB = (size_t)1 << 20;

// A block grown keeps what it held, and its new part can be written, across
// the size from which blocks are mapped by themselves.
TEST(HugeBlocks, GrowingKeepsTheValues) {
  const size_t sizes[] = {64 * 1024, 1 * MiB, 3 * MiB, 3 * MiB + 4096, 5 * MiB, 9 * MiB};
  size_t bytes = 4096;
  uint8_t* block = (uint8_t*)AllocateBlock(bytes);
  ASSERT_NE(block, nullptr);
  for (size_t i = 0; i < bytes; i++) block[i] = (uint8_t)(i * 7);
  for (size_t grown : sizes) {
    uint8_t* moved = (uint8_t*)ReallocateBlock(block, bytes, grown);
    ASSERT_NE(moved, nullptr) << grown;
    block = moved;
    size_t wrong = 0;
    for (size_t i = 0; i < bytes; i++) wrong += block[i] != (uint8_t)(i * 7);
    EXPECT_EQ(wrong, 0u) << "grown from " << bytes << " to " << grown;
    for (size_t i = bytes; i < grown; i++) block[i] = (uint8_t)(i * 7);
    bytes = grown;
  }
  FreeBlock(block, bytes);
}

// The arrays of a search grow through blocks of every kind.
TEST(HugeBlocks, GrowArrayPastHugePages) {
  CMemoryBudget budget((size_t)64 << 20);
  CGrowArray<uint32_t> values(budget);
  const uint32_t count = 3 << 20;  // 12 MiB
  for (uint32_t i = 0; i < count; i++) ASSERT_TRUE(values.Push(i * 2654435761u));
  uint32_t wrong = 0;
  for (uint32_t i = 0; i < count; i++) wrong += values[i] != i * 2654435761u;
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
