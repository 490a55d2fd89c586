#include "Pad.h"

#include "Engine.h"
#include "Ground.h"
#include "InputCounter.h"
#include "Kit.h"
#include "System.h"

#include <algorithm>

int PadCount = -1;
int PadCounters[PadLimit][PadButtonCount];
int PadLastMasks[PadLimit];

namespace {

// The pad in use is chosen only once the first frames have passed, so a
// button held at start does not choose it.
constexpr int PadChoiceAfterFrame = 10;

// Pads connected later in the run are not seen. Linux lists virtual
// devices among the pads, so a long list must not stop the game: the
// first sixteen are used.
void countPadsOnce() {
  if (PadCount != -1)
    return;
  PadCount = KitGetPadCount();
  if (PadCount < 0)
    errorExit(__FILE__, 19, "GetPadCount");
  PadCount = std::min(PadCount, PadLimit);
}

void choosePadInUse(int pad, int mask) {
  if (PadInUse == -1 && FrameCount > PadChoiceAfterFrame &&
      PadLastMasks[pad] == 0 && mask != 0)
    PadInUse = pad;
}

} // namespace

void PadEachFrame() {
  countPadsOnce();
  for (int pad = 0; pad < PadCount; ++pad) {
    int mask = WindowActive ? KitGetPadState(pad + 1) : 0;
    for (int button = 0; button < PadButtonCount; ++button)
      stepCounter(PadCounters[pad][button],
                  (unsigned(mask) & (1u << button)) != 0);
    choosePadInUse(pad, mask);
    PadLastMasks[pad] = mask;
  }
}

int GetPadInput(int pad, int button) {
  if (pad < 0 || pad >= PadLimit)
    errorExit(__FILE__, 66, "GetPadInput");
  if (button < 0 || button >= PadButtonCount)
    errorExit(__FILE__, 67, "GetPadInput");
  return InputLock != 0 ? 0 : PadCounters[pad][button];
}
