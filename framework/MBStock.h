// A stock of equal-size blocks cut from one 4 MiB region. When it runs
// out, a further stock of the same block size is chained behind it; stocks
// are never given back.
#pragma once

#include <cstdint>

class MBStock {
public:
  static constexpr int RegionSize = 4194304;

  explicit MBStock(int blockSize);

  void *TakeBlock();
  // 1 when a stock of this chain held the block and took it back, else 0.
  int ReturnBlock(void *block);
  // 1 when the block is handed out by a stock of this chain, 0 when no
  // stock holds it; a held block that is not handed out is a failure.
  int IsGivenBlock(void *block);
  int FindBlock(void *block, bool giveBack);
  int Block2Index(void *block) const;
  unsigned char *Index2Block(int index) const;

  int BlockSize() const { return blockSize; }
  int FreeCount() const { return freeCount; }
  int BlockCount() const { return RegionSize / blockSize; }

private:
  bool holds(const void *block) const;
  void giveBack(void *block);

  unsigned char *base;
  unsigned char **freeStack;
  unsigned char *given;
  int freeCount;
  // Places below this one still hold their first blocks (block i at place
  // i) and are not written until needed, so that a new stock costs no
  // pass over its millions of places.
  int untouched;
  int blockSize;
  MBStock *next;
};
