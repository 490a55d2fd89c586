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

constexpr int FrameCountLimit = 1000000000;

// At most one sound entry a frame: music waits for a frame without an
// effect play.
void playQueuedSound() {
  if (!SEEachFrame())
    MusicEachFrame();
}

void stretchLogicalScreen() {
  if (MainScreen == nullptr || CurrDrawScreen != GetHandle(MainScreen))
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

// A window of another size draws the next frame on the 800 x 600 logical
// screen, which the next frame step stretches onto it.
void directDrawingToLogicalScreen() {
  if (WindowWidth == LogicalWidth && WindowHeight == LogicalHeight)
    return;
  if (MainScreen == nullptr)
    MainScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 0);
  ChangeDrawScreen(MainScreen);
}

} // namespace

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
  directDrawingToLogicalScreen();
}
