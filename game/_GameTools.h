// Floor-cell queries shared by the enemies, the editor and the menus, and
// the window frames of the menus.
#pragma once

#include "Tools.h"

#include <cstdint>

struct SubScreen_st;

// World positions are in 1/1000 pixel; a cell is 32000 units square.
constexpr int CellUnits = 32000;
constexpr int HalfCellUnits = 16000;
constexpr int UnitsPerPixel = 1000;

// The centre of cell number i of a row or a column, in world units.
inline int CellCentre(int index) {
  return CellUnits * index + HalfCellUnits;
}

// Places and sizes in the floor game's checks lie within this much of 0.
inline bool IsPlace(int64_t v) {
  return v >= -1000000000 && v <= 1000000000;
}

inline bool KindWithin(int kind, int first, int last) {
  return first <= kind && kind <= last;
}

// A world value as a whole pixel: (v + 500) / 1000, truncating toward zero.
inline int PixelOf(int worldValue) {
  return int((int64_t(worldValue) + UnitsPerPixel / 2) / UnitsPerPixel);
}

// The places in FourCell_st::cells.
enum FourCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// The cells under a 32 x 32 box: top-left, top-right, bottom-left,
// bottom-right, null off the floor. A box lying on one column (or row)
// gives that column's (row's) cells twice.
struct FourCell_st {
  MCell_st *cells[4];
  // The position relative to the right column's left edge and the bottom
  // row's top edge, -16000 to 15999.
  int offsetX;
  int offsetY;
  int leftColumn;
  int topRow;
};

constexpr int AroundSide = 5;
constexpr int AroundCount = AroundSide * AroundSide;

// The 5 x 5 cells around a position, entry 5 i + j at column offset i - 2
// and row offset j - 2 from the bottom-right cell of GetFourCell. Missing
// cells count as solid and blocking.
struct AroundCells_st {
  MCell_st *cells[AroundCount];
  int solid[AroundCount];
  int blocking[AroundCount];
};

// The box centred at (x, y) in world units.
FourCell_st GetFourCell(int x, int y);
AroundCells_st GetAroundCells(int x, int y);
// The top-left screen pixel of a 32 x 32 picture centred at (x, y).
i2D_st ToScreenPos(int x, int y);
// Picture 1 is plain white: tinted, it gives the plain boxes of the floor.
constexpr int PlainPicture = 1;

// Brightness factors for a picture; the plain picture takes the colour
// itself.
struct Tint {
  double r, g, b;
};

// The picture stretched over the rectangle, tinted; the draw settings are
// cleared after it.
void DrawTintedRect(int picture, double left, double top, double right,
                    double bottom, Tint tint);
// The same with alpha blending at the alpha.
void DrawBlendedRect(int picture, double left, double top, double right,
                     double bottom, Tint tint, double alpha);
// A frame of 16 x 16 tiles from the 4 x 4 sheet of derived pictures that
// starts at base, its top-left corner at (x, y); the inside stays
// undrawn. Width and height are multiples of 16.
void DrawWindowFrame(int width, int height, int base, int x, int y);

// One line of white text with an outline at (x, y); the print settings
// are reset before and after.
void PrintOutlined(int x, int y, const char *text, int outlineColour);
// A new sub-screen of the size (with alpha) holding the text in white with
// an outline of the kit colour, its print origin margin pixels in from the
// top-left corner; drawing goes back to the frame's target.
SubScreen_st *RenderOutlinedText(const char *text, int width, int height,
                                 int margin, int outlineColour);
// The sub-screen as a width x height quad centred on (x, y), zoomed, then
// turned by the angle, with nearest sampling; the draw settings are
// cleared after it.
void DrawSubScreenQuad(SubScreen_st *screen, int width, int height, double x,
                       double y, double zoom, double angle);
