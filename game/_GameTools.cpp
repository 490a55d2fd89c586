/*
 * Maps floor positions to cells and screen pixels, and draws small interface pieces. GetFourCell
 * finds the cells a cell-sized box centred at a position overlaps, with its offset from their
 * shared corner; a box lying exactly on one column or row reads that cell twice. GetAroundCells
 * reads a square block around a position, counting missing cells as solid and blocking so the
 * floor's edge acts as a wall. Each drawing helper sets DrawSetting or the print settings, draws,
 * then resets them, so nothing carries into the next draw.
 */
#include "_GameTools.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "SubScreen.h"
#include "_GameMain.h"
#include "_Map.h"

#include <cstdint>

namespace {

constexpr int HalfPicture = 16;
constexpr int TileSide = 16;
constexpr int NoTile = -1;
constexpr int TextLineHeight = 16;

// The right column (or bottom row) under a box centred at v. Floor
// division, so a box beyond the floor's left or top edge finds the
// missing cells there, as it does beyond the right and bottom edges.
int farCellOfBox(int v) {
  // Widened so adding HalfCellUnits cannot overflow near the int limits.
  const int64_t shifted = int64_t(v) + HalfCellUnits;
  int64_t cell = shifted / CellUnits;
  // Division truncates toward zero: shifted -1 gives cell 0 and remainder -1, corrected here to
  // cell -1.
  if (shifted % CellUnits < 0)
    --cell;
  return int(cell);
}

int offsetInCell(int v, int cell) {
  // Negative when the box's centre lies left of (above) the shared corner.
  return int(v - int64_t(cell) * CellUnits);
}

// A box centred on a column (row) covers that one alone. The remainder
// keeps the sign of v, so this never holds left of (above) the origin,
// where the cells are missing anyway; a box at -16000 keeps column 0.
bool coversOneCell(int v) {
  return v % CellUnits == HalfCellUnits;
}

// The cell the 5 x 5 neighbourhood centres on; truncating, as the
// chasers' rings have always been read.
int aroundCentre(int v) {
  // Truncation maps positions up to half a cell left of 0 to column 0 as well.
  return int((int64_t(v) + HalfCellUnits) / CellUnits);
}

int frameTile(int i, int j, int columns, int rows) {
  const bool left = i == 0;
  const bool right = i == columns - 1;
  const bool top = j == 0;
  const bool bottom = j == rows - 1;
  // Corners are tested first, so a frame one tile wide or tall still starts with tile 0.
  if (left && top)
    return 0;
  if (right && top)
    return 3;
  if (left && bottom)
    return 12;
  if (right && bottom)
    return 15;
  if (left)
    return j % 2 ? 4 : 8;
  if (right)
    return j % 2 ? 7 : 11;
  if (top)
    return i % 2 ? 1 : 2;
  if (bottom)
    return i % 2 ? 13 : 14;
  // Inner tiles are not drawn, leaving whatever lies beneath, such as the pause menu's translucent
  // rectangle.
  return NoTile;
}

bool isTileLength(int length) {
  return length >= 1 && length % TileSide == 0;
}

} // namespace

FourCell_st GetFourCell(int x, int y) {
  const int right = farCellOfBox(x);
  const int bottom = farCellOfBox(y);
  FourCell_st four;
  four.leftColumn = right - 1;
  four.topRow = bottom - 1;
  four.offsetX = offsetInCell(x, right);
  four.offsetY = offsetInCell(y, bottom);
  autoTable<MCell_st *> *table = Game.FloorTable;
  four.cells[TopLeft] = GetCellOrNull(table, four.leftColumn, four.topRow);
  four.cells[TopRight] = GetCellOrNull(table, right, four.topRow);
  four.cells[BottomLeft] = GetCellOrNull(table, four.leftColumn, bottom);
  four.cells[BottomRight] = GetCellOrNull(table, right, bottom);
  // The right cells copy the left, so a box on one column never reports the column beside it.
  if (coversOneCell(x)) {
    four.cells[TopRight] = four.cells[TopLeft];
    four.cells[BottomRight] = four.cells[BottomLeft];
  }
  if (coversOneCell(y)) {
    four.cells[BottomLeft] = four.cells[TopLeft];
    four.cells[BottomRight] = four.cells[TopRight];
  }
  return four;
}

AroundCells_st GetAroundCells(int x, int y) {
  const int firstColumn = aroundCentre(x) - AroundSide / 2;
  const int firstRow = aroundCentre(y) - AroundSide / 2;
  AroundCells_st around;
  for (int i = 0; i < AroundSide; ++i)
    for (int j = 0; j < AroundSide; ++j) {
      // Column-major: with AroundSide 5, column 1 row 2 is k = 7.
      const int k = AroundSide * i + j;
      MCell_st *cell =
          GetCellOrNull(Game.FloorTable, firstColumn + i, firstRow + j);
      around.cells[k] = cell;
      around.solid[k] = cell == nullptr || IsSolidKind(cell->kind);
      around.blocking[k] = cell == nullptr || IsBlockingKind(cell->kind);
    }
  return around;
}

i2D_st ToScreenPos(int x, int y) {
  // The top-left corner for a picture centred on the position, HalfPicture pixels from its middle.
  return {PixelOf(x) - Game.CameraPixelX - HalfPicture,
          PixelOf(y) - Game.CameraPixelY - HalfPicture};
}

void DrawWindowFrame(int width, int height, int base, int x, int y) {
  if (!IsPlace(x))
    errorExit(__FILE__, 99, "DrawWindowFrame");
  if (!IsPlace(y))
    errorExit(__FILE__, 100, "DrawWindowFrame");
  // Sizes are pixels in whole tiles of 16: the pause menu's 240 × 208 gives 15 × 13 tiles; zero or
  // any other length ends the program.
  if (!isTileLength(width))
    errorExit(__FILE__, 101, "DrawWindowFrame");
  if (!isTileLength(height))
    errorExit(__FILE__, 102, "DrawWindowFrame");
  const int columns = width / TileSide;
  const int rows = height / TileSide;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const int tile = frameTile(i, j, columns, rows);
      if (tile != NoTile)
        DrawSimple((base + tile) | DerivedPicture, x + TileSide * i,
                   y + TileSide * j);
    }
}

void DrawTintedRect(int picture, double left, double top, double right,
                    double bottom, Tint tint) {
  setBrightParam(tint.r, tint.g, tint.b);
  DrawRect_LTRB(picture, left, top, right, bottom);
  DrawSetting = {};
}

void DrawBlendedRect(int picture, double left, double top, double right,
                     double bottom, Tint tint, double alpha) {
  DrawSetting.alphaBlend = 1;
  DrawSetting.alpha = alpha;
  // The alpha set here survives into DrawTintedRect, which clears every setting after drawing.
  DrawTintedRect(picture, left, top, right, bottom, tint);
}

void PrintOutlined(int x, int y, const char *text, int outlineColour) {
  SetPrint(x, y, TextLineHeight);
  ResetPrint();
  // Outline set after the reset so it applies to this Print, and the final ResetPrint clears it.
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = outlineColour;
  Print(text);
  ResetPrint();
}

SubScreen_st *RenderOutlinedText(const char *text, int width, int height,
                                 int margin, int outlineColour) {
  // The caller owns the returned surface and must release it.
  SubScreen_st *screen = CreateSubScreen(width, height, 1);
  ChangeDrawScreen(screen);
  PrintOutlined(margin, margin, text, outlineColour);
  RestoreDrawScreen();
  return screen;
}

void DrawSubScreenQuad(SubScreen_st *screen, int width, int height, double x,
                       double y, double zoom, double angle) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = width;
  DrawSetting.rawHeight = height;
  // A sub screen's handle carries no picture size, so width and height are given raw; nearest
  // keeps zoomed text sharp-edged.
  DrawSetting.nearest = 1;
  DrawBegin(GetHandle(screen), x, y);
  DrawZoom_X(zoom);
  DrawRotate(angle);
  DrawEnd();
  DrawSetting = {};
}
