/*
 * Hands out equal-sized blocks from one fixed region per stock and takes them back, chaining a new
 * stock of the same size whenever a region is full. Each stock marks which blocks are out with one
 * flag per block, keeps returned blocks on a stack, and carves never-used blocks from the top of
 * the region down. Under AddressSanitizer, blocks that are not handed out stay poisoned.
 */
#include "MBStock.h"

#include "MemAlloc.h"
#include "System.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Free blocks stay poisoned, so a use after memFree is caught at once.
#define POISON_BLOCK(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON_BLOCK(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the sanitizer both macros evaluate their arguments and discard them.
#define POISON_BLOCK(p, n) ((void)(p), (void)(n))
#define UNPOISON_BLOCK(p, n) ((void)(p), (void)(n))
#endif

MBStock::MBStock(int size) {
  if (size < 1)
    errorExit(__FILE__, 42, "MBStock::MBStock");
  if (size > RegionSize)
    errorExit(__FILE__, 43, "MBStock::MBStock");
  // The region must split into whole blocks, with nothing left over at the end.
  if (RegionSize % size != 0)
    errorExit(__FILE__, 44, "MBStock::MBStock");
  blockSize = size;
  int blocks = RegionSize / size;
  base = static_cast<unsigned char *>(REAL_memAlloc(RegionSize));
  freeStack = static_cast<unsigned char **>(
      REAL_memAlloc(blocks * int(sizeof(unsigned char *))));
  given = static_cast<unsigned char *>(REAL_memAllocZeroed(blocks));
  // Every block starts untouched; blocks given back sit in freeStack from index untouched up to
  // freeCount.
  freeCount = untouched = blocks;
  next = nullptr;
  POISON_BLOCK(base, RegionSize);
}

unsigned char *MBStock::Index2Block(int index) const {
  if (index < 0)
    errorExit(__FILE__, 30, "MBStock::Index2Block");
  if (index >= BlockCount())
    errorExit(__FILE__, 31, "MBStock::Index2Block");
  return base + long(index) * blockSize;
}

int MBStock::Block2Index(void *block) const {
  auto *p = static_cast<unsigned char *>(block);
  if (p < base)
    errorExit(__FILE__, 19, "MBStock::Block2Index");
  if (p >= base + RegionSize)
    errorExit(__FILE__, 20, "MBStock::Block2Index");
  // Only the exact start of a block is accepted.
  if ((p - base) % blockSize != 0)
    errorExit(__FILE__, 24, "MBStock::Block2Index");
  return int((p - base) / blockSize);
}

void *MBStock::TakeBlock() {
  if (freeCount == 0) {
    if (next == nullptr)
      next = new MBStock(blockSize);
    return next->TakeBlock();
  }
  --freeCount;
  // When freeCount drops below untouched the stack was empty, so a fresh block is carved;
  // otherwise the block returned last is reused. With 4 blocks, two takes give indices 3 and 2;
  // returning 3 and taking again gives 3 back.
  unsigned char *block =
      freeCount < untouched ? Index2Block(--untouched) : freeStack[freeCount];
  given[Block2Index(block)] = 1;
  UNPOISON_BLOCK(block, blockSize);
  return block;
}

bool MBStock::holds(const void *block) const {
  auto *p = static_cast<const unsigned char *>(block);
  return p >= base && p < base + RegionSize;
}

void MBStock::giveBack(void *block) {
  given[Block2Index(block)] = 0;
  freeStack[freeCount++] = static_cast<unsigned char *>(block);
  POISON_BLOCK(block, blockSize);
}

int MBStock::FindBlock(void *block, bool giveBackBlock) {
  for (MBStock *stock = this; stock != nullptr; stock = stock->next) {
    if (!stock->holds(block))
      continue;
    // A pointer inside the region whose block is not out, such as a block returned twice, ends the
    // program.
    if (!stock->given[stock->Block2Index(block)])
      errorExit(__FILE__, 102, "MBStock::IsGivenBlock");
    if (giveBackBlock)
      stock->giveBack(block);
    return 1;
  }
  // The result is 0 when no stock in the chain holds the pointer.
  return 0;
}

int MBStock::ReturnBlock(void *block) {
  return FindBlock(block, true);
}

int MBStock::IsGivenBlock(void *block) {
  return FindBlock(block, false);
}
