/*
 * Shared helpers for the settings screens: reading the up, down, cancel and decide buttons, moving
 * and clamping a list cursor, printing menu lines and ending each frame. Each printed line moves
 * PrintCursorY down by one line height, so a page is built by calling these in order after its
 * setup and before EndMenuFrame.
 */
#include "_MainMenu.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "_GameTools.h"

#include <algorithm>

namespace {

constexpr int MenuFrameTiles = 318;
constexpr int DimFrames = 60;
constexpr double DimLevel = -0.3;
constexpr int LeaveFadeFrames = 30;

} // namespace

// When DOWN and UP are both pushed, DOWN wins and the step is 1.
int MenuUpDownStep() {
  if (IsButtonPushed(VB_DOWN))
    return 1;
  return IsButtonPushed(VB_UP) ? -1 : 0;
}

// Unlike MenuUpDownStep, pushing both cancels out to 0.
int MenuUpDownSum() {
  return int(IsButtonPushed(VB_DOWN)) - int(IsButtonPushed(VB_UP));
}

// itemCount must be at least 1, since std::clamp needs its low bound not above its high one.
int ClampMenuCursor(int cursor, int itemCount) {
  return std::clamp(cursor, 0, itemCount - 1);
}

// Keeps stepping the same way past items passedOver names, then clamps: from 2 with step 1, if
// item 3 is passed over and 4 is not, the result is 4. passedOver may be asked about indices
// beyond either end.
int StepMenuCursor(int cursor, int step, int itemCount,
                   const std::function<bool(int)> &passedOver) {
  cursor += step;
  while (step != 0 && passedOver(cursor))
    cursor += step;
  return ClampMenuCursor(cursor, itemCount);
}

// The first CANCEL only moves the cursor to the leaving item; a CANCEL while already there returns
// true.
bool MenuCancelLeaves(int &cursor, int leavingItem) {
  if (!IsButtonPushed(VB_X))
    return false;
  if (cursor == leavingItem)
    return true;
  cursor = leavingItem;
  return false;
}

bool MenuDecided() {
  return IsButtonPushed(VB_Z);
}

char MenuMark(bool underCursor) {
  return underCursor ? '>' : ' ';
}

void PrintMenuLine(const char *text, MenuInk ink) {
  PrintSetting.colour = KitMakeColor(ink.red, ink.green, ink.blue);
  PrintSetting.outline = 1;
  PrintSetting.outlineColour =
      KitMakeColor(ink.outlineRed, ink.outlineGreen, ink.outlineBlue);
  Print(text);
  PrintCursorX = 0;
  PrintCursorY += PrintLineHeight;
}

// Takes ownership of text and frees it with memFree after printing.
void PrintMenuLine_x(char *text, MenuInk ink) {
  PrintMenuLine(text, ink);
  memFree(text);
}

void PrintMenuItem(const char *format, bool underCursor, MenuInk ink,
                   int number) {
  // The format takes the mark as its %c and may read number after it.
  PrintMenuLine_x(xcout(format, MenuMark(underCursor), number), ink);
}

void PrintMenuItems(const char *const *formats, int count, int cursor) {
  for (int item = 0; item < count; ++item)
    PrintMenuItem(formats[item], item == cursor, MenuWhite);
}

// A black rectangle blended at alpha is drawn first, then the window frame over it.
void DrawMenuPanel(int left, int top, int width, int height, double alpha) {
  DrawBlendedRect(PlainPicture, left, top, left + width, top + height,
                  {0, 0, 0}, alpha);
  DrawWindowFrame(width, height, MenuFrameTiles, left, top);
}

void EndMenuFrame() {
  ResetPrint();
  EachFrame();
}

void EnterSubMenu() {
  FadeCurtain(DimFrames, DimLevel);
  InputLock = 1;
}

void LeaveSubMenu() {
  FadeCurtain(LeaveFadeFrames, 0);
  InputLock = 1;
}
