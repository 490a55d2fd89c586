/*
 * Checks the game's cell queries on a loaded floor whose top row runs wall, deadly cell, goal,
 * empty cell, wall. GetFourCell is held to a table of boxes, including boxes beyond every edge and
 * at the ends of the int range. It is also compared with a truncating reference for boxes from
 * -16000 on, and its offsets are bounded across the whole int range. GetAroundCells is checked for
 * its 5 x 5 order and its solid and blocking flags, ToScreenPos for its rounding, and
 * DrawWindowFrame for which tile it blits where.
 */
#include "DrawingTest.h"
#include "FloorTest.h"

#include "Derivation.h"
#include "DrawPicture.h"
#include "Picture.h"
#include "_GameTools.h"

#include <climits>

namespace {

constexpr int Off = INT_MIN;

// Cells as (column, row); Off for a missing cell.
struct CellAddress {
  int column;
  int row;
  bool operator==(const CellAddress &other) const {
    return column == other.column && row == other.row;
  }
};

// A null cell gives (Off, Off), so comparing with None also checks that a slot is empty.
CellAddress addressOf(const MCell_st *cell) {
  if (cell == nullptr)
    return {Off, Off};
  return {int(GetFlag(cell, CellFlag::column)),
          int(GetFlag(cell, CellFlag::row))};
}

class CellQueries : public Floor {
protected:
  void SetUp() override {
    Floor::SetUp();
    LoadFloor(PictureOfRows({"#DG.#"}, 0, 0));
  }
};

// Slots 0 to 3 are top-left, top-right, bottom-left and bottom-right. leftColumn and topRow belong
// to the upper-left slot, and offsetX is x less (leftColumn + 1) * 32000, as the offset test
// checks.
struct FourCase {
  int x;
  int y;
  CellAddress cells[4];
  int offsetX;
  int offsetY;
  int leftColumn;
  int topRow;
};

const CellAddress None = {Off, Off};

// The column comes from rounding (x + 16000) / 32000 down. At x = 40000 that gives 1, so
// leftColumn is 0 and offsetX is 8000. At INT_MIN it gives -67109, so leftColumn is -67110 and
// offsetX is -2147483648 + 67109 * 32000 = 4352. A box centred on a cell, as at 16000, puts that
// cell in both slots of its row.
const FourCase FourCases[] = {
    {16000, 16000, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, -16000, -16000, 0, 0},
    {20000, 16000, {{0, 0}, {1, 0}, {0, 0}, {1, 0}}, -12000, -16000, 0, 0},
    {40000, 40000, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 8000, 8000, 0, 0},
    {8000, 16000, {None, {0, 0}, None, {0, 0}}, 8000, -16000, -1, 0},
    {-16000, 16000, {None, {0, 0}, None, {0, 0}}, -16000, -16000, -1, 0},
    {16000, -16000, {None, None, {0, 0}, {0, 0}}, -16000, -16000, 0, -1},
    {1264000,
     944000,
     {{39, 29}, {39, 29}, {39, 29}, {39, 29}},
     -16000,
     -16000,
     39,
     29},
    {1270000, 950000, {{39, 29}, None, None, None}, -10000, -10000, 39, 29},
    // Beyond the left and top edges: missing cells, as beyond the others.
    {-16001, 16000, {None, None, None, None}, 15999, -16000, -2, 0},
    {16000, -16001, {None, None, None, None}, -16000, 15999, 0, -2},
    {-48000, -48000, {None, None, None, None}, -16000, -16000, -2, -2},
    {-1000000, 40000, {None, None, None, None}, -8000, 8000, -32, 0},
    {INT_MIN, INT_MIN, {None, None, None, None}, 4352, 4352, -67110, -67110},
    {INT_MAX, INT_MAX, {None, None, None, None}, -4353, -4353, 67108, 67108},
};

TEST_F(CellQueries, TheFourCellsUnderABox) {
  for (const FourCase &c : FourCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    FourCell_st four = GetFourCell(c.x, c.y);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(addressOf(four.cells[i]) == c.cells[i]) << "slot " << i;
    EXPECT_EQ(four.offsetX, c.offsetX);
    EXPECT_EQ(four.offsetY, c.offsetY);
    EXPECT_EQ(four.leftColumn, c.leftColumn);
    EXPECT_EQ(four.topRow, c.topRow);
  }
}

// The cells as they were found before boxes beyond the left and top edges
// were allowed, for x and y from -16000 up.
FourCell_st truncatingFourCell(int x, int y) {
  // Integer division rounds toward zero, which equals rounding down only while x + 16000 is not
  // negative, hence the range from -16000.
  const int right = (x + 16000) / 32000;
  const int bottom = (y + 16000) / 32000;
  FourCell_st four = {};
  four.cells[0] = GetCellOrNull(Game.FloorTable, right - 1, bottom - 1);
  four.cells[1] = GetCellOrNull(Game.FloorTable, right, bottom - 1);
  four.cells[2] = GetCellOrNull(Game.FloorTable, right - 1, bottom);
  four.cells[3] = GetCellOrNull(Game.FloorTable, right, bottom);
  // A box centred on a column covers that column only, so the right slots take the left cells; a
  // centred row does the same below.
  if (x % 32000 == 16000) {
    four.cells[1] = four.cells[0];
    four.cells[3] = four.cells[2];
  }
  if (y % 32000 == 16000) {
    four.cells[2] = four.cells[0];
    four.cells[3] = four.cells[1];
  }
  four.offsetX = x - right * 32000;
  four.offsetY = y - bottom * 32000;
  return four;
}

TEST_F(CellQueries, BoxesFromHalfACellOutGiveTheSameCellsAsBefore) {
  // x steps by 997 over a few cells, while y takes the low end of the range, cell edges and
  // centres, and points just beside them.
  for (int x = -16000; x < 100000; x += 997)
    for (int y : {-16000, -15999, 0, 15999, 16000, 48000, 50001}) {
      FourCell_st four = GetFourCell(x, y);
      FourCell_st before = truncatingFourCell(x, y);
      for (int i = 0; i < 4; ++i)
        ASSERT_EQ(four.cells[i], before.cells[i]) << x << "," << y << " " << i;
      ASSERT_EQ(four.offsetX, before.offsetX);
      ASSERT_EQ(four.offsetY, before.offsetY);
    }
}

TEST_F(CellQueries, OffsetsStayWithinHalfACellEverywhere) {
  // The counter is 64-bit, so adding 99991 past INT_MAX ends the loop instead of overflowing. y =
  // -x - 1 runs the same range the other way, and the identity is checked in 64 bits for the same
  // reason.
  for (int64_t x = INT_MIN; x <= INT_MAX; x += 99991) {
    FourCell_st four = GetFourCell(int(x), int(-x - 1));
    ASSERT_GE(four.offsetX, -16000) << x;
    ASSERT_LE(four.offsetX, 15999) << x;
    ASSERT_EQ(int64_t(four.leftColumn + 1) * 32000 + four.offsetX, x);
    ASSERT_GE(four.offsetY, -16000) << x;
    ASSERT_LE(four.offsetY, 15999) << x;
  }
}

// k indexes the 25 cells as 5 * column + row, counted from the upper-left cell of the block; solid
// and blocking are the flags expected there.
struct AroundCase {
  const char *what;
  int k;
  CellAddress cell;
  int solid;
  int blocking;
};

// Around the centre of cell (0, 0): columns and rows -1 to 3.
const AroundCase AroundCases[] = {
    {"off the floor", 0, None, 1, 1},
    {"off the floor to the left", 1, None, 1, 1},
    {"a wall", 6, {0, 0}, 1, 1},
    {"a deadly cell", 11, {1, 0}, 0, 1},
    {"a goal", 16, {2, 0}, 0, 1},
    {"an empty cell", 21, {3, 0}, 0, 0},
    {"an empty cell below", 7, {0, 1}, 0, 0},
};

TEST_F(CellQueries, TheNeighbourhoodMarksMissingCellsSolidAndBlocking) {
  // For (16000, 16000) the block starts one column and one row before cell (0, 0), so k = 6 is (0,
  // 0) and k = 0 and 1 are off the floor.
  AroundCells_st around = GetAroundCells(16000, 16000);
  for (const AroundCase &c : AroundCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(addressOf(around.cells[c.k]) == c.cell);
    EXPECT_EQ(around.solid[c.k], c.solid);
    EXPECT_EQ(around.blocking[c.k], c.blocking);
  }
}

TEST_F(CellQueries, TheNeighbourhoodRunsColumnByColumn) {
  // For (200000, 300000) the four-cell box has left column 5 and top row 8, and the expected block
  // starts one before those: columns 4 to 8, rows 7 to 11.
  AroundCells_st around = GetAroundCells(200000, 300000);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      CellAddress expected = {6 - 2 + i, 9 - 2 + j};
      EXPECT_TRUE(addressOf(around.cells[5 * i + j]) == expected) << i << j;
    }
}

TEST_F(CellQueries, ScreenPositionsAreRoundedPixelsLessCameraAndHalfAPicture) {
  Game.CameraPixelX = 100;
  Game.CameraPixelY = 50;
  // 16000 is pixel 16; less half a 32-pixel picture and the camera, that leaves -100 and -50.
  i2D_st at = ToScreenPos(16000, 16000);
  EXPECT_EQ(at.x, -100);
  EXPECT_EQ(at.y, -50);
  // 1499 rounds to pixel 1 and 2500 to 3 before the camera and the 16 are taken off.
  at = ToScreenPos(1499, 2500);
  EXPECT_EQ(at.x, 1 - 100 - 16);
  EXPECT_EQ(at.y, 3 - 50 - 16);
}

// Width and height are in pixels, 16 to a tile. Tile n is picture base + n: across the top the
// numbers run 0 to 3, and down a side they alternate 4 and 8 between a top of 0 and a bottom of
// 12, as the 32 x 64 case shows.
struct FrameCase {
  int width;
  int height;
  std::vector<int> tiles;
};

// Tiles by column, and by row within a column; -1 for an undrawn one.
const FrameCase FrameCases[] = {
    {16, 16, {0}},
    {32, 64, {0, 4, 8, 12, 3, 7, 11, 15}},
    {48, 48, {0, 4, 12, 1, -1, 13, 3, 7, 15}},
    {64, 16, {0, 1, 2, 3}},
    {16, 48, {0, 4, 12}},
};

class WindowFrames : public PictureFolder {
protected:
  // Entry n of tiles goes to column n / rows and row n % rows, 16 pixels apart from (x, y); an
  // entry of -1 is skipped.
  std::vector<std::string> expectedBlits(const FrameCase &c, int base, int x,
                                         int y) {
    std::vector<std::string> blits;
    const int rows = c.height / 16;
    for (size_t n = 0; n < c.tiles.size(); ++n) {
      if (c.tiles[n] < 0)
        continue;
      int handle = Der(GetPictureCluster(), base + c.tiles[n]);
      blits.push_back("KitBlitAtF(" + std::to_string(x + 16 * int(n / rows)) +
                      "," + std::to_string(y + 16 * int(n % rows)) + "," +
                      std::to_string(handle) + ",1)");
    }
    return blits;
  }
};

TEST_F(WindowFrames, EdgesAlternateAndTheInsideStaysEmpty) {
  // Setting the DerivedPicture bit in the base should not change the blits, which are expected
  // from the base without it.
  for (int base : {318, 350, 318 | DerivedPicture}) {
    for (const FrameCase &c : FrameCases) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
      std::vector<std::string> expected =
          expectedBlits(c, base & ~DerivedPicture, 100, 200);
      KitScript::ClearCalls();
      DrawWindowFrame(c.width, c.height, base, 100, 200);
      EXPECT_EQ(callsStartingWith("KitBlitAtF("), expected);
    }
  }
}

} // namespace
