/*
 * Builds the cut table from a fixed list of grids, each picture cut row by row into equal cells,
 * so a cut's number is its place in that order and the total must equal DerCount. Der turns a cut
 * number into a graphic for a given picture cluster and caches handles in the cluster's own list.
 * LoadDer makes the sub-picture, and UnloadDer deletes the cached handles so the next Der remakes
 * them.
 */
#include "Derivation.h"

#include "Kit.h"

#include <algorithm>
#include <vector>

autoList<DerInfo_st *> *DerList;

namespace {

constexpr int CoordinateLimit = 1000000000;
// What a cut reaching beyond its picture shows instead: the top-left
// corner of picture 0, at most this large.
constexpr int FallbackSide = 50;

// A grid of equal cells, cut row by row from each picture in turn.
struct CutRun {
  std::vector<int> pictures;
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  int left;
  int top;
};

const std::vector<CutRun> &cutRuns() {
  // Order fixes numbering: the first grid gives cuts 0-3, and the second grid's ten pictures of 3
  // by 5 cells give cuts 4-153. The listed picture order, as in 30, 31, 29, is kept.
  static const std::vector<CutRun> runs = {
      {{0}, 25, 25, 2, 2, 0, 0},
      {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 120, 120, 3, 5, 0, 0},
      {{13, 14, 15, 16, 17, 18, 19, 20, 21}, 120, 120, 1, 10, 0, 0},
      {{22, 23, 24}, 60, 60, 2, 10, 0, 0},
      {{26}, 120, 120, 1, 14, 0, 0},
      {{30, 31, 29}, 16, 16, 4, 4, 64, 0},
      {{32}, 640, 240, 7, 1, 0, 0},
      {{36}, 16, 16, 24, 32, 0, 0},
      {{37}, 16, 16, 32, 32, 0, 0},
      {{38}, 32, 32, 16, 8, 0, 0},
      {{39, 40, 41}, 32, 32, 16, 16, 0, 0},
      {{42, 43, 44, 45, 46, 47, 48, 49, 50}, 120, 120, 4, 5, 0, 0},
      {{57}, 200, 200, 2, 5, 0, 0},
  };
  return runs;
}

void addCut(int picture, int x, int y, int width, int height) {
  auto *cut = static_cast<DerInfo_st *>(memAlloc(sizeof(DerInfo_st)));
  *cut = {picture, x, y, width, height};
  DerList->AddElement(cut);
}

void addRun(const CutRun &run) {
  // In the second grid, picture 3, row 1, column 2 is cut at x 240, y 120 and gets number 4 + 5 +
  // 2 = 11.
  for (int picture : run.pictures)
    for (int row = 0; row < run.rows; ++row)
      for (int column = 0; column < run.columns; ++column)
        addCut(picture, run.left + column * run.cellWidth,
               run.top + row * run.cellHeight, run.cellWidth, run.cellHeight);
}

bool fitsIn(int x, int y, int width, int height, const PicInfo_st *source) {
  // Checks only the right and bottom edges; LoadDer has already kept x and y at zero or above.
  return x + width <= source->width && y + height <= source->height;
}

int fallbackCut(int width, int height) {
  // Takes picture 0 from GetPictureCluster's cluster, not from the cluster the cut was asked for.
  PicInfo_st *corner = GetPictureCluster()->GetHandle(0);
  return KitCreateSubPicture(0, 0, std::min(width, FallbackSide),
                             std::min(height, FallbackSide), corner->handle);
}

// Gaps below n are filled with "no graphic".
void storeDerHandle(autoList<int> *cache, int n, int handle) {
  if (n < cache->count) {
    cache->SetElement(n, handle);
    return;
  }
  // With 2 handles and n 5, slots 2-4 get KIT_NO_HANDLE and the handle lands at 5.
  while (cache->count < n)
    cache->AddElement(KIT_NO_HANDLE);
  cache->AddElement(handle);
}

} // namespace

void CreateDerList() {
  DerList = new autoList<DerInfo_st *>();
  for (const CutRun &run : cutRuns())
    addRun(run);
  if (DerList->count != DerCount)
    errorExit(__FILE__, 85, "CreateDerList");
}

autoList<DerInfo_st *> *getDerList() {
  if (DerList == nullptr)
    CreateDerList();
  return DerList;
}

int Der(PicCluster *cluster, int n) {
  if (n < 0 || n >= DerCount)
    errorExit(__FILE__, 133, "Der");
  autoList<int> *cache = getDerHandleList(cluster);
  // KIT_NO_HANDLE marks a cut not yet made, such as a gap left by storeDerHandle.
  if (n < cache->count && cache->GetElement(n) != KIT_NO_HANDLE)
    return cache->GetElement(n);
  DerInfo_st *cut = getDerList()->GetElement(n);
  PicInfo_st *source = cluster->GetHandle(cut->picture);
  int handle = LoadDer(cut->x, cut->y, cut->width, cut->height, source);
  storeDerHandle(cache, n, handle);
  return handle;
}

int LoadDer(int x, int y, int width, int height, PicInfo_st *source) {
  if (x < 0 || x > CoordinateLimit)
    errorExit(__FILE__, 100, "LoadDer");
  if (y < 0 || y > CoordinateLimit)
    errorExit(__FILE__, 101, "LoadDer");
  // Comparing with the limit minus x keeps x + width from overflowing.
  if (width < 1 || width > CoordinateLimit - x)
    errorExit(__FILE__, 102, "LoadDer");
  if (height < 1 || height > CoordinateLimit - y)
    errorExit(__FILE__, 103, "LoadDer");
  int handle = fitsIn(x, y, width, height, source)
                   ? KitCreateSubPicture(x, y, width, height, source->handle)
                   : fallbackCut(width, height);
  if (handle == KIT_NO_HANDLE)
    errorExit(__FILE__, 120, "LoadDer");
  return handle;
}

void UnloadDer(PicCluster *cluster) {
  autoList<int> *cache = getDerHandleList(cluster);
  for (int i = 0; i < cache->count; ++i) {
    int handle = cache->GetElement(i);
    if (handle != KIT_NO_HANDLE && KitDeleteHandle(handle, 0) != 0)
      errorExit(__FILE__, 128, "UnloadDer");
  }
  // Dropping the count makes every later Der remake its handle.
  cache->count = 0;
}

autoList<int> *getDerHandleList(PicCluster *cluster) {
  if (cluster->derHandles == nullptr)
    cluster->derHandles = new autoList<int>();
  return cluster->derHandles;
}
