// The memory layer: nine pools of fixed-size blocks for requests below
// 256 KiB, and tracked system blocks for larger ones. Pools never shrink.
#pragma once

#include "MBStock.h"

constexpr int PoolCount = 9;
constexpr int LargeBlockLimit = 1024;

extern MBStock *BlockPools[PoolCount];
extern void *LargeBlocks[LargeBlockLimit];
extern int LargeBlockCount;

void *REAL_memAlloc(int size);
// The same, all zero.
void *REAL_memAllocZeroed(int size);
void *REAL_memRealloc(void *block, int size);

void InitMemAlloc();
void *memAlloc_NC(int size);
void *memAlloc(int size);
void *memRealloc(void *block, int size);
void memFree(void *block);
int findLargeBlock(void *block);
