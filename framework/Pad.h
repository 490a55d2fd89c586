// Pad button counters and the choice of the pad in use.
#pragma once

constexpr int PadLimit = 16;
constexpr int PadButtonCount = 32;

extern int PadCount;
extern int PadCounters[PadLimit][PadButtonCount];
extern int PadLastMasks[PadLimit];

void PadEachFrame();
int GetPadInput(int pad, int button);
