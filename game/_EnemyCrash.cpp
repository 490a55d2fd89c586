/*
 * Keeps the frame's enemy crash boxes in one list and tests a player-sized square against them.
 * Each box is a 32000-unit square centred on a point. The list is made on first use, along with a
 * finalizer that frees its boxes and then the list itself. ClearEnemyCrash frees the boxes but
 * keeps the list for the next frame.
 */
#include "_EnemyCrash.h"

#include "MemAlloc.h"
#include "System.h"
#include "_Enemy.h"
#include "_GameTools.h"

autoList<Crash_st *> *CrashList;

namespace {

constexpr int BoxSide = 32000;
constexpr int HalfBox = BoxSide / 2;

void releaseCrashList() {
  if (CrashList == nullptr)
    return;
  ClearEnemyCrash();
  delete CrashList;
  CrashList = nullptr;
}

} // namespace

autoList<Crash_st *> *GetCrashList() {
  if (CrashList == nullptr) {
    CrashList = new autoList<Crash_st *>();
    addFinalizer(releaseCrashList);
  }
  return CrashList;
}

void ClearEnemyCrash() {
  autoList<Crash_st *> *list = GetCrashList();
  for (int i = 0; i < list->count; ++i)
    memFree(list->GetElement(i));
  list->count = 0;
}

void AddEnemyCrash(Enemy_st *enemy) {
  AddEnemyCrashAt(enemy->x, enemy->y);
}

void AddEnemyCrashAt(int centreX, int centreY) {
  // Wide arithmetic: a centre near the int limits must fail, not wrap.
  const int64_t left = int64_t(centreX) - HalfBox;
  const int64_t top = int64_t(centreY) - HalfBox;
  if (!IsPlace(left))
    errorExit(__FILE__, 20, "AddEnemyCrash");
  if (!IsPlace(top))
    errorExit(__FILE__, 21, "AddEnemyCrash");
  auto *box = static_cast<Crash_st *>(memAlloc(sizeof(Crash_st)));
  *box = {int(left), int(top), BoxSide, BoxSide};
  GetCrashList()->AddElement(box);
}

int IsEnemyCrashed(int left, int top) {
  if (!IsPlace(left))
    errorExit(__FILE__, 42, "IsEnemyCrashed");
  if (!IsPlace(top))
    errorExit(__FILE__, 43, "IsEnemyCrashed");
  autoList<Crash_st *> *list = GetCrashList();
  for (int i = 0; i < list->count; ++i) {
    const Crash_st *b = list->GetElement(i);
    // The tests are strict, so squares that only share an edge do not overlap: a box at left 32000
    // misses one at left 0.
    if (left < b->left + b->width && b->left < left + BoxSide &&
        top < b->top + b->height && b->top < top + BoxSide)
      return 1;
  }
  return 0;
}
