/*
 * Tests the allocator. memAlloc and memAlloc_NC take a block from the first pool in BlockPools
 * whose block size is larger than the request. Requests past the largest pool become system blocks
 * recorded in LargeBlocks, up to LargeBlockLimit. memRealloc keeps the address when the new size
 * still fits the block; otherwise it moves the data and zeroes the added bytes. memFree returns
 * blocks to their pool or drops them from the table. Other tests drive MBStock directly: it hands
 * out blocks from the top of its region down, chains another stock once empty, and stops the
 * program on bad sizes, indices and addresses.
 */
#include "FrameworkTest.h"

#include "MemAlloc.h"

#include <algorithm>
#include <cstring>

namespace {

// Stocks are never given back; keeping them reachable (in storage that
// outlives the exit handlers) tells the leak checker so.
MBStock &keptStock(int blockSize) {
  // Four slots cover the three stocks the tests below create.
  static MBStock *stocks[4];
  static int count;
  return *(stocks[count++] = new MBStock(blockSize));
}

// Returns the owning pool's block size, -1 for a tracked system block, or 0 for neither.
int blockSizeOf(void *block) {
  for (MBStock *pool : BlockPools)
    if (pool->IsGivenBlock(block))
      return pool->BlockSize();
  return findLargeBlock(block) == -1 ? 0 : -1;
}

struct PoolCase {
  int request;
  int blockSize; // -1: a tracked system block
};

TEST(MemAlloc, RequestTakesFirstPoolWithLargerBlocks) {
  // A request goes to the first pool whose blocks are strictly larger, so 4 goes to 16 and 256
  // goes to 1024. A request of 262144 or more becomes a system block.
  const PoolCase cases[] = {{0, 4},           {3, 4},         {4, 16},
                            {15, 16},         {16, 64},       {255, 256},
                            {256, 1024},      {65535, 65536}, {65536, 262144},
                            {262143, 262144}, {262144, -1},   {1000000, -1}};
  for (const PoolCase &c : cases) {
    void *block = memAlloc_NC(c.request);
    EXPECT_EQ(blockSizeOf(block), c.blockSize) << "request " << c.request;
    memFree(block);
  }
}

// memAlloc_NC leaves old contents in place, while memAlloc zeroes the bytes asked for. The freed
// dirty block is reused for the next request, so the zeroing is what gets tested.
TEST(MemAlloc, AllocZeroesTheRequestedBytes) {
  auto *dirty = static_cast<unsigned char *>(memAlloc_NC(100));
  std::memset(dirty, 0xAB, 100);
  memFree(dirty);
  auto *clean = static_cast<unsigned char *>(memAlloc(100));
  EXPECT_EQ(clean, dirty) << "a given-back block is the next one handed out";
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(clean[i], 0);
  memFree(clean);
}

TEST(MemAlloc, ReallocWithinTheBlockKeepsAddressAndContent) {
  auto *block = static_cast<char *>(memAlloc_NC(10));
  std::strcpy(block, "abcdefghi");
  // A 10-byte request gets a 16-byte block, so growing it to 15 bytes stays in place.
  EXPECT_EQ(memRealloc(block, 16 - 1), block);
  EXPECT_STREQ(block, "abcdefghi");
  memFree(block);
}

// A 4-byte request gets a 16-byte block, so all 16 bytes are writable. Growing to 20 moves the
// data to a 64-byte block: bytes 0 to 15 are copied and 16 to 19 read as zero.
TEST(MemAlloc, ReallocBeyondTheBlockCopiesAndZeroesTheRest) {
  auto *block = static_cast<unsigned char *>(memAlloc_NC(4));
  for (int i = 0; i < 16; ++i)
    block[i] = static_cast<unsigned char>(i + 1);
  auto *grown = static_cast<unsigned char *>(memRealloc(block, 20));
  EXPECT_EQ(blockSizeOf(grown), 64);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(grown[i], i + 1);
  for (int i = 16; i < 20; ++i)
    EXPECT_EQ(grown[i], 0);
  memFree(grown);
}

TEST(MemAlloc, ReallocOfSystemBlockResizesExactly) {
  int before = LargeBlockCount;
  auto *block = static_cast<unsigned char *>(memAlloc_NC(300000));
  block[299999] = 7;
  auto *grown = static_cast<unsigned char *>(memRealloc(block, 600000));
  EXPECT_EQ(grown[299999], 7);
  EXPECT_EQ(LargeBlocks[findLargeBlock(grown)], grown);
  // Shrinking to 1 byte keeps the system block in the table and does not move it to a pool. The
  // table count only drops on memFree.
  auto *shrunk = static_cast<unsigned char *>(memRealloc(grown, 1));
  EXPECT_EQ(LargeBlockCount, before + 1) << "still one tracked block";
  memFree(shrunk);
  EXPECT_EQ(LargeBlockCount, before);
}

TEST(MemAlloc, ReallocOfNullAllocates) {
  // A null pointer acts as a fresh 8-byte request, which gets a 16-byte block.
  void *block = memRealloc(nullptr, 8);
  EXPECT_EQ(blockSizeOf(block), 16);
  memFree(block);
  memFree(nullptr);
}

TEST(MemAllocDeath, TheTableHolds1024SystemBlocksAndNoMore) {
  // 262144 is the smallest request that becomes a system block. The marker line on stderr shows
  // that the exit came after the table was full, not before.
  EXPECT_EXIT(
      {
        while (LargeBlockCount < LargeBlockLimit)
          memAlloc_NC(262144);
        std::fputs("1024 held\n", stderr);
        memAlloc_NC(262144);
      },
      ::testing::ExitedWithCode(1),
      "^1024 held\n" + FailureLine("MemAlloc.cpp", 98, "memAlloc_NC") + "$");
}

// After a free, the block counts as not given, so a second memFree or a memRealloc stops in
// IsGivenBlock.
TEST(MemAllocDeath, FreeingTwiceFails) {
  void *block = memAlloc_NC(30);
  memFree(block);
  EXPECT_FAILURE(memFree(block), "MBStock.cpp", 102, "MBStock::IsGivenBlock");
  EXPECT_FAILURE(memRealloc(block, 100), "MBStock.cpp", 102,
                 "MBStock::IsGivenBlock");
}

TEST(MemAllocDeath, ForeignAddressesFail) {
  static int notABlock;
  // An address outside every pool and the table fails in memFree or memRealloc itself. An address
  // inside a pool but not at a block start fails in Block2Index.
  EXPECT_FAILURE(memFree(&notABlock), "MemAlloc.cpp", 159, "memFree");
  EXPECT_FAILURE(memRealloc(&notABlock, 4), "MemAlloc.cpp", 126, "memRealloc");
  auto *block = static_cast<char *>(memAlloc_NC(100));
  EXPECT_FAILURE(memFree(block + 4), "MBStock.cpp", 24, "MBStock::Block2Index");
  memFree(block);
}

TEST(MemAllocDeath, SizesOutOfRangeFail) {
  // The REAL_ functions accept sizes from 0 to 1000000000. The zeroed variant reports its size
  // failures from REAL_memAlloc's check.
  EXPECT_FAILURE(memAlloc_NC(-1), "MemAlloc.cpp", 93, "memAlloc_NC");
  EXPECT_FAILURE(REAL_memAlloc(-1), "MemAlloc.cpp", 7, "REAL_memAlloc");
  EXPECT_FAILURE(REAL_memAlloc(1000000001), "MemAlloc.cpp", 7, "REAL_memAlloc");
  EXPECT_FAILURE(REAL_memAllocZeroed(-1), "MemAlloc.cpp", 7, "REAL_memAlloc");
  EXPECT_FAILURE(REAL_memAllocZeroed(1000000001), "MemAlloc.cpp", 7,
                 "REAL_memAlloc");
  void *block = REAL_memAlloc(0);
  EXPECT_FAILURE(REAL_memRealloc(block, -1), "MemAlloc.cpp", 15,
                 "REAL_memRealloc");
  EXPECT_FAILURE(REAL_memRealloc(block, 1000000001), "MemAlloc.cpp", 15,
                 "REAL_memRealloc");
  // The REAL_ functions hand out system-heap memory, so their blocks are released with std::free.
  std::free(block);
}

// Even where the heap reuses memory that held other data.
TEST(MemAlloc, ZeroedSystemBlocksReadAsZero) {
  for (int size : {0, 100, 300000}) {
    SCOPED_TRACE(size);
    void *dirty = REAL_memAlloc(size);
    std::memset(dirty, 0xA5, size_t(std::max(size, 1)));
    // Freeing a block filled with 0xA5 first means that if the heap reuses that memory, only real
    // zeroing makes the bytes read as zero.
    std::free(dirty);
    auto *block = static_cast<unsigned char *>(REAL_memAllocZeroed(size));
    EXPECT_EQ(std::count(block, block + std::max(size, 1), 0),
              std::max(size, 1));
    std::free(block);
  }
}

TEST(MBStock, FreshStockHandsOutItsHighestBlockFirst) {
  // A region holds 16 blocks of 262144 bytes, so indices run from 0 to 15. A returned block is the
  // next one handed out, and after it the count continues down from 13.
  MBStock &stock = keptStock(262144);
  void *first = stock.TakeBlock();
  EXPECT_EQ(first, stock.Index2Block(15));
  EXPECT_EQ(stock.TakeBlock(), stock.Index2Block(14));
  EXPECT_EQ(stock.ReturnBlock(first), 1);
  EXPECT_EQ(stock.TakeBlock(), first);
  EXPECT_EQ(stock.TakeBlock(), stock.Index2Block(13))
      << "then on down through the region";
}

TEST(MBStock, ExhaustedStockChainsAnother) {
  MBStock &stock = keptStock(4);
  const int blocks = stock.BlockCount();
  // A region of 4-byte blocks holds 1048576 of them. Once all are taken, the next block comes from
  // a chained stock, and it goes back to that stock, so this stock's free count stays 0.
  ASSERT_EQ(blocks, 1048576);
  for (int i = 0; i < blocks; ++i)
    stock.TakeBlock();
  EXPECT_EQ(stock.FreeCount(), 0);
  void *chained = stock.TakeBlock();
  EXPECT_EQ(stock.IsGivenBlock(chained), 1);
  EXPECT_EQ(stock.ReturnBlock(chained), 1);
  EXPECT_EQ(stock.FreeCount(), 0) << "the block went back to the chained stock";
}

TEST(MBStockDeath, BadBlockSizesAndIndicesFail) {
  const struct {
    int size;
    int line;
  } sizes[] = {{0, 42}, {-4, 42}, {MBStock::RegionSize + 1, 43}, {3, 44}};
  for (const auto &c : sizes)
    EXPECT_FAILURE(MBStock stock(c.size), "MBStock.cpp", c.line,
                   "MBStock::MBStock");
  MBStock &stock = keptStock(1024);
  // A 1024-byte stock has 4096 blocks, so -1 and 4096 are out of range. Addresses just before the
  // first block or at the end of the region also fail, as does a block that was never handed out.
  EXPECT_FAILURE(stock.Index2Block(-1), "MBStock.cpp", 30,
                 "MBStock::Index2Block");
  EXPECT_FAILURE(stock.Index2Block(4096), "MBStock.cpp", 31,
                 "MBStock::Index2Block");
  unsigned char *first = stock.Index2Block(0);
  EXPECT_FAILURE(stock.Block2Index(first - 1), "MBStock.cpp", 19,
                 "MBStock::Block2Index");
  EXPECT_FAILURE(stock.Block2Index(first + MBStock::RegionSize), "MBStock.cpp",
                 20, "MBStock::Block2Index");
  EXPECT_FAILURE(stock.IsGivenBlock(first), "MBStock.cpp", 102,
                 "MBStock::IsGivenBlock");
}

} // namespace
