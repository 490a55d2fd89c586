// Keys the benchmarks press on the scripted kit, by presented frame.
#pragma once

#include "Kit.h"
#include "KitScript.h"

// Down after frame `from`, up after frame `to`.
inline void hold(int scanCode, int from, int to) {
  KitScript::AtFrame(from, [scanCode] { KitScript::SetKey(scanCode, true); });
  KitScript::AtFrame(to, [scanCode] { KitScript::SetKey(scanCode, false); });
}

inline void press(int scanCode, int frame) {
  hold(scanCode, frame, frame + 1);
}

// Runs right with a jump now and then over the frames after `base`, letting
// go of everything by frame base + frames.
inline void runRightAndJump(int base, int frames) {
  hold(KIT_KEY_RIGHT, base + 1, base + frames - 1);
  for (int frame = base + 40; frame < base + frames - 60; frame += 70)
    hold(KIT_KEY_Z, frame, frame + 25);
}
