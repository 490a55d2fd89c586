// The cells and the player as the kit is asked to draw them.
#include "FloorDrawing.h"

#include "Derivation.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Picture.h"
#include "_GameEditMenu.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets the DerivedPicture bit on a picture number, the form in which expected blits name their
// pictures; a number that already carries the bit is unchanged.
int derived(int n) {
  return n | DerivedPicture;
}

// Makes rows strings of columns copies of symbol, so filledRows(3, 2, '#') gives {"###", "###"}.
std::vector<std::string> filledRows(int columns, int rows, char symbol) {
  return std::vector<std::string>(size_t(rows),
                                  std::string(size_t(columns), symbol));
}

class FieldDrawing : public FloorPictures {
protected:
  // Clearing the recorded kit calls after loading means each assertion sees only the calls the
  // drawing itself makes.
  static void load(const std::vector<std::string> &rows, int left, int top) {
    LoadFloor(PictureOfRows(rows, left, top));
    KitScript::ClearCalls();
  }
  // A lone cell of the kind on an empty floor.
  static MCell_st *loneCell(int kind, int column, int row) {
    load({"#"}, column, row);
    MCell_st *cell = FloorCellAt(column, row);
    // The '#' only creates a cell at that place; its kind is then overwritten, leaving one cell of
    // that kind on an otherwise empty floor.
    cell->kind = kind;
    return cell;
  }
};

// A camera pixel position, the leading coordinates expected of the first and last box drawn, and
// how many boxes there are.
struct RangeCase {
  int cameraX, cameraY;
  std::string first, last;
  int count;
};

TEST_F(FieldDrawing, TwentySevenColumnsAndTwentyRowsFromTheCameraCell) {
  GraphicMode = GM_LEGACY;
  load(filledRows(FewestColumns, FewestRows, '#'), 0, 0);
  // Cells are 32 pixels square. A camera at (40, 70) lies 8 and 6 pixels into column 1, row 2, so
  // the first box starts at (-8, -6) and the one for column 27, row 21 starts at 26 × 32 − 8 = 824
  // and 19 × 32 − 6 = 602. At (1000, 700) the camera cell is column 31, row 21 with offsets 8 and
  // 28, and only 9 columns and 9 rows remain.
  const RangeCase cases[] = {
      // Column 1, row 2 first; column 27, row 21 last.
      {40, 70, "-8,-6,24,26,", "824,602,856,634,", 27 * 20},
      {0, 0, "0,0,32,32,", "832,608,864,640,", 27 * 20},
      // Only columns 31 to 39 and rows 21 to 29 are on the floor.
      {1000, 700, "-8,-28,24,4,", "248,228,280,260,", 9 * 9},
  };
  for (const RangeCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.cameraX) + "," + std::to_string(c.cameraY));
    Game.CameraPixelX = c.cameraX;
    Game.CameraPixelY = c.cameraY;
    KitScript::ClearCalls();
    DrawField(0);
    std::vector<std::string> boxes = callsStartingWith("KitBlitStretchedF(");
    ASSERT_EQ(int(boxes.size()), c.count);
    // rfind with position 0 can only match at the start, so this is a prefix test on the recorded
    // call.
    EXPECT_EQ(boxes.front().rfind("KitBlitStretchedF(" + c.first, 0), 0u)
        << boxes.front();
    EXPECT_EQ(boxes.back().rfind("KitBlitStretchedF(" + c.last, 0), 0u)
        << boxes.back();
  }
}

// A lone cell's place and the index of the light ring expected to colour it.
struct RingCase {
  int column, row;
  int ring;
};

TEST_F(FieldDrawing, StandardCellsTakeTheLightOfTheRingAtTheirCentre) {
  // With the camera at (0, 4) the cell of column 12, row 9 has its centre
  // on the screen's.
  const RingCase cases[] = {
      {12, 9, 0}, {15, 13, 16}, {24, 18, 48}, {26, 18, 49}, {0, 19, 49}};
  // The expected rings fit one ring per 10 pixels of distance from the screen centre, capped at
  // 49. Column 15, row 13 is 96 and 128 pixels off, 160 away, so ring 16; column 24, row 18 is 480
  // away, so ring 48; the last two cases are 500 or more away.
  for (const RingCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    releaseFloorState();
    makeFloorState();
    MCell_st *cell = loneCell(WallKind, c.column, c.row);
    cell->shade = 0;
    Game.CameraPixelY = 4;
    // Every ring gets its own alpha (k + 1) / 100 and blue k / 49, so the blend and brightness
    // calls reveal which ring was used.
    for (int k = 0; k < 50; ++k) {
      Game.LightA[k] = (k + 1) / 100.0;
      Game.LightR[k] = 1;
      Game.LightG[k] = 0.5;
      Game.LightB[k] = k / 49.0;
    }
    DrawField(0);
    // Cells alternate in a checkerboard between 0.45 and 0.3. Column 15, row 13 has an even sum,
    // so with ring 16 the expected calls are KitSetBlend(1,43) and KitSetBrightness(115,57,37).
    const double d = (c.column + c.row) % 2 == 0 ? 0.45 : 0.3;
    // Scales a 0 to 1 value to 0 to 255 with rounding, as the expected calls are written; 0.5
    // gives 128.
    auto channel = [](double v) { return std::to_string(int(v * 255 + 0.5)); };
    EXPECT_EQ(callsStartingWith("KitSetBlend(1,"),
              std::vector<std::string>{"KitSetBlend(1," +
                                       channel((c.ring + 1) / 100.0) + ")"});
    // The brightness goes back to white after the cell, hence the second expected call.
    EXPECT_EQ(callsStartingWith("KitSetBrightness("),
              (std::vector<std::string>{"KitSetBrightness(" + channel(d) + "," +
                                            channel(0.5 * d) + "," +
                                            channel(c.ring / 49.0 * d) + ")",
                                        "KitSetBrightness(255,255,255)"}));
  }
}

TEST_F(FieldDrawing, TheDeadlyWaveRunsAlongTheDiagonals) {
  // (3, 5) and (4, 4) lie on the same diagonal and so share a phase. 0.65 and 0.67198 of 255 round
  // to 166 and 171.
  load({"DD", "D"}, 3, 4);
  FrameCount = 93;
  DrawField(0);
  // (3, 4) at p = 0: 0.65; (3, 5) and (4, 4) at p = 1: 0.67198.
  EXPECT_EQ(callsStartingWith("KitSetBrightness("),
            (std::vector<std::string>{
                "KitSetBrightness(166,0,0)", "KitSetBrightness(255,255,255)",
                "KitSetBrightness(171,0,0)", "KitSetBrightness(255,255,255)",
                "KitSetBrightness(171,0,0)", "KitSetBrightness(255,255,255)"}));
  EXPECT_EQ(countCalls("KitSetBlend("), 0) << "no alpha";
  // With the camera at the origin the first box is cell (3, 4), at 3 × 32 = 96 and 4 × 32 = 128.
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF(").front(),
            Stretched(96, 128, 128, 160, 1));
}

TEST_F(FieldDrawing, GoalsPulseCyanInEveryMode) {
  load({"G"}, 2, 2);
  // 0.65, 0.3 and 1.0 of 255 give 166, 77 and 255 in the green and blue channels, with red at 0.
  const std::pair<int, const char *> frames[] = {
      {0, "KitSetBrightness(0,166,166)"},
      {22, "KitSetBrightness(0,77,77)"},
      {37, "KitSetBrightness(0,255,255)"}};
  for (int mode = 0; mode < GraphicModeCount; ++mode)
    for (const auto &[frame, brightness] : frames) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " frame " +
                   std::to_string(frame));
      GraphicMode = mode;
      FrameCount = frame;
      KitScript::ClearCalls();
      DrawField(0);
      EXPECT_EQ(callsStartingWith("KitSetBrightness(0,"),
                std::vector<std::string>{brightness});
      std::vector<std::string> boxes = callsStartingWith("KitBlit");
      // A single blit is expected: the goal is the same stretched box over cell (2, 2) in every
      // mode.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], Stretched(64, 64, 96, 96, 1));
    }
}

// A cannon kind and the four coordinates of the bar expected to point towards its shot.
struct CannonCase {
  int kind;
  int bar[4];
};

TEST_F(FieldDrawing, CannonsShowABarTowardsTheirShot) {
  GraphicMode = GM_LEGACY;
  const CannonCase cases[] = {
      {45, {76, 80, 84, 96}}, // down: the bottom half
      {46, {64, 76, 80, 84}}, // left
      {47, {80, 76, 96, 84}}, // right
      {48, {76, 64, 84, 80}}, // up: the top half
      {52, {76, 64, 84, 80}}, {57, {76, 80, 84, 96}},
  };
  for (const CannonCase &c : cases) {
    SCOPED_TRACE(c.kind);
    releaseFloorState();
    makeFloorState();
    loneCell(c.kind, 2, 2);
    DrawField(0);
    std::vector<std::string> boxes = callsStartingWith("KitBlitStretchedF(");
    // The cell at column 2, row 2 covers 64 to 96 with its centre at 80. The second box is the
    // square from 72 to 88, and each bar is 8 pixels wide about the centre line, running from the
    // centre to the cell's edge.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], Stretched(72, 72, 88, 88, 1));
    EXPECT_EQ(boxes[2], Stretched(c.bar[0], c.bar[1], c.bar[2], c.bar[3], 1));
    EXPECT_EQ(countCalls("KitSetBrightness(255,128,255)"), 2);
  }
}

TEST_F(FieldDrawing, CookiesAreSquaresInThePlainModesAndMarksOtherwise) {
  // The cell at column 1, row 1 covers 32 to 64. Plain modes draw a 16-pixel square at 40 to 56
  // around its centre; the others place a picture at the cell's corner.
  MCell_st *cell = loneCell(19, 1, 1);
  SetFlag(cell, CellFlag::runShape, SingleBlock);
  for (int mode = 0; mode < GraphicModeCount; ++mode) {
    SCOPED_TRACE(mode);
    GraphicMode = mode;
    KitScript::ClearCalls();
    DrawField(0);
    const bool plain = mode == GM_STANDARD || mode == GM_LEGACY ||
                       mode == GM_METEOR_SHOWER ||
                       mode == GM_METEOR_SHOWER_EX || mode == GM_GHOST;
    std::vector<std::string> blits = callsStartingWith("KitBlit");
    ASSERT_FALSE(blits.empty());
    if (plain) {
      EXPECT_EQ(blits.back(), Stretched(40, 40, 56, 56, 1));
      EXPECT_EQ(countCalls("KitSetBrightness(77,255,51)"), 1);
    } else {
      EXPECT_EQ(blits.back(), PlacedAt(32, 32, derived(2740)));
    }
  }
}

// The quarter (u, v) of each blit at base, frame 0.
std::vector<std::pair<int, int>> quartersDrawn(int base) {
  // Quarter pictures are laid out 32 to a row, so (u, v) is picture base + 32 × v + u. The map
  // covers 4 across and 6 down, keyed by the handle's text.
  std::map<std::string, std::pair<int, int>> byHandle;
  std::vector<std::string> blits = callsStartingWith("KitBlitAtF(");
  for (int v = 0; v < 6; ++v)
    for (int u = 0; u < 4; ++u)
      byHandle[std::to_string(GetPicHandle(derived(base + 32 * v + u)))] = {u,
                                                                            v};
  std::vector<std::pair<int, int>> quarters;
  for (const std::string &blit : blits) {
    // "KitBlitAtF(x,y,handle,1)"
    size_t end = blit.rfind(',');
    // The handle is the text between the last two commas. A handle not in the map is recorded as
    // (-1, -1), so the comparison fails instead of skipping the call.
    size_t start = blit.rfind(',', end - 1) + 1;
    auto found = byHandle.find(blit.substr(start, end - start));
    quarters.push_back(found == byHandle.end() ? std::make_pair(-1, -1)
                                               : found->second);
  }
  return quarters;
}

// Rows whose first character is placed at (left, top), the cell to draw, and its quarters in
// drawing order: top-left, top-right, bottom-left, bottom-right.
struct AutoTileCase {
  const char *what;
  std::vector<std::string> rows;
  int left, top;
  int column, row;
  std::vector<std::pair<int, int>> quarters;
};

TEST_F(FieldDrawing, AutoTilesPickEachCornerFromItsNeighbours) {
  const AutoTileCase cases[] = {
      {"alone", {"#"}, 5, 5, 5, 5, {{0, 2}, {3, 2}, {0, 5}, {3, 5}}},
      {"enclosed",
       {"###", "###", "###"},
       4,
       4,
       5,
       5,
       {{2, 4}, {1, 4}, {2, 3}, {1, 3}}},
      {"at the top-left edge",
       {"#"},
       0,
       0,
       0,
       0,
       {{2, 4}, {3, 4}, {2, 5}, {3, 5}}},
      {"at the bottom-right edge",
       {"#"},
       39,
       29,
       39,
       29,
       {{0, 2}, {1, 2}, {0, 3}, {1, 3}}},
      {"an inner corner",
       {".#", "##"},
       4,
       4,
       5,
       5,
       {{2, 0}, {3, 4}, {2, 5}, {3, 5}}},
      {"a run across", {"###"}, 4, 4, 5, 4, {{2, 2}, {1, 2}, {2, 5}, {1, 5}}},
      {"a wall over a deadly cell",
       {"#", "D"},
       4,
       4,
       4,
       4,
       {{0, 2}, {3, 2}, {0, 5}, {3, 5}}},
  };
  // A lone wall takes (0, 2), (3, 2), (0, 5) and (3, 5). At the top-left edge the off-floor
  // neighbours count as solid, so its upper and left sides join. A deadly cell below a wall leaves
  // it drawn as alone.
  for (const AutoTileCase &c : cases) {
    SCOPED_TRACE(c.what);
    releaseFloorState();
    makeFloorState();
    load(c.rows, c.left, c.top);
    DrawAutoTile(FloorCellAt(c.column, c.row), 100, 50, 1141, 1, 1);
    EXPECT_EQ(quartersDrawn(1141), c.quarters);
    EXPECT_EQ(countCalls("KitSetBlend("), 0);
  }
}

TEST_F(FieldDrawing, QuartersArePlacedInTheCellsFourCorners) {
  load({"#"}, 5, 5);
  DrawAutoTile(FloorCellAt(5, 5), 100, 50, 1141, 1, 1);
  // Quarters are 16 pixels, so the four land at (100, 50), (116, 50), (100, 66) and (116, 66). The
  // lone wall's quarters (0, 2), (3, 2), (0, 5) and (3, 5) are offsets 64, 67, 160 and 163 from
  // the base.
  EXPECT_EQ(callsStartingWith("KitBlitAtF("),
            (std::vector<std::string>{PlacedAt(100, 50, derived(1141 + 64)),
                                      PlacedAt(116, 50, derived(1141 + 67)),
                                      PlacedAt(100, 66, derived(1141 + 160)),
                                      PlacedAt(116, 66, derived(1141 + 163))}));
}

// A frame count, the animation frame expected to show, the one faded in over it, and the blend
// call expected for that fade.
struct WaterCase {
  int frame;
  int shown;
  int next; // -1: no fade
  const char *blend;
};

TEST_F(FieldDrawing, WaterCrossFadesIntoItsNextFrame) {
  load({"#"}, 5, 5);
  // Take FrameCount with the 3 and 30 passed below: frame 88 is 88 / 30 = 2 remainder 28. Frame 2
  // shows and frame 0 fades in, wrapping past the last frame, with alpha 28 / 30, which rounds to
  // 238. A remainder of 0, as at 60, draws no fade.
  const WaterCase cases[] = {
      {45, 1, 2, "KitSetBlend(1,128)"}, // a = 1, p = 15: alpha 0.5
      {60, 2, -1, nullptr},
      {88, 2, 0, "KitSetBlend(1,238)"}, // p = 28: alpha 28 / 30
      {0, 0, -1, nullptr},
      {2, 0, 1, "KitSetBlend(1,17)"},
  };
  for (const WaterCase &c : cases) {
    SCOPED_TRACE(c.frame);
    FrameCount = c.frame;
    KitScript::ClearCalls();
    DrawAutoTile(FloorCellAt(5, 5), 0, 0, 773, 3, 30);
    std::vector<std::string> blits = callsStartingWith("KitBlitAtF(");
    // A fade draws the next frame's four quarters after the shown four, and each of those later
    // four uses the same blend.
    ASSERT_EQ(blits.size(), c.next == -1 ? 4u : 8u);
    // The lone wall's top-left quarter is (0, 2).
    EXPECT_EQ(blits[0], PlacedAt(0, 0, derived(773 + 64 + 4 * c.shown)));
    if (c.next != -1) {
      EXPECT_EQ(blits[4], PlacedAt(0, 0, derived(773 + 64 + 4 * c.next)));
      EXPECT_EQ(callsStartingWith("KitSetBlend(1,"),
                std::vector<std::string>(4, c.blend));
    } else {
      EXPECT_EQ(countCalls("KitSetBlend("), 0);
    }
  }
}

// The run shape, the set it belongs to and whether it is decorated, with the expected piece given
// as an offset from picture 2293.
struct WoodCase {
  int shape;
  int variant;
  int decorated;
  int piece;
};

TEST_F(FieldDrawing, WoodPiecesFollowTheRunShapeAndItsSet) {
  GraphicMode = GM_MAP_CHIP_WOOD;
  MCell_st *cell = loneCell(WallKind, 3, 3);
  // In these cases decoration changes the piece only for shapes 3 and 6 of set 0, from 52 to 54
  // and from 23 to 55. Shape 0 and shape 1 of set 1 both give 21.
  const WoodCase cases[] = {
      {0, 0, 0, 21}, {1, 1, 0, 21}, {1, 0, 0, 5},  {2, 1, 0, 35}, {2, 0, 0, 51},
      {3, 1, 0, 36}, {3, 1, 1, 36}, {3, 0, 0, 52}, {3, 0, 1, 54}, {4, 1, 0, 37},
      {4, 0, 0, 53}, {5, 1, 0, 6},  {5, 0, 0, 7},  {6, 1, 0, 22}, {6, 1, 1, 22},
      {6, 0, 0, 23}, {6, 0, 1, 55}, {7, 1, 0, 38}, {7, 0, 0, 39}, {1, 0, 1, 5},
  };
  for (const WoodCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + " " + std::to_string(c.variant) +
                 " " + std::to_string(c.decorated));
    SetFlag(cell, CellFlag::runShape, uint32_t(c.shape));
    SetFlag(cell, CellFlag::runVariant, uint32_t(c.variant));
    SetFlag(cell, CellFlag::decorated, uint32_t(c.decorated));
    KitScript::ClearCalls();
    DrawGraphicalCell(cell, 10, 20);
    EXPECT_EQ(
        callsStartingWith("KitBlitAtF("),
        std::vector<std::string>{PlacedAt(10, 20, derived(2293 + c.piece))});
  }
}

TEST_F(FieldDrawing, StoneIsShadedAndTheQuakeBlocksMarkDecorations) {
  MCell_st *cell = loneCell(WallKind, 3, 3);
  cell->shade = 0.5;
  GraphicMode = GM_MAP_CHIP_STONE;
  DrawGraphicalCell(cell, 10, 20);
  // Shade 0.5 brings every channel down to 191, three quarters of 255.
  EXPECT_EQ(countCalls("KitSetBrightness(191,191,191)"), 1);
  EXPECT_EQ(callsStartingWith("KitBlitAtF("),
            std::vector<std::string>{PlacedAt(10, 20, derived(2200))});

  GraphicMode = GM_EARTHQUAKER;
  // In the quake mode the decoration flag alone picks between pictures 2212 and 2204.
  for (int decorated : {0, 1}) {
    SetFlag(cell, CellFlag::decorated, uint32_t(decorated));
    KitScript::ClearCalls();
    DrawGraphicalCell(cell, 10, 20);
    EXPECT_EQ(callsStartingWith("KitBlitAtF("),
              std::vector<std::string>{
                  PlacedAt(10, 20, derived(decorated ? 2212 : 2204))});
  }
}

TEST_F(FieldDrawing, ForestDecorationsGrowOnlyOnBuriedWalls) {
  // A 3 x 3 block of walls over columns and rows 4 to 6. Column 5, row 5 is walled on every side,
  // while column 4 borders the empty column 3.
  load({"###", "###", "###"}, 4, 4);
  // Picture offsets from 2293 expected for decorations 0 to 7, the same in both forest modes.
  const int decorations[] = {65, 68, 69, 82, 99, 149, 213, 215};
  for (int mode : {GM_MAP_CHIP_FOREST, GM_MAP_CHIP_FOREST_EX})
    for (int decoration = 0; decoration < 8; ++decoration) {
      SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(decoration));
      GraphicMode = mode;
      for (int column : {4, 5}) {
        MCell_st *cell = FloorCellAt(column, 5);
        SetFlag(cell, CellFlag::decorated, 1);
        SetFlag(cell, CellFlag::decoration, uint32_t(decoration));
        KitScript::ClearCalls();
        DrawGraphicalCell(cell, 0, 0);
        std::vector<std::string> blits = callsStartingWith("KitBlitAtF(");
        if (column == 5) {
          // The auto tile's four quarters come first, then the decoration as the fifth blit.
          ASSERT_EQ(blits.size(), 5u);
          EXPECT_EQ(blits[4],
                    PlacedAt(0, 0, derived(2293 + decorations[decoration])));
        } else {
          EXPECT_EQ(blits.size(), 4u) << "an empty cell lies to the left";
        }
      }
    }
}

// An offset from the cell at (0, 0) and whether IsSolidNeighbor should report that neighbour as
// solid.
struct NeighbourCase {
  int dx, dy;
  int solid;
};

TEST_F(FieldDrawing, NeighboursOffTheFloorCountAsSolid) {
  // Row 0: a wall at column 0 with a deadly cell and a wall to its right;
  // a cannon below.
  load({"#D", ".#"}, 0, 0);
  FloorCellAt(0, 1)->kind = 45;
  // Offsets 29 down and 39 across stay on the floor at empty cells, while 30 and 40 leave it. The
  // deadly cell at (1, 0) and the empty one at (2, 0) are not solid; the cannon and the wall are.
  const NeighbourCase cases[] = {
      {-1, 0, 1}, {0, -1, 1}, {-1, -1, 1}, {1, 0, 0},  {0, 1, 1}, {1, 1, 1},
      {2, 0, 0},  {0, 29, 0}, {0, 30, 1},  {39, 0, 0}, {40, 0, 1}};
  for (const NeighbourCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(IsSolidNeighbor(FloorCellAt(0, 0), c.dx, c.dy), c.solid);
  }
}

TEST_F(FieldDrawing, InnerWallsHaveNoOpenNeighbourOnTheFloor) {
  load({"###.", "###.", "###.", "...."}, 0, 0);
  EXPECT_EQ(IsInnerWall(FloorCellAt(0, 0)), 1) << "the edge is skipped";
  EXPECT_EQ(IsInnerWall(FloorCellAt(1, 1)), 1);
  // The cell to the right, (3, 1), is empty.
  EXPECT_EQ(IsInnerWall(FloorCellAt(2, 1)), 0);
  // The cell below, (1, 3), is empty.
  EXPECT_EQ(IsInnerWall(FloorCellAt(1, 2)), 0);
  FloorCellAt(2, 2)->kind = 70;
  FloorCellAt(0, 1)->kind = 50;
  EXPECT_EQ(IsInnerWall(FloorCellAt(1, 1)), 1) << "enemy cells are solid";
  EXPECT_EQ(IsInnerWall(FloorCellAt(0, 1)), 0) << "only plain walls";
  // Diagonal neighbours count as well: (2, 2) only touches (1, 1) at a corner, yet a deadly cell
  // there stops (1, 1) being inner.
  FloorCellAt(2, 2)->kind = DeadlyKind;
  EXPECT_EQ(IsInnerWall(FloorCellAt(1, 1)), 0);
}

TEST_F(FieldDrawing, TheEditorCoversStartAndEnemyCellsWithCaptionedTiles) {
  load({"#DG..."}, 1, 1);
  // Row 1 holds a wall, a deadly cell and a goal in columns 1 to 3, then kinds 3, 14 and 27 in
  // columns 4 to 6.
  FloorCellAt(4, 1)->kind = 3;
  FloorCellAt(5, 1)->kind = 14;
  FloorCellAt(6, 1)->kind = 27;
  DrawField(0);
  EXPECT_EQ(countCalls("KitDrawText("), 0);
  const int inPlay = countCalls("KitBlitStretchedF(");
  EXPECT_EQ(inPlay, 5) << "wall, deadly, goal, the Cookie and its square";

  KitScript::ClearCalls();
  DrawField(1);
  // Tiles at x = 128, 160, 192 on row 1 (y = 32): "ST", "LS", "H6".
  std::vector<std::string> texts = callsStartingWith("KitDrawText(");
  const std::string st = "KitDrawText(135,41,\"ST\"";
  const std::string ls = "KitDrawText(167,41,\"LS\"";
  const std::string h6 = "KitDrawText(199,41,\"H6\"";
  // Each tile draws its caption 10 times. Exactly two of those start at the tile's x + 7, y + 9:
  // one outline pass and the final white text.
  for (const std::string &expected : {st, ls, h6}) {
    int found = 0;
    for (const std::string &text : texts)
      found += text.rfind(expected, 0) == 0;
    EXPECT_EQ(found, 2) << expected << ": the outline and the text itself";
  }
  // Three captioned tiles of 10 text calls each.
  EXPECT_EQ(texts.size(), 3u * 10u);
  // Each tile adds one stretched box on top of what is drawn in play.
  EXPECT_EQ(countCalls("KitBlitStretchedF("), inPlay + 3);
  EXPECT_EQ(countCalls("KitSetBrightness(255,51,77)"), 1) << "the L kinds";
  EXPECT_EQ(countCalls("KitMakeColor(150,150,150)"), 1);
  EXPECT_EQ(countCalls("KitMakeColor(100,50,0)"), 1);
  EXPECT_EQ(countCalls("KitMakeColor(50,100,0)"), 1);
}

struct CaptionCase {
  const char *caption;
  int offset;
};

TEST_F(FieldDrawing, CellTileCaptionsAreCentred) {
  // Captions are centred in the 32-pixel tile at 9 pixels a character, rounded down: (32 − 9) / 2
  // gives 11 for one character, then 7 for two, 2 for three and 16 for none.
  const CaptionCase cases[] = {{"6", 11}, {"LS", 7}, {"DT6", 2}, {"", 16}};
  for (const CaptionCase &c : cases) {
    SCOPED_TRACE(c.caption);
    KitScript::ClearCalls();
    // The tint 0.2, 0.3, 1.0 becomes the brightness 51, 77, 255 for the tile's box, and white is
    // restored afterwards.
    DrawCellTile(100, 200, KitMakeColor(1, 2, 3), 0.2, 0.3, 1.0, c.caption);
    EXPECT_EQ(callsStartingWith("KitSetBrightness("),
              (std::vector<std::string>{"KitSetBrightness(51,77,255)",
                                        "KitSetBrightness(255,255,255)"}));
    EXPECT_EQ(callsStartingWith("KitBlitStretchedF(").size(), 1u);
    const std::string text = "\"" + std::string(c.caption) + "\"";
    const std::string outline = std::to_string(KitMakeColor(1, 2, 3));
    const std::string white = std::to_string(KitMakeColor(255, 255, 255));
    std::vector<std::string> texts = callsStartingWith("KitDrawText(");
    ASSERT_EQ(texts.size(), 10u);
    // The first of the 10 passes is an outline one pixel left of the text at y + 8; the last is
    // the white text at the centred x, y + 9.
    EXPECT_EQ(texts[0], "KitDrawText(" + std::to_string(100 + c.offset - 1) +
                            ",208," + text + "," + outline + ",0)");
    EXPECT_EQ(texts[9], "KitDrawText(" + std::to_string(100 + c.offset) +
                            ",209," + text + "," + white + ",0)");
  }
}

TEST(Captions, EveryCaptionedKindHasItsText) {
  const std::pair<int, const char *> cases[] = {
      {5, "6"},    {12, "9"},   {13, "L"},   {18, "RF"},  {19, "T6"},
      {34, "H9"},  {35, "--"},  {36, "S1"},  {44, "S9"},  {45, "G2"},
      {49, "g2"},  {53, "R2"},  {60, "r8"},  {61, "B2"},  {68, "b8"},
      {69, "DT6"}, {76, "DT9"}, {77, "DH6"}, {84, "DH9"}, {85, "T1"},
      {88, "T4"},  {89, "Y1"},  {92, "Y4"},  {93, "-="}};
  for (const auto &[kind, caption] : cases)
    EXPECT_STREQ(GetCaption(kind), caption) << kind;
}

TEST_F(FieldDrawing, ThePlayerIsABoxOrAPictureByMode) {
  // The player position is its centre. (100, 200) less the camera at (40, 70) is (60, 130) on
  // screen, so the 32-pixel box or picture starts 16 pixels up and left, at (44, 114).
  Game.CameraPixelX = 40;
  Game.CameraPixelY = 70;
  Game.PlayerPixelX = 100;
  Game.PlayerPixelY = 200;
  for (int mode = 0; mode < GraphicModeCount; ++mode) {
    // The quake mode draws from the grey pictures and is checked on its own below.
    if (mode == GM_EARTHQUAKER)
      continue;
    SCOPED_TRACE(mode);
    GraphicMode = mode;
    KitScript::ClearCalls();
    DrawPlayer();
    std::vector<std::string> blits = callsStartingWith("KitBlit");
    ASSERT_EQ(blits.size(), 1u);
    if (mode == GM_MAP_CHIP_STONE)
      EXPECT_EQ(blits[0], PlacedAt(44, 114, derived(2333)));
    else if (mode >= GM_MAP_CHIP_WOOD && mode <= GM_MAP_CHIP_FOREST_EX)
      EXPECT_EQ(blits[0], PlacedAt(44, 114, derived(2349)));
    else
      EXPECT_EQ(blits[0], Stretched(44, 114, 76, 146, 1));
    EXPECT_EQ(countCalls("KitSetBlend("), 0);
    EXPECT_EQ(countCalls("KitSetBrightness("), 0);
  }
}

TEST_F(FieldDrawing, TheQuakePlayerComesFromTheGreyPictures) {
  GraphicMode = GM_EARTHQUAKER;
  Game.PlayerPixelX = 100;
  Game.PlayerPixelY = 200;
  // The grey pictures do not exist before the first quake-mode draw; the second draw must reuse
  // the same cluster.
  ASSERT_EQ(GrayPicCluster, nullptr);
  DrawPlayer();
  PicCluster *grey = GrayPicCluster;
  ASSERT_NE(grey, nullptr);
  DrawPlayer();
  EXPECT_EQ(GrayPicCluster, grey) << "made once";
  // With the camera at the origin, the player centred at (100, 200) is placed at (84, 184).
  const std::string expected =
      "KitBlitAtF(84,184," + std::to_string(Der(grey, 2717)) + ",1)";
  EXPECT_EQ(callsStartingWith("KitBlitAtF("),
            std::vector<std::string>(2, expected));
  EXPECT_NE(Der(grey, 2717), GetPicHandle(derived(2717)));
}

struct PhaseCase {
  int appear, dying, clear;
  bool shown;
};

TEST_F(FieldDrawing, ThePlayerHidesWhileAppearingAndLateInDyingOrClearing) {
  // Any appear frame above 0 hides the player; dying hides it from 30 on, and clearing from 20 on.
  const PhaseCase cases[] = {
      {0, 0, 0, true},   {1, 0, 0, false},  {30, 0, 0, false}, {0, 1, 0, true},
      {0, 29, 0, true},  {0, 30, 0, false}, {0, 50, 0, false}, {0, 0, 19, true},
      {0, 0, 20, false}, {0, 0, 100, false}};
  for (const PhaseCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.appear) + " " + std::to_string(c.dying) +
                 " " + std::to_string(c.clear));
    Game.AppearFrame = c.appear;
    Game.DyingFrame = c.dying;
    Game.ClearFrame = c.clear;
    KitScript::ClearCalls();
    DrawPlayer();
    EXPECT_EQ(countCalls("KitBlit"), c.shown ? 1 : 0);
  }
}

TEST_F(FieldDrawing, GraphicalCellsRefuseTheModesWithoutPictures) {
  MCell_st *cell = loneCell(WallKind, 3, 3);
  GraphicMode = GM_STANDARD;
  // A mode with no cell pictures is refused by DrawGraphicalCell itself.
  EXPECT_FAILURE_RUNNING(DrawGraphicalCell(cell, 0, 0), "_GameMain.cpp", 751,
                         "DrawGraphicalCell");
}

TEST_F(FieldDrawing, AModeBeyondTheTableFailsInTheCellDrawing) {
  loneCell(WallKind, 3, 3);
  GraphicMode = GraphicModeCount;
  // DrawField passes a mode beyond the last one on to the cell drawing, which reports it at the
  // same place as a mode without pictures.
  EXPECT_FAILURE_RUNNING(DrawField(0), "_GameMain.cpp", 751,
                         "DrawGraphicalCell");
}

TEST_F(FieldDrawing, AModeBeyondTheTableFailsInThePlayerDrawing) {
  GraphicMode = GraphicModeCount;
  EXPECT_FAILURE_RUNNING(DrawPlayer(), "_GameMain.cpp", 1000, "DrawPlayer");
}

TEST_F(FieldDrawing, AnUngroupedWallOfTheSecondWoodSetIsAFailure) {
  MCell_st *cell = loneCell(WallKind, 3, 3);
  GraphicMode = GM_MAP_CHIP_WOOD;
  SetFlag(cell, CellFlag::runShape, NotGrouped);
  SetFlag(cell, CellFlag::runVariant, 1);
  // No wood case pairs set 1 with NotGrouped; this pairing fails at a place apart from the mode
  // check.
  EXPECT_FAILURE_RUNNING(DrawGraphicalCell(cell, 0, 0), "_GameMain.cpp", 668,
                         "DrawGraphicalCell");
}

// No drawing is involved: the failures come before the kit would run.
TEST(Captions, KindsWithoutCaptionsAreFailures) {
  // Kinds 0 and 4 are in range but have no caption, while 94 and -1 fail at an earlier range
  // check.
  EXPECT_FAILURE(GetCaption(4), "_GameEditMenu.cpp", 188, "GetCaption");
  EXPECT_FAILURE(GetCaption(0), "_GameEditMenu.cpp", 188, "GetCaption");
  EXPECT_FAILURE(GetCaption(94), "_GameEditMenu.cpp", 186, "GetCaption");
  EXPECT_FAILURE(GetCaption(-1), "_GameEditMenu.cpp", 186, "GetCaption");
}

} // namespace
