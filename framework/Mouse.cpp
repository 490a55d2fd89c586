#include "Mouse.h"

#include "Engine.h"
#include "Ground.h"
#include "InputCounter.h"
#include "Kit.h"
#include "System.h"

#include <algorithm>
#include <cstdint>

int MouseLeftCounter;
int MouseMiddleCounter;
int MouseRightCounter;
int MouseWheel;
int MouseX = LogicalWidth / 2;
int MouseY = LogicalHeight / 2;

namespace {

constexpr int WheelLimit = 1000000000;
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

// Rounded down: SDL reports positions beyond the window while a button is
// held, and one left of or above a window larger than the logical screen
// must stay off the screen instead of becoming 0.
int scaleToLogical(int position, int logical, int window) {
  const int64_t scaled = int64_t(position) * logical;
  const int64_t below = scaled < 0 ? window - 1 : 0;
  return int((scaled - below) / window);
}

} // namespace

void MouseEachFrame() {
  int buttons = 0;
  MouseWheel = 0;
  if (WindowActive) {
    MouseWheel = std::clamp(KitGetWheelDelta(1), -WheelLimit, WheelLimit);
    buttons = KitGetMouseButtons();
  }
  stepCounter(MouseLeftCounter, buttons & LeftButton);
  stepCounter(MouseMiddleCounter, buttons & MiddleButton);
  stepCounter(MouseRightCounter, buttons & RightButton);
}

void UpdateMousePos() {
  if (KitGetMousePos(&MouseX, &MouseY) != 0)
    errorExit(__FILE__, 43, "UpdateMousePos");
  MouseX = scaleToLogical(MouseX, LogicalWidth, WindowWidth);
  MouseY = scaleToLogical(MouseY, LogicalHeight, WindowHeight);
}
