// The floor editor's own frame loop: the mouse paints and erases cells,
// drags the view and sets the test position; the floor stands still.
#include "_GameEditMenu.h"

#include "CommonEffect.h"
#include "Engine.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "Main.h"
#include "Mouse.h"
#include "SoundEffect.h"
#include "_Enemy.h"
#include "_GameMain.h"
#include "_GameTools.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int CellSide = 32;
constexpr int PaletteLeftX = 4;
constexpr int PaletteRightX = 556;
constexpr int PaletteTopY = 4;
constexpr int PanelWidth = 240;
constexpr int PanelHeight = 592;
constexpr double PanelAlpha = 0.8;
constexpr int PanelFrameTiles = 350;
constexpr int TestPositionSound = 3;

bool keyRepeated(int scanCode) {
  return IsRepeatPush(GetKeyInput(scanCode));
}

bool shiftHeld() {
  return GetKeyInput(KIT_KEY_LSHIFT) >= 1 || GetKeyInput(KIT_KEY_RSHIFT) >= 1;
}

template <typename Visit> void forEachFloorCell(Visit visit) {
  autoTable<MCell_st *> *table = Game.FloorTable;
  for (int x = 0; x < table->GetWidth(); ++x)
    for (int y = 0; y < table->GetHeight(); ++y)
      visit(table->CellAt(x, y));
}

std::vector<int32_t> floorKinds() {
  std::vector<int32_t> kinds;
  forEachFloorCell([&kinds](MCell_st *cell) { kinds.push_back(cell->kind); });
  return kinds;
}

// The row or column under a screen position; false off the floor, and off
// the screen: a held button reports positions beyond the window, whose
// cells the player cannot see. A position left of or above the view must
// not fall on index 0, as a division truncating toward zero would have it.
bool cellIndex(double camera, int mouse, int screen, int count, int &index) {
  if (mouse < 0 || mouse >= screen)
    return false;
  const int64_t pixel = int64_t(camera + 0.5) + mouse;
  if (pixel < 0 || pixel / CellSide >= count)
    return false;
  index = int(pixel / CellSide);
  return true;
}

void paint(MCell_st *cell) {
  if (InputLock == 0) {
    if (MouseLeftCounter >= 1) {
      if (Game.EditKind == StartKind)
        ClearStartCells();
      cell->kind = Game.EditKind;
    }
    if (MouseRightCounter >= 1)
      cell->kind = EmptyKind;
  }
  // The floor never loses its last start cell.
  if (CountStartCells() == 0)
    cell->kind = StartKind;
}

// Shift with the left button drags the view like a grabbed sheet; else the
// buttons act on the cell under the mouse.
void mouseStep(int oldX, int oldY) {
  if (InputLock == 0 && shiftHeld() && MouseLeftCounter >= 1) {
    CameraX -= MouseX - oldX;
    CameraY -= MouseY - oldY;
    return;
  }
  autoTable<MCell_st *> *table = Game.FloorTable;
  int column, row;
  if (!cellIndex(CameraX, MouseX, LogicalWidth, table->GetWidth(), column) ||
      !cellIndex(CameraY, MouseY, LogicalHeight, table->GetHeight(), row))
    return;
  paint(table->CellAt(column, row));
  if (keyRepeated(KIT_KEY_W)) {
    Game.TestX = CellCentre(column);
    Game.TestY = CellCentre(row);
    SEPlay(TestPositionSound, KeepVolume);
  }
}

void clampAxis(double &camera, int floorSize, int screen, int &pixel) {
  camera = std::min(std::max(camera, 0.0), double(floorSize - screen));
  pixel = int(camera + 0.5);
}

void drawEditor() {
  EachFrameMeteor();
  DrawWall();
  DrawField(1);
  FlushMeteorScreen();
  const int x = Game.PaletteX, y = Game.PaletteY;
  DrawBlendedRect(PlainPicture, x, y, x + PanelWidth, y + PanelHeight,
                  {0, 0, 0}, PanelAlpha);
  DrawWindowFrame(PanelWidth, PanelHeight, PanelFrameTiles, x, y);
  DrawEditMenu();
}

// The floor's kinds as the editor found them, while it runs.
const std::vector<int32_t> *KindsOnOpening;

// Built-in floors change for this play only, and a floor that was only
// looked at keeps its file as it was.
void saveChangedFloor(const std::vector<int32_t> &kindsBefore) {
  if (Game.MapPath != nullptr && floorKinds() != kindsBefore)
    SaveMap(Game.MapPath);
}

// One frame; false when the editor is left instead.
bool editFrame() {
  if (keyRepeated(KIT_KEY_E))
    return false;
  if (keyRepeated(KIT_KEY_L))
    Game.PaletteLeft = !Game.PaletteLeft;
  const int oldX = MouseX, oldY = MouseY;
  UpdateMousePos();
  UpdateEditMenuHit();
  switch (Game.PaletteHit) {
  case PaletteNothing:
    mouseStep(oldX, oldY);
    break;
  case PaletteTitleBar:
    Game.PaletteLeft = !Game.PaletteLeft;
    break;
  case PaletteTile:
    Game.EditKind = Game.PaletteHitKind;
    break;
  case PaletteClose:
    return false;
  default:
    break;
  }
  clampAxis(CameraX, Game.FloorWidth, LogicalWidth, Game.CameraPixelX);
  clampAxis(CameraY, Game.FloorHeight, LogicalHeight, Game.CameraPixelY);
  Game.PaletteX = Game.PaletteLeft ? PaletteLeftX : PaletteRightX;
  Game.PaletteY = PaletteTopY;
  drawEditor();
  EachFrame();
  return true;
}

} // namespace

void EditMain() {
  KitShowCursor(1);
  InputLock = 1;
  const std::vector<int32_t> kindsBefore = floorKinds();
  KindsOnOpening = &kindsBefore;
  while (editFrame()) {
  }
  KindsOnOpening = nullptr;
  KitShowCursor(0);
  InputLock = 1;
  CreateFieldEnemies();
  ResetBornPos();
  saveChangedFloor(kindsBefore);
}

// Escape or a closed window ends the program from inside the editor's
// frame: its changes, held in memory until it is left, are written as
// leaving writes them.
void SaveBeforeEnd() {
  if (KindsOnOpening != nullptr)
    saveChangedFloor(*KindsOnOpening);
}

void ClearStartCells() {
  forEachFloorCell([](MCell_st *cell) {
    if (cell->kind == StartKind)
      cell->kind = EmptyKind;
  });
}

int CountStartCells() {
  int count = 0;
  forEachFloorCell(
      [&count](MCell_st *cell) { count += cell->kind == StartKind; });
  return count;
}
