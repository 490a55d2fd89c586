#include "Engine.h"

#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "Main.h"
#include "Mouse.h"
#include "Music.h"
#include "Pad.h"
#include "SoundEffect.h"
#include "SubScreen.h"
#include "System.h"
#include "taskList.h"

int FrameCount;
int SceneFrameCount;
int InputLock;
int WindowActive;
int64_t LastFrameTime;

namespace {

bool LastFrameKept;

constexpr int FrameCountLimit = 1000000000;

// At most one sound entry a frame: music waits for a frame without an
// effect play.
void playQueuedSound() {
  if (!SEEachFrame())
    MusicEachFrame();
}

bool windowOfLogicalSize() {
  return WindowWidth == LogicalWidth && WindowHeight == LogicalHeight;
}

bool drawsOnLogicalScreen() {
  return LastFrameKept || !windowOfLogicalSize();
}

// A logical screen left without a surface by a size change is no target.
void stretchLogicalScreen() {
  if (MainScreen == nullptr || CurrDrawScreen != MainScreen->handle)
    return;
  ChangeDrawScreen(KIT_BACK_BUFFER);
  if (KitBlitStretched(0, 0, WindowWidth, WindowHeight, GetHandle(MainScreen),
                       0) != 0)
    errorExit(__FILE__, 41, "EachFrame");
}

void endOnEscapeOrClose() {
  if (KitIsKeyDown(KIT_KEY_ESCAPE) || KitPumpMessages() == -1)
    EndProc();
}

void advanceCounters() {
  if (++FrameCount > FrameCountLimit)
    errorExit(__FILE__, 58, "EachFrame");
  ++SceneFrameCount;
  if (InputLock > 0)
    --InputLock;
  else if (InputLock < 0)
    ++InputLock;
}

void updateInput() {
  WindowActive = KitIsWindowActive() != 0;
  PadEachFrame();
  KeyEachFrame();
  VirtualButtonEachFrame();
  MouseEachFrame();
}

} // namespace

// A logical screen kept from an earlier window size is stale: a window
// of logical size is drawn on directly.
void RestoreDrawScreen() {
  if (!drawsOnLogicalScreen()) {
    ChangeDrawScreen(KIT_BACK_BUFFER);
    return;
  }
  if (MainScreen == nullptr)
    MainScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 0);
  ChangeDrawScreen(MainScreen);
}

void KeepLastFrame(bool keep) {
  if (keep == LastFrameKept)
    return;
  LastFrameKept = keep;
  RestoreDrawScreen();
  // Nothing draws on the logical screen any more.
  if (!drawsOnLogicalScreen() && MainScreen != nullptr) {
    ReleaseSubScreen(MainScreen);
    MainScreen = nullptr;
  }
}

void countFrameTime() {
  LastFrameTime = GetCurrTime();
}

void EachFrame() {
  playQueuedSound();
  runTaskList(MainTaskList);
  CurtainEachFrame();
  stretchLogicalScreen();
  KitPresentFrame();
  endOnEscapeOrClose();
  countFrameTime();
  advanceCounters();
  updateInput();
  // The next frame is drawn on the logical screen again, which the next
  // frame step stretches onto the window.
  if (drawsOnLogicalScreen())
    RestoreDrawScreen();
}
