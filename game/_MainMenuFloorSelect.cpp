/*
 * Provides two sub-menus, each opened with EnterSubMenu and closed with LeaveSubMenu, over the
 * menu background dimmed behind a panel. The floor select lists the floors in columns of four,
 * followed by RETURN. Floors the player has not reached are greyed, and the cursor passes over
 * them. Deciding on a floor plays from that floor and then leaves. The edit mode menu performs one
 * choice and then leaves. Its choices are: open the floor select on the edited floors in edit
 * mode, play the edited floors from the first, or pick an edited floor to play.
 */
#include "_MainMenu.h"

#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "_FloorMaster.h"
#include "_Map.h"

namespace {

constexpr int FloorCount = 2;
constexpr int ReturnItem = FloorCount;
constexpr int ItemCount = FloorCount + 1;
constexpr int FloorsPerColumn = 4;
constexpr int ColumnPitch = 150;

// Floor k opens once k floors have been cleared. With FloorsCleared at 0, only floor 0 is open.
// RETURN is never locked.
bool isLockedFloor(int item) {
  return item < FloorCount && item > FloorsCleared;
}

// LEFT and RIGHT move by a column of floors; the later button in
// UP, LEFT, RIGHT, DOWN wins.
int selectStep() {
  int step = 0;
  if (IsButtonPushed(VB_UP))
    step = -1;
  if (IsButtonPushed(VB_LEFT))
    step = -FloorsPerColumn;
  if (IsButtonPushed(VB_RIGHT))
    step = FloorsPerColumn;
  if (IsButtonPushed(VB_DOWN))
    step = 1;
  return step;
}

// Both screens dim the boxes behind a panel.
void drawDimmedPanel(int left, int top, int width, int height) {
  DrawMenuBack();
  // The darkening covers the boxes only.
  CurtainEachFrame();
  DrawMenuPanel(left, top, width, height, 0.5);
}

void drawFloorSelect(int cursor) {
  drawDimmedPanel(16, 20, 768, 560);
  for (int floor = 0; floor < FloorCount; ++floor) {
    // Floors sit in columns 150 pixels apart, four to a column. For example, floor 5 would be in
    // the second column (x 214) on its second line.
    SetPrint(64 + ColumnPitch * (floor / FloorsPerColumn), 64, 40);
    PrintCursorY = PrintLineHeight * (floor % FloorsPerColumn);
    PrintMenuItem("[%c] FLOOR %02d", floor == cursor,
                  isLockedFloor(floor) ? MenuGrey : MenuWhite, floor + 1);
  }
  // RETURN prints at the print cursor left by the last floor's new line.
  PrintMenuItem("[%c] RETURN", cursor == ReturnItem, MenuWhite);
  EndMenuFrame();
}

void playFrom(int floor, int edited, int editMode) {
  FadeOutMenu(0);
  FloorMasterMain(floor, edited, editMode);
  ResumeMenuMusic();
}

enum EditModeChoice {
  EditFloors,
  PlayEditedFloors,
  PlayEditedFloorSelect,
  EditModeReturn,
  EditModeItemCount
};

const char *const EditModeFormats[EditModeItemCount] = {
    "[%c] EDIT FLOORS", "[%c] PLAY EDITED FLOORS",
    "[%c] PLAY EDITED FLOORS (FLOOR SELECT)", "[%c] RETURN"};

void drawEditModeMenu(int cursor) {
  drawDimmedPanel(200, 172, 400, 256);
  SetPrint(240, 230, 40);
  for (int item = 0; item < EditModeItemCount; ++item)
    PrintMenuItem(EditModeFormats[item], item == cursor, MenuWhite);
  EndMenuFrame();
}

void decideEditModeItem(int cursor) {
  switch (cursor) {
  case EditFloors:
    // Floors never edited become copies of the built-in ones to edit.
    ExportEditFloors();
    FloorSelect(1, 1);
    break;
  case PlayEditedFloors:
    playFrom(0, 1, 0);
    break;
  case PlayEditedFloorSelect:
    FloorSelect(1, 0);
    break;
  default:
    break;
  }
}

} // namespace

void EditModeMenu() {
  EnterSubMenu();
  for (int cursor = EditFloors;;) {
    // Plain clamping is enough here, since no item in this menu is ever passed over.
    cursor = ClampMenuCursor(cursor + MenuUpDownStep(), EditModeItemCount);
    if (MenuCancelLeaves(cursor, EditModeReturn))
      break;
    if (MenuDecided()) {
      decideEditModeItem(cursor);
      // Any DECIDE leaves this menu after its item runs. On RETURN, decideEditModeItem does
      // nothing.
      break;
    }
    drawEditModeMenu(cursor);
  }
  LeaveSubMenu();
}

void FloorSelect(int edited, int editMode) {
  EnterSubMenu();
  for (int cursor = 0;;) {
    cursor = StepMenuCursor(cursor, selectStep(), ItemCount, isLockedFloor);
    if (MenuCancelLeaves(cursor, ReturnItem))
      break;
    if (MenuDecided()) {
      if (cursor != ReturnItem)
        playFrom(cursor, edited, editMode);
      break;
    }
    drawFloorSelect(cursor);
  }
  LeaveSubMenu();
}
