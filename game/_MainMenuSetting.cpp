/*
 * Runs the SETTING list and the shared list loop that the window-size and confirmation screens
 * also use. RunSettingList moves the cursor, handles CANCEL and DECIDE, and redraws each frame
 * until a choice leaves; the last item of any list is its way out. Choices on the settings list
 * open a sub-screen or flip a value in place, and always come back to the list. Leaving the list
 * saves the data whether anything changed or not.
 */
#include "_MainMenu.h"

#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "SoundEffect.h"
#include "Tools.h"
#include "_Game.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_Map.h"

namespace {

// The order must match SettingFormats, since item numbers index it.
enum SettingItem {
  PadConfigItem,
  ResizeWindowItem,
  MusicVolumeItem,
  SEVolumeItem,
  GraphicModeItem,
  SaveReplayItem,
  UnlockEditModeItem,
  ReturnItem,
  SettingItemCount
};

// Only GRAPHIC MODE and SAVE REPLAY read a %s; the others are handed settingValue's empty string,
// which their formats never read.
const char *const SettingFormats[SettingItemCount] = {
    "[%c] PAD CONFIG",        "[%c] RESIZE WINDOW",
    "[%c] BGM VOLUME",        "[%c] SE VOLUME",
    "[%c] GRAPHIC MODE : %s", "[%c] SAVE REPLAY DATA : %s",
    "[%c] UNLOCK EDIT MODE",  "[%c] RETURN"};

enum ConfirmItem { YesItem, NoItem, ConfirmItemCount };

const char *const ConfirmFormats[ConfirmItemCount] = {"[%c] YES", "[%c] NO"};

constexpr int PageLeft = 40;
constexpr int PageTop = 40;
constexpr int LineHeight = 40;
constexpr double BackAlpha = 0.5;
// Unlocking counts both floors as cleared.
constexpr int AllFloors = 2;
constexpr int SoundUnlocked = 8;

const char *settingValue(int item) {
  if (item == GraphicModeItem)
    return GetGraphicalModeCaption(GraphicMode);
  if (item == SaveReplayItem)
    return SaveReplayFlag ? "ON" : "OFF";
  return "";
}

void drawSetting(int cursor) {
  BeginSettingPage("**** SETTING ****", LineHeight);
  for (int item = 0; item < SettingItemCount; ++item)
    PrintMenuLine_x(xcout(SettingFormats[item], MenuMark(item == cursor),
                          settingValue(item)));
  EndMenuFrame();
}

void drawConfirm(int cursor) {
  BeginSettingPage("**** ARE YOU SURE ? ****", LineHeight);
  PrintMenuItems(ConfirmFormats, ConfirmItemCount, cursor);
  EndMenuFrame();
}

// Nothing changes unless the player answers YES.
void unlockEditMode() {
  if (!SettingConfirm())
    return;
  FloorsCleared = AllFloors;
  ExportEditFloors();
  SEPlay(SoundUnlocked, KeepVolume);
}

// Every item keeps the menu; RETURN is not decided here.
bool decideSettingItem(int item) {
  switch (item) {
  case PadConfigItem:
    PadConfig();
    break;
  case ResizeWindowItem:
    WindowSizeConfig();
    break;
  case MusicVolumeItem:
    VolumeConfig(MusicVolumeKind);
    break;
  case SEVolumeItem:
    VolumeConfig(SEVolumeKind);
    break;
  case GraphicModeItem:
    // Cycles through the modes, the last wrapping back to 0.
    GraphicMode = (GraphicMode + 1) % GraphicModeCount;
    break;
  case SaveReplayItem:
    SaveReplayFlag = SaveReplayFlag ? 0 : 1;
    break;
  case UnlockEditModeItem:
    unlockEditMode();
    break;
  default:
    break;
  }
  // Always false, so RunSettingList keeps running after every choice.
  return false;
}

} // namespace

// Darkens the left half of the screen at half opacity over the menu background, behind the page
// text that BeginSettingPage starts at 40, 40.
void DrawSettingBack() {
  DrawMenuBack();
  DrawBlendedRect(PlainPicture, 0, 0, LogicalWidth / 2, LogicalHeight,
                  {0, 0, 0}, BackAlpha);
  CurtainEachFrame();
}

void BeginSettingPage(const char *title, int lineHeight) {
  DrawSettingBack();
  SetPrint(PageLeft, PageTop, lineHeight);
  PrintMenuLine(title);
}

int RunSettingList(int cursor, int itemCount,
                   const std::function<bool(int)> &decide,
                   const std::function<void(int)> &draw) {
  // The leaving item is always the last, so every list run here must put its RETURN or NO item at
  // the end.
  const int leavingItem = itemCount - 1;
  for (;;) {
    // Clamped, not wrapped: UP on the first item stays there.
    cursor = ClampMenuCursor(cursor + MenuUpDownSum(), itemCount);
    if (MenuCancelLeaves(cursor, leavingItem))
      return cursor;
    // DECIDE on the leaving item returns without calling decide; on any other item it leaves only
    // if decide returns true.
    if (MenuDecided() && (cursor == leavingItem || decide(cursor)))
      return cursor;
    // Not drawn on the frame the list is left.
    draw(cursor);
  }
}

int SettingConfirm() {
  InputLock = 1;
  // Starts on NO, and CANCEL also lands on NO as the leaving item, so only DECIDE on YES returns
  // 1.
  const int answer = RunSettingList(
      NoItem, ConfirmItemCount, [](int) { return true; }, drawConfirm);
  InputLock = 1;
  return answer == YesItem ? 1 : 0;
}

// The settings are saved on every way out, changed or not.
void Setting() {
  EnterSubMenu();
  // Starts on PAD CONFIG each time, and the returned cursor is dropped.
  RunSettingList(PadConfigItem, SettingItemCount, decideSettingItem,
                 drawSetting);
  ExportSaveData();
  LeaveSubMenu();
}
