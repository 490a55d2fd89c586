// The cells on screen and the player, in every graphic mode.
#include "_GameMain.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Picture.h"
#include "_GameEditMenu.h"

#include <algorithm>
#include <cmath>

// Stays null until DrawPlayer first draws in EARTHQUAKER mode, and is then kept for every later
// frame.
PicCluster *GrayPicCluster;

namespace {

constexpr int CellSide = 32;
constexpr int HalfCell = 16;
// DrawField walks this many columns and rows from the cell under the camera's top-left corner.
constexpr int VisibleColumns = 27;
constexpr int VisibleRows = 20;
// Matches the 50 entries of each of Game's light arrays, which lightRingAt indexes.
constexpr int LightRings = 50;
constexpr int StoneBlock = 2200;
constexpr int EarthBlock = 2204;
constexpr int EarthBlockDecorated = 2212;
constexpr int WoodPieces = 2293;
constexpr int WaterQuarters = 773;
constexpr int ForestQuarters = 1141;
constexpr int CookieMark = 2740;
constexpr int StonePlayer = 2333;
constexpr int ChipPlayer = 2349;
constexpr int GreyPlayer = 2717;
// Each range holds 16 kinds; KindWithin picks the symbol drawn over a solid cell.
constexpr int CookieFirst = 19, CookieLast = 34;
constexpr int CannonFirst = 45, CannonLast = 60;
constexpr int OrbiterFirst = 69, OrbiterLast = 84;

int derived(int n) {
  // Marks the picture number as a derived picture, so every cut in this file goes through it.
  return n | DerivedPicture;
}

void drawBox(int left, int top, int right, int bottom, Tint tint) {
  DrawTintedRect(PlainPicture, left, top, right, bottom, tint);
}

void drawCellBox(int x, int y, Tint tint) {
  drawBox(x, y, x + CellSide, y + CellSide, tint);
}

void drawTranslucentCellBox(int x, int y, double alpha, Tint tint) {
  DrawBlendedRect(PlainPicture, x, y, x + CellSide, y + CellSide, tint, alpha);
}

// The ring of light that reaches the cell's centre from the screen's.
int lightRingAt(int x, int y) {
  // The offset from the cell's centre to the screen's; a centre 100 pixels away gives 100 / 10 +
  // 0.5, which truncates to ring 10, and anything 490 pixels or more away clamps to ring 49.
  const double dx = x + HalfCell - LogicalWidth / 2;
  const double dy = y + HalfCell - LogicalHeight / 2;
  return std::clamp(int(std::sqrt(dx * dx + dy * dy) / 10 + 0.5), 0,
                    LightRings - 1);
}

void drawSolidCell(MCell_st *cell, int c, int r, int x, int y) {
  // A checkerboard of 0.45 and 0.3 raised by 0.15 per shade: an even column plus row with shade 1
  // gives 0.6.
  const double d = ((c + r) % 2 == 0 ? 0.45 : 0.3) + 0.15 * cell->shade;
  switch (GraphicMode) {
  case GM_STANDARD: {
    const int k = lightRingAt(x, y);
    drawTranslucentCellBox(
        x, y, Game.LightA[k],
        {Game.LightR[k] * d, Game.LightG[k] * d, Game.LightB[k] * d});
    return;
  }
  case GM_LEGACY:
    return drawCellBox(x, y, {d, d, 0});
  case GM_METEOR_SHOWER:
  case GM_METEOR_SHOWER_EX:
    return drawCellBox(x, y, {0.5, 0.5, 0.5});
  case GM_GHOST:
    return drawTranslucentCellBox(x, y, 0.3, {0.3, 0.6, 0.6});
  default:
    // The map-chip modes and EARTHQUAKER; it refuses any other.
    return DrawGraphicalCell(cell, x, y);
  }
}

// True in the modes whose cells are plain boxes, so the symbols stay plain boxes too.
bool drawsPlainSymbols() {
  switch (GraphicMode) {
  case GM_STANDARD:
  case GM_LEGACY:
  case GM_METEOR_SHOWER:
  case GM_METEOR_SHOWER_EX:
  case GM_GHOST:
    return true;
  default:
    return false;
  }
}

void drawSymbolSquare(int x, int y, Tint tint) {
  // A 16-pixel square centred in the 32-pixel cell.
  drawBox(x + 8, y + 8, x + 24, y + 24, tint);
}

// The bar points the way the cannon shoots: down, left, right or up.
void drawCannonBar(int kind, int x, int y, Tint tint) {
  // Kinds repeat the four directions in turn: 45 and 49 point down, 46 left, 47 right and 48 up.
  switch ((kind - CannonFirst) % 4) {
  case 0:
    return drawBox(x + 12, y + 16, x + 20, y + 32, tint);
  case 1:
    return drawBox(x, y + 12, x + 16, y + 20, tint);
  case 2:
    return drawBox(x + 16, y + 12, x + 32, y + 20, tint);
  default:
    return drawBox(x + 12, y, x + 20, y + 16, tint);
  }
}

void drawKindSymbol(int kind, int x, int y) {
  // Only cookies switch to a picture in the picture modes; cannon and orbiter symbols are always
  // plain squares.
  if (KindWithin(kind, CookieFirst, CookieLast)) {
    if (drawsPlainSymbols())
      drawSymbolSquare(x, y, {0.3, 1.0, 0.2});
    else
      DrawSimple(derived(CookieMark), x, y);
  } else if (KindWithin(kind, CannonFirst, CannonLast)) {
    const Tint pink = {1.0, 0.5, 1.0};
    drawSymbolSquare(x, y, pink);
    drawCannonBar(kind, x, y, pink);
  } else if (KindWithin(kind, OrbiterFirst, OrbiterLast)) {
    drawSymbolSquare(x, y, {0.2, 1.0, 0.4});
  }
}

// 0.3 to 1 over a period of n frames, at step p of it.
double pulse(int p, int n) {
  // The sine part stays within 0 to 1, so the result runs from 0.3 to 1: a quarter period in gives
  // 1.0, three quarters in gives 0.3.
  return std::clamp(0.3 + 0.7 * (0.5 + 0.5 * std::sin(2 * M_PI * p / n)), 0.0,
                    1.0);
}

void drawPulsingCell(int kind, int c, int r, int x, int y) {
  if (kind == DeadlyKind) {
    // A wave that runs diagonally across the deadly cells.
    const double v = pulse((c + r + FrameCount) % 100, 100);
    drawCellBox(x, y, {v, 0, 0});
  } else {
    // Every goal cell shares one phase, so they all pulse cyan together.
    const double v = pulse(FrameCount % 30, 30);
    drawCellBox(x, y, {0, v, v});
  }
}

// The wood piece of a cell: one set of pieces per run, by runVariant.
int woodPiece(MCell_st *cell) {
  // The result is an offset added to WoodPieces; runVariant chooses the second set, and decorated
  // only changes the inside pieces of the first.
  const int shape = int(GetFlag(cell, CellFlag::runShape));
  const bool variant = GetFlag(cell, CellFlag::runVariant) != 0;
  const bool decorated = GetFlag(cell, CellFlag::decorated) != 0;
  switch (shape) {
  case NotGrouped:
    // Loading never leaves an ungrouped cell in the second set.
    if (variant)
      errorExit(GameMainModule, 668, "DrawGraphicalCell");
    return 21;
  case SingleBlock:
    return variant ? 21 : 5;
  case RunLeftEnd:
    return variant ? 35 : 51;
  case RunInsideAcross:
    return variant ? 36 : decorated ? 54 : 52;
  case RunRightEnd:
    return variant ? 37 : 53;
  case RunTopEnd:
    return variant ? 6 : 7;
  case RunInsideDown:
    return variant ? 22 : decorated ? 55 : 23;
  default:
    return variant ? 38 : 39;
  }
}

void drawForestCell(MCell_st *cell, int x, int y) {
  // The decoration flag indexes these eight offsets, and only walls surrounded by solid cells show
  // one.
  static const int decorations[] = {65, 68, 69, 82, 99, 149, 213, 215};
  // One frame with a period of 1 leaves the step in the period at 0, so forest tiles never
  // cross-fade.
  DrawAutoTile(cell, x, y, ForestQuarters, 1, 1);
  if (GetFlag(cell, CellFlag::decorated) && IsInnerWall(cell))
    DrawSimple(
        derived(WoodPieces + decorations[GetFlag(cell, CellFlag::decoration)]),
        x, y);
}

struct Quarter {
  // Column and row of the quarter in the sheet, which drawQuarters reads 32 pictures to a row.
  int u, v;
};

// One corner's quarter from its vertical, horizontal and diagonal
// neighbours: the quarters for (V not solid, H solid), (V not solid, H not
// solid), (V solid, H not solid), (all solid), (V and H solid, D not).
Quarter cornerQuarter(int vertical, int horizontal, int diagonal,
                      const Quarter (&choice)[5]) {
  if (!vertical)
    return horizontal ? choice[0] : choice[1];
  if (!horizontal)
    return choice[2];
  return diagonal ? choice[3] : choice[4];
}

void drawQuarters(const Quarter (&quarters)[4], int x, int y, int base,
                  int frame) {
  // Top-left, top-right, bottom-left, bottom-right: the order DrawAutoTile builds its quarters in.
  static const int placeX[] = {0, HalfCell, 0, HalfCell};
  static const int placeY[] = {0, 0, HalfCell, HalfCell};
  for (int i = 0; i < 4; ++i)
    DrawSimple(derived(base + 32 * quarters[i].v + quarters[i].u + 4 * frame),
               x + placeX[i], y + placeY[i]);
}

} // namespace

void DrawField(int captions) {
  const int column0 = Game.CameraPixelX / CellSide;
  const int row0 = Game.CameraPixelY / CellSide;
  // The grid's offset on screen: a camera at pixel 70 gives column 2 and x0 = 64 - 70 = -6.
  const int x0 = column0 * CellSide - Game.CameraPixelX;
  const int y0 = row0 * CellSide - Game.CameraPixelY;
  for (int i = 0; i < VisibleColumns; ++i)
    for (int j = 0; j < VisibleRows; ++j) {
      const int c = column0 + i, r = row0 + j;
      const int x = x0 + CellSide * i, y = y0 + CellSide * j;
      MCell_st *cell = GetCellOrNull(Game.FloorTable, c, r);
      // Off-floor cells draw nothing, not even a caption icon.
      if (cell == nullptr)
        continue;
      // The symbol goes over the cell, so it must come second; cells of other kinds draw nothing
      // but their caption.
      if (IsSolidKind(cell->kind)) {
        drawSolidCell(cell, c, r, x, y);
        drawKindSymbol(cell->kind, x, y);
      } else if (cell->kind == DeadlyKind || cell->kind == GoalKind) {
        drawPulsingCell(cell->kind, c, r, x, y);
      }
      if (captions)
        DrawCellIcon(x, cell->kind, y, 0);
    }
}

void DrawGraphicalCell(MCell_st *cell, int x, int y) {
  switch (GraphicMode) {
  case GM_MAP_CHIP_STONE: {
    // Shade 0 draws at full brightness and shade 1 at half.
    const double bright = 1 - 0.5 * cell->shade;
    setBrightParam(bright, bright, bright);
    DrawSimple(derived(StoneBlock), x, y);
    // Clears the brightness before any later draw uses it.
    DrawSetting = {};
    return;
  }
  case GM_MAP_CHIP_WOOD:
    return DrawSimple(derived(WoodPieces + woodPiece(cell)), x, y);
  case GM_MAP_CHIP_WATER:
    // Three frames, each held 30 frames, cross-fading into the next.
    return DrawAutoTile(cell, x, y, WaterQuarters, 3, 30);
  case GM_MAP_CHIP_FOREST:
  case GM_MAP_CHIP_FOREST_EX:
    return drawForestCell(cell, x, y);
  case GM_EARTHQUAKER:
    return DrawSimple(derived(GetFlag(cell, CellFlag::decorated)
                                  ? EarthBlockDecorated
                                  : EarthBlock),
                      x, y);
  default:
    errorExit(GameMainModule, 751, "DrawGraphicalCell");
  }
}

void DrawAutoTile(MCell_st *cell, int x, int y, int base, int frames,
                  int period) {
  // Off-floor neighbours count as solid, so tiles join up along the floor's edge.
  const int t = IsSolidNeighbor(cell, 0, -1);
  const int b = IsSolidNeighbor(cell, 0, 1);
  const int l = IsSolidNeighbor(cell, -1, 0);
  const int r = IsSolidNeighbor(cell, 1, 0);
  const int tl = IsSolidNeighbor(cell, -1, -1);
  const int tr = IsSolidNeighbor(cell, 1, -1);
  const int bl = IsSolidNeighbor(cell, -1, 1);
  const int br = IsSolidNeighbor(cell, 1, 1);
  const Quarter quarters[4] = {
      cornerQuarter(t, l, tl, {{2, 2}, {0, 2}, {0, 4}, {2, 4}, {2, 0}}),
      cornerQuarter(t, r, tr, {{1, 2}, {3, 2}, {3, 4}, {1, 4}, {3, 0}}),
      cornerQuarter(b, l, bl, {{2, 5}, {0, 5}, {0, 3}, {2, 3}, {2, 1}}),
      cornerQuarter(b, r, br, {{1, 5}, {3, 5}, {3, 3}, {1, 3}, {3, 1}}),
  };
  // FrameCount 75 with period 30 and 3 frames gives a = 2, f = 2, g = 0 and p = 15: frame 2 in
  // full, then frame 0 at alpha 0.5.
  const int a = FrameCount / period;
  const int f = a % frames, g = (a + 1) % frames, p = FrameCount % period;
  drawQuarters(quarters, x, y, base, f);
  if (p != 0) {
    // The next frame fades in over the period.
    DrawSetting.alphaBlend = 1;
    DrawSetting.alpha = double(p) / period;
    drawQuarters(quarters, x, y, base, g);
    // Resets the blending so later cuts draw opaque.
    DrawSetting = {};
  }
}

int IsSolidNeighbor(MCell_st *cell, int dx, int dy) {
  // Works from the column and row stored in the cell, not from its screen position.
  const int column = int(GetFlag(cell, CellFlag::column)) + dx;
  const int row = int(GetFlag(cell, CellFlag::row)) + dy;
  MCell_st *neighbour = GetCellOrNull(Game.FloorTable, column, row);
  return neighbour == nullptr || IsSolidKind(neighbour->kind) ? 1 : 0;
}

int IsInnerWall(MCell_st *cell) {
  // A wall is inner only when all eight neighbours are solid or off the floor; a single open
  // neighbour makes it 0.
  if (cell->kind != WallKind)
    return 0;
  const int column = int(GetFlag(cell, CellFlag::column));
  const int row = int(GetFlag(cell, CellFlag::row));
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0)
        continue;
      MCell_st *neighbour =
          GetCellOrNull(Game.FloorTable, column + dx, row + dy);
      if (neighbour != nullptr && !IsSolidKind(neighbour->kind))
        return 0;
    }
  return 1;
}

void DrawPlayer() {
  // Hidden for the whole appearance, from frame 30 of dying and from frame 20 of clearing.
  if (Game.AppearFrame != 0 || Game.DyingFrame >= 30 || Game.ClearFrame >= 20)
    return;
  // Any mode outside the enum stops the game here before drawing.
  if (GraphicMode < 0 || GraphicMode >= GraphicModeCount)
    errorExit(GameMainModule, 1000, "DrawPlayer");
  // Takes the 32-pixel picture's top-left from the player's pixel position, centring it there.
  const int x = Game.PlayerPixelX - Game.CameraPixelX - HalfCell;
  const int y = Game.PlayerPixelY - Game.CameraPixelY - HalfCell;
  switch (GraphicMode) {
  case GM_MAP_CHIP_STONE:
    return DrawSimple(derived(StonePlayer), x, y);
  case GM_MAP_CHIP_WOOD:
  case GM_MAP_CHIP_WATER:
  case GM_MAP_CHIP_FOREST:
  case GM_MAP_CHIP_FOREST_EX:
    return DrawSimple(derived(ChipPlayer), x, y);
  case GM_EARTHQUAKER:
    // Made once and kept, so the grey copy is built on the first EARTHQUAKER frame only.
    if (GrayPicCluster == nullptr)
      GrayPicCluster =
          CreatePictureCluster(loadGrayPicInfo, Pic_ReleasePicInfo);
    // The cut comes from the grey copy of its sheet.
    DrawSetting.picCluster = GrayPicCluster;
    DrawSimple(derived(GreyPlayer), x, y);
    // Returns to the normal sheet so the cuts that follow are in colour.
    DrawSetting = {};
    return;
  default:
    // The plain modes draw the player as a cell-sized rectangle.
    return DrawRect_XYWH(PlainPicture, x, y, CellSide, CellSide);
  }
}
