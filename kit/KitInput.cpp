// Keyboard, pads and mouse, as the seam reports them.
#include "Kit.h"
#include "KitSeam.h"

using namespace kit;

int KitGetKeyboardState(unsigned char states[256]) {
  seam::Trace("KitGetKeyboardState", {});
  if (!states)
    return -1;
  // Keys pressed and released between two pumps are set to 1 on top of the live states, so they
  // still read as down until the next pump.
  seam::KeyboardState(states);
  const Presses &presses = seam::PressesSeen();
  for (int code = 0; code < 256; ++code)
    if (presses.KeyShown(code))
      states[code] = 1;
  return 0;
}

int KitIsKeyDown(int scanCode) {
  seam::Trace("KitIsKeyDown", {scanCode});
  // Codes outside 0 to 255 read as up without asking the seam.
  bool known = scanCode >= 0 && scanCode < 256;
  bool down = known && (seam::KeyDown(scanCode) ||
                        seam::PressesSeen().KeyShown(scanCode));
  return down ? 1 : 0;
}

int KitGetPadCount() {
  seam::Trace("KitGetPadCount", {});
  return seam::PadCount();
}

int KitGetPadState(int pad) {
  seam::Trace("KitGetPadState", {pad});
  // Pads are numbered from 1; pad 0 or one past the count gives an empty mask.
  if (pad < 1 || pad > seam::PadCount())
    return 0;
  return seam::PadMask(pad) | seam::PressesSeen().PadShown(pad);
}

int KitGetMouseButtons() {
  seam::Trace("KitGetMouseButtons", {});
  return seam::MouseButtons() | seam::PressesSeen().MouseShown();
}

int KitGetWheelDelta(int resetAfterReading) {
  seam::Trace("KitGetWheelDelta", {resetAfterReading});
  return seam::WheelDelta(resetAfterReading != 0);
}

int KitGetMousePos(int *x, int *y) {
  seam::Trace("KitGetMousePos", {});
  int mouseX = 0, mouseY = 0;
  seam::MousePosition(&mouseX, &mouseY);
  // Either pointer may be null; that coordinate is simply not written.
  if (x)
    *x = mouseX;
  if (y)
    *y = mouseY;
  return 0;
}
