// Key counters, the virtual buttons and key repeat.
#pragma once

#include "Ground.h"

constexpr int KeyCount = 256;

enum VirtualButton {
  VB_DOWN,
  VB_LEFT,
  VB_RIGHT,
  VB_UP,
  VB_Z,
  VB_X,
  VB_C,
  VB_V,
  VB_B,
  VB_N,
  VB_A,
  VB_S,
  VB_SPACE,
  VB_RETURN,
};

extern int KeyCounters[KeyCount];
extern unsigned char KeyStates[KeyCount];
extern int VirtualButtonCounters[VirtualButtonCount];

void KeyEachFrame();
int GetKeyInput(int scanCode);
void updateVirtualButton(int scanCode, int padButton, int slot);
void VirtualButtonEachFrame();
// True on the frame of the press, then on frames 18, 22, 26 ... of holding.
bool IsRepeatPush(int counter);
// A virtual button pushed in that sense, seen only while input is not
// locked: how screens and the floor read a push.
bool IsButtonPushed(int button);
