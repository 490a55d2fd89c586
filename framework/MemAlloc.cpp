/*
 * Sends each request below the largest pool block size to the first of nine block pools whose
 * block is larger than the request. Larger requests go to malloc, and each such block is recorded
 * in LargeBlocks so that free and resize can tell the two kinds apart. InitMemAlloc must run
 * before any allocation, because the pools are made there. memFree and memRealloc find a block's
 * kind by asking each pool in turn and then searching the large-block list. A pointer found in
 * neither ends the program.
 */
#include "MemAlloc.h"

#include "System.h"

#include <cstdlib>
#include <cstring>

MBStock *BlockPools[PoolCount];
void *LargeBlocks[LargeBlockLimit];
int LargeBlockCount;

namespace {

constexpr int SizeLimit = 1000000000;
constexpr int PoolBlockSizes[PoolCount] = {4,    16,    64,    256,   1024,
                                           4096, 16384, 65536, 262144};
constexpr int LargestPoolBlock = PoolBlockSizes[PoolCount - 1];

// Picks the first pool whose block size is strictly greater: 0..3 bytes go to the 4-byte pool,
// 4..15 to the 16-byte pool, and 16 itself to the 64-byte pool.
MBStock *poolFor(int size) {
  for (MBStock *pool : BlockPools)
    if (pool->BlockSize() > size)
      return pool;
  return nullptr;
}

// The pool block size of a handed-out block, or 0 when no pool holds it.
int pooledSize(void *block) {
  for (MBStock *pool : BlockPools)
    if (pool->IsGivenBlock(block))
      return pool->BlockSize();
  return 0;
}

// calloc may hand over fresh pages from the system without writing them.
void *systemBlock(int size, bool zeroed) {
  if (size < 0 || size > SizeLimit)
    errorExit(__FILE__, 7, "REAL_memAlloc");
  // A zero size asks for one byte, so malloc never sees 0 and a null result always means failure.
  size_t bytes = size == 0 ? 1 : size_t(size);
  void *block = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
  if (block == nullptr)
    errorExit(__FILE__, 9, "REAL_memAlloc");
  return block;
}

} // namespace

void *REAL_memAlloc(int size) {
  return systemBlock(size, false);
}

void *REAL_memAllocZeroed(int size) {
  return systemBlock(size, true);
}

void *REAL_memRealloc(void *block, int size) {
  if (size < 0 || size > SizeLimit)
    errorExit(__FILE__, 15, "REAL_memRealloc");
  void *resized = std::realloc(block, size == 0 ? 1 : size);
  if (resized == nullptr)
    errorExit(__FILE__, 17, "REAL_memRealloc");
  return resized;
}

void InitMemAlloc() {
  for (int i = 0; i < PoolCount; ++i)
    BlockPools[i] = new MBStock(PoolBlockSizes[i]);
}

void *memAlloc_NC(int size) {
  if (size < 0)
    errorExit(__FILE__, 93, "memAlloc_NC");
  // poolFor cannot return null here, since the largest pool block is larger than every size below
  // it.
  if (size < LargestPoolBlock)
    return poolFor(size)->TakeBlock();
  // At most LargeBlockLimit system blocks may be out at once.
  if (LargeBlockCount == LargeBlockLimit)
    errorExit(__FILE__, 98, "memAlloc_NC");
  void *block = REAL_memAlloc(size);
  LargeBlocks[LargeBlockCount++] = block;
  return block;
}

void *memAlloc(int size) {
  void *block = memAlloc_NC(size);
  // Only the requested size is zeroed, not the rest of the pool block.
  std::memset(block, 0, size);
  return block;
}

void *memRealloc(void *block, int size) {
  if (block == nullptr)
    return memAlloc(size);
  int oldSize = pooledSize(block);
  if (oldSize == 0) {
    int index = findLargeBlock(block);
    if (index == -1)
      errorExit(__FILE__, 126, "memRealloc");
    // A system block stays a system block even when it shrinks below pool sizes, and its growth is
    // not zeroed.
    LargeBlocks[index] = REAL_memRealloc(block, size);
    return LargeBlocks[index];
  }
  // A pool block is never shrunk; a request that still fits returns the same block.
  if (oldSize >= size)
    return block;
  // The old block's full pool size is copied and only the bytes beyond it are zeroed. Example: a
  // 10-byte request lives in a 16-byte block; growing it to 40 copies 16 bytes into a 64-byte
  // block and zeroes bytes 16..39.
  auto *grown = static_cast<unsigned char *>(memAlloc_NC(size));
  std::memcpy(grown, block, oldSize);
  std::memset(grown + oldSize, 0, size - oldSize);
  memFree(block);
  return grown;
}

void memFree(void *block) {
  if (block == nullptr)
    return;
  for (MBStock *pool : BlockPools)
    if (pool->ReturnBlock(block))
      return;
  int index = findLargeBlock(block);
  if (index == -1)
    errorExit(__FILE__, 159, "memFree");
  // The last entry fills the gap, so the list stays dense but its order changes.
  LargeBlocks[index] = LargeBlocks[--LargeBlockCount];
  std::free(block);
}

// A linear search; -1 when the block is not tracked.
int findLargeBlock(void *block) {
  for (int i = 0; i < LargeBlockCount; ++i)
    if (LargeBlocks[i] == block)
      return i;
  return -1;
}
