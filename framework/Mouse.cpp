#include "Mouse.h"

#include "Engine.h"
#include "Ground.h"
#include "InputCounter.h"
#include "Kit.h"
#include "System.h"

#include <algorithm>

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
  MouseX = MouseX * LogicalWidth / WindowWidth;
  MouseY = MouseY * LogicalHeight / WindowHeight;
}
