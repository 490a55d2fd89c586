// Keyboard, pads and mouse, as the seam reports them.
#include "Kit.h"
#include "KitSeam.h"

using namespace kit;

int KitGetKeyboardState(unsigned char states[256]) {
  seam::Trace("KitGetKeyboardState", {});
  if (!states)
    return -1;
  seam::KeyboardState(states);
  return 0;
}

int KitIsKeyDown(int scanCode) {
  seam::Trace("KitIsKeyDown", {scanCode});
  bool known = scanCode >= 0 && scanCode < 256;
  return known && seam::KeyDown(scanCode) ? 1 : 0;
}

int KitGetPadCount() {
  seam::Trace("KitGetPadCount", {});
  return seam::PadCount();
}

int KitGetPadState(int pad) {
  seam::Trace("KitGetPadState", {pad});
  return seam::PadMask(pad);
}

int KitGetMouseButtons() {
  seam::Trace("KitGetMouseButtons", {});
  return seam::MouseButtons();
}

int KitGetWheelDelta(int resetAfterReading) {
  seam::Trace("KitGetWheelDelta", {resetAfterReading});
  return seam::WheelDelta(resetAfterReading != 0);
}

int KitGetMousePos(int *x, int *y) {
  seam::Trace("KitGetMousePos", {});
  int mouseX = 0, mouseY = 0;
  seam::MousePosition(&mouseX, &mouseY);
  if (x)
    *x = mouseX;
  if (y)
    *y = mouseY;
  return 0;
}
