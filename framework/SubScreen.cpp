/*
 * Keeps a registry of off-screen drawing surfaces whose kit render targets are made lazily and can
 * be dropped and made again. CreateSubScreen only records size and alpha; GetHandle makes the
 * target on first need. ChangeDrawScreen sends drawing to a target and records it in
 * CurrDrawScreen. UnloadAllSubScreenHandle deletes every target but keeps the records, so the next
 * GetHandle on each one makes a fresh target. ReleaseSubScreen takes a record out of the registry
 * and frees it.
 */
#include "SubScreen.h"

#include "Kit.h"

int CurrDrawScreen = KIT_BACK_BUFFER;

namespace {

constexpr int SizeLimit = 1000000000;

autoList<SubScreen_st *> *SubScreenList;

void deleteSurface(SubScreen_st *screen, int failureLine,
                   const char *operation) {
  if (KitDeleteHandle(screen->handle, 0) != 0)
    errorExit(__FILE__, failureLine, operation);
  // KIT_NO_HANDLE marks the screen as needing a new target on its next GetHandle.
  screen->handle = KIT_NO_HANDLE;
}

// Linear search by pointer; -1 for a screen that is not registered, such as one already released.
int indexOf(SubScreen_st *screen) {
  autoList<SubScreen_st *> *list = getSubScreenList();
  for (int i = 0; i < list->count; ++i)
    if (list->GetElement(i) == screen)
      return i;
  return -1;
}

} // namespace

autoList<SubScreen_st *> *getSubScreenList() {
  if (SubScreenList == nullptr)
    SubScreenList = new autoList<SubScreen_st *>();
  return SubScreenList;
}

SubScreen_st *CreateSubScreen(int width, int height, int alpha) {
  if (width < 1 || width > SizeLimit)
    errorExit(__FILE__, 7, "CreateSubScreen");
  if (height < 1 || height > SizeLimit)
    errorExit(__FILE__, 8, "CreateSubScreen");
  auto *screen = static_cast<SubScreen_st *>(memAlloc(sizeof(SubScreen_st)));
  *screen = {width, height, alpha, KIT_NO_HANDLE};
  getSubScreenList()->AddElement(screen);
  return screen;
}

int GetHandle(SubScreen_st *screen) {
  if (screen == nullptr)
    errorExit(__FILE__, 43, "GetHandle");
  if (screen->handle == KIT_NO_HANDLE) {
    // Any nonzero alpha asks the kit for a target with an alpha channel.
    screen->handle = KitCreateRenderTarget(screen->width, screen->height,
                                           screen->alpha ? 1 : 0);
    if (screen->handle == KIT_NO_HANDLE)
      errorExit(__FILE__, 48, "GetHandle");
  }
  return screen->handle;
}

void ChangeDrawScreen(int handle) {
  if (KitSetRenderTarget(handle) != 0)
    errorExit(__FILE__, 65, "ChangeDrawScreen");
  // CurrDrawScreen changes only after the kit accepted the target.
  CurrDrawScreen = handle;
}

void ChangeDrawScreen(SubScreen_st *screen) {
  ChangeDrawScreen(GetHandle(screen));
}

void ReleaseSubScreen(SubScreen_st *screen) {
  if (screen == nullptr)
    return;
  int index = indexOf(screen);
  if (index == -1)
    errorExit(__FILE__, 33, "ReleaseSubScreen");
  getSubScreenList()->FastDesertElement(index);
  if (screen->handle != KIT_NO_HANDLE)
    deleteSurface(screen, 37, "ReleaseSubScreen");
  memFree(screen);
}

void UnloadAllSubScreenHandle() {
  // Drawing goes back to the back buffer first, so neither the kit's target nor CurrDrawScreen is
  // left on a surface deleted below.
  ChangeDrawScreen(KIT_BACK_BUFFER);
  autoList<SubScreen_st *> *list = getSubScreenList();
  for (int i = 0; i < list->count; ++i) {
    SubScreen_st *screen = list->GetElement(i);
    if (screen->handle != KIT_NO_HANDLE)
      deleteSurface(screen, 113, "UnloadAllSubScreenHandle");
  }
}
