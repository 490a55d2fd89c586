/*
 * Walks the player through giving each game action a pad button, one action at a time, writing the
 * answers straight into PadButtonMap. PadConfig keeps a copy of the map, clears the slots no
 * action uses, then each frame takes one pad button and the SPACE key through answerEntries and
 * redraws the list. Pressing Z or X on the keyboard puts the copy back and stops. Answering the
 * last entry keeps the new map.
 */
#include "_MainMenu.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Pad.h"
#include "Tools.h"

#include <algorithm>

namespace {

struct PadEntry {
  const char *name;
  // The slot of PadButtonMap it writes: its virtual button.
  int slot;
};

constexpr PadEntry PadEntries[] = {
    {"UP", VB_UP},
    {"DOWN", VB_DOWN},
    {"LEFT", VB_LEFT},
    {"RIGHT", VB_RIGHT},
    {"JUMP / DECIDE", VB_Z},
    {"SLOW / CANCEL", VB_X},
    {"CREATE RESPAWN POINT", VB_C},
    {"SCOPE", VB_A},
    {"QUICK RESPAWN", VB_S},
    {"PAUSE", VB_SPACE},
};
constexpr int EntryCount = int(sizeof(PadEntries) / sizeof(PadEntries[0]));

// The slots no entry asks for; the pad drives none of them afterwards.
constexpr int FreeSlots[] = {VB_V, VB_B, VB_N, VB_RETURN};

constexpr int NoButton = -1;
constexpr int LineHeight = 36;

// Entries and PadButtonMap meet only here: entry 4 (JUMP / DECIDE) reads and writes
// PadButtonMap[VB_Z].
int &entrySlot(int entry) {
  return PadButtonMap[PadEntries[entry].slot];
}

bool keyPushed(int scanCode) {
  return GetKeyInput(scanCode) == 1;
}

// Only entries already answered count, so a button may still sit in a later entry's slot from the
// old map; that slot is rewritten when its entry is asked.
bool givenBefore(int button, int entry) {
  for (int earlier = 0; earlier < entry; ++earlier)
    if (entrySlot(earlier) == button)
      return true;
  return false;
}

// Entries from the asked one on show no button, since their slots still hold the old map; with
// asked 3, entries 0 to 2 show their new buttons and entry 3 carries the '>' mark.
void printEntry(int entry, int asked) {
  const char mark = MenuMark(entry == asked);
  const char *name = PadEntries[entry].name;
  const int button = entrySlot(entry);
  if (entry >= asked)
    PrintMenuLine_x(xcout("[%c] %s BUTTON", mark, name));
  else if (button == NoButton)
    PrintMenuLine_x(xcout("[%c] %s BUTTON -> NOT ASSIGNED", mark, name));
  else
    PrintMenuLine_x(xcout("[%c] %s BUTTON -> %d", mark, name, button));
}

void drawPadConfig(int asked) {
  BeginSettingPage("**** PAD CONFIG ****", LineHeight);
  for (int entry = 0; entry < EntryCount; ++entry)
    printEntry(entry, asked);
  PrintCursorY += PrintLineHeight;
  PrintMenuLine("# PRESS A BUTTON INDICATING CURSOR");
  PrintMenuLine("# PRESS [X] OR [Z] KEY TO CANCEL");
  PrintMenuLine("# PRESS SPACE KEY TO SKIP ASSIGN");
  EndMenuFrame();
}

// The entry asked after this frame's pad button and SPACE.
int answerEntries(int asked) {
  // A button already given to an earlier entry is ignored, and the same entry is asked again next
  // frame.
  const int button = GetPushedPadButton();
  if (button != NoButton && !givenBefore(button, asked))
    entrySlot(asked++) = button;
  // A button and SPACE may both answer in one frame, SPACE going to the next entry; the bound test
  // keeps SPACE from writing past the last entry.
  if (asked < EntryCount && keyPushed(KIT_KEY_SPACE))
    entrySlot(asked++) = NoButton;
  return asked;
}

} // namespace

// Reads pad 0 when PadInUse is -1, and of several pushed buttons returns the lowest-numbered.
int GetPushedPadButton() {
  const int pad = PadInUse == -1 ? 0 : PadInUse;
  for (int button = 0; button < PadButtonCount; ++button)
    if (GetPadInput(pad, button) == 1)
      return button;
  return NoButton;
}

void PadConfig() {
  // The copy covers the whole map, including the free slots cleared below, so cancelling restores
  // those too.
  auto *before = static_cast<int *>(memAlloc(int(sizeof PadButtonMap)));
  std::copy(PadButtonMap, PadButtonMap + VirtualButtonCount, before);
  for (int slot : FreeSlots)
    PadButtonMap[slot] = NoButton;
  InputLock = 1;
  for (int asked = 0; asked < EntryCount;) {
    // Cancel is tested before the frame's answers, so nothing is written on a cancelling frame.
    if (keyPushed(KIT_KEY_Z) || keyPushed(KIT_KEY_X)) {
      std::copy(before, before + VirtualButtonCount, PadButtonMap);
      break;
    }
    asked = answerEntries(asked);
    // Drawn after answering, so once the last entry is answered the loop ends without drawing it.
    drawPadConfig(asked);
  }
  InputLock = 1;
  memFree(before);
}
