#include "_MainMenu.h"

#include "Engine.h"
#include "Ground.h"
#include "Kit.h"
#include "Main.h"

#include <cstdint>

namespace {

// Nine 4:3 sizes from 800 x 600, 100 pixels wider each.
constexpr int FixedSizeCount = 9;
constexpr int WidthStep = 100;
constexpr int HeightStep = 75;

enum WindowSizeItem {
  AdjustItem = FixedSizeCount,
  AdjustKeepAspectItem,
  ReturnItem,
  WindowSizeItemCount
};

const char *const WindowSizeFormats[WindowSizeItemCount] = {
    "[%c] 800 x 600 (DEFAULT)",
    "[%c] 900 x 675",
    "[%c] 1000 x 750",
    "[%c] 1100 x 825",
    "[%c] 1200 x 900",
    "[%c] 1300 x 975",
    "[%c] 1400 x 1050",
    "[%c] 1500 x 1125",
    "[%c] 1600 x 1200",
    "[%c] ADJUST TO SCREEN",
    "[%c] ADJUST TO SCREEN KEEP ASPECT RATIO",
    "[%c] RETURN"};

constexpr int LineHeight = 40;

struct Size {
  int width;
  int height;
};

// A display the system cannot measure reads as 0 x 0, which the window's
// least size replaces.
Size displaySize() {
  Size display{};
  KitGetDisplaySize(&display.width, &display.height);
  return display;
}

// The largest 4:3 size within the display.
Size keepAspect(Size display) {
  const int64_t w = display.width;
  const int64_t h = display.height;
  if (w * LogicalHeight < h * LogicalWidth)
    return {display.width, int(double(w) * LogicalHeight / LogicalWidth + 0.5)};
  return {int(double(h) * LogicalWidth / LogicalHeight + 0.5), display.height};
}

Size itemSize(int item) {
  if (item == AdjustItem)
    return displaySize();
  if (item == AdjustKeepAspectItem)
    return keepAspect(displaySize());
  return {LogicalWidth + WidthStep * item, LogicalHeight + HeightStep * item};
}

// The frame of the change is drawn at the new size too.
bool chooseSize(int item) {
  const Size size = itemSize(item);
  SetScreenSize(size.width, size.height);
  RestoreDrawScreen();
  return false;
}

void drawWindowSize(int cursor) {
  BeginSettingPage("**** RESIZE WINDOW ****", LineHeight);
  PrintMenuItems(WindowSizeFormats, WindowSizeItemCount, cursor);
  EndMenuFrame();
}

} // namespace

// The list does not show which size is in force.
void WindowSizeConfig() {
  InputLock = 1;
  RunSettingList(0, WindowSizeItemCount, chooseSize, drawWindowSize);
  InputLock = 1;
}
