/*
 * Keeps a frame counter for each keyboard key and for each virtual button, where a virtual button
 * merges a key with a mapped pad button. VirtualButtonEachFrame reads the key counters through
 * GetKeyInput as KeyEachFrame last stepped them.
 */
#include "Keyboard.h"

#include "Engine.h"
#include "InputCounter.h"
#include "Kit.h"
#include "Pad.h"
#include "System.h"

int KeyCounters[KeyCount];
unsigned char KeyStates[KeyCount];
int VirtualButtonCounters[VirtualButtonCount];

namespace {

struct SlotSource {
  int scanCode;
  // The entry of the pad button map that feeds the slot: B and N act on a
  // pad as C and V do.
  int padMapEntry;
};

constexpr SlotSource SlotSources[VirtualButtonCount] = {
    {KIT_KEY_DOWN, 0},   {KIT_KEY_LEFT, 1},   {KIT_KEY_RIGHT, 2},
    {KIT_KEY_UP, 3},     {KIT_KEY_Z, 4},      {KIT_KEY_X, 5},
    {KIT_KEY_C, 6},      {KIT_KEY_V, 7},      {KIT_KEY_B, 6},
    {KIT_KEY_N, 7},      {KIT_KEY_A, 10},     {KIT_KEY_S, 11},
    {KIT_KEY_SPACE, 12}, {KIT_KEY_RETURN, 13}};

constexpr int RepeatStart = 18;
constexpr int RepeatInterval = 4;

} // namespace

void KeyEachFrame() {
  // While the window is inactive no state is read and every key steps as released: a held key
  // shows -1 once, then 0.
  bool read = WindowActive != 0;
  if (read && KitGetKeyboardState(KeyStates) != 0)
    errorExit(__FILE__, 11, "KeyEachFrame");
  for (int i = 0; i < KeyCount; ++i)
    stepCounter(KeyCounters[i], read && KeyStates[i] != 0);
}

int GetKeyInput(int scanCode) {
  if (scanCode < 0 || scanCode >= KeyCount)
    errorExit(__FILE__, 30, "GetKeyInput");
  // While input is locked every key reads as idle, so the virtual buttons step as released.
  return InputLock != 0 ? 0 : KeyCounters[scanCode];
}

void updateVirtualButton(int scanCode, int padButton, int slot) {
  int key = GetKeyInput(scanCode);
  int pad = 0;
  // -1 marks a slot with no pad button; when no pad is chosen, pad 0 is read.
  if (padButton != -1)
    pad = GetPadInput(PadInUse == -1 ? 0 : PadInUse, padButton);
  stepCounter(VirtualButtonCounters[slot], key >= 1 || pad >= 1);
}

void VirtualButtonEachFrame() {
  for (int slot = 0; slot < VirtualButtonCount; ++slot)
    updateVirtualButton(SlotSources[slot].scanCode,
                        PadButtonMap[SlotSources[slot].padMapEntry], slot);
}

bool IsButtonPushed(int button) {
  return InputLock == 0 && IsRepeatPush(VirtualButtonCounters[button]);
}

bool IsRepeatPush(int counter) {
  // Repeats fall every 4 frames from frame 18 on: frame 19 gives (19 - 17) % 4 = 2, so no push.
  return counter == 1 || (counter >= RepeatStart &&
                          (counter - (RepeatStart - 1)) % RepeatInterval == 1);
}
