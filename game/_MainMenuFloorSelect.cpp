#include "_MainMenu.h"

#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "_FloorMaster.h"

namespace {

constexpr int FloorCount = 2;
constexpr int ReturnItem = FloorCount;
constexpr int ItemCount = FloorCount + 1;
constexpr int FloorsPerColumn = 4;
constexpr int ColumnPitch = 150;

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

void drawFloorSelect(int cursor) {
  DrawMenuBack();
  // The darkening covers the boxes only.
  CurtainEachFrame();
  DrawMenuPanel(16, 20, 768, 560, 0.5);
  for (int floor = 0; floor < FloorCount; ++floor) {
    SetPrint(64 + ColumnPitch * (floor / FloorsPerColumn), 64, 40);
    PrintCursorY = PrintLineHeight * (floor % FloorsPerColumn);
    PrintMenuItem("[%c] FLOOR %02d", floor == cursor,
                  isLockedFloor(floor) ? MenuGrey : MenuWhite, floor + 1);
  }
  PrintMenuItem("[%c] RETURN", cursor == ReturnItem, MenuWhite);
  EndMenuFrame();
}

void playFrom(int floor, int edited, int editMode) {
  FadeOutMenu(0);
  FloorMasterMain(floor, edited, editMode);
  ResumeMenuMusic();
}

} // namespace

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
