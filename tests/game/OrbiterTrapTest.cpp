/*
 * Tests two floor enemies, orbiters and traps, by stepping them frame by frame and reading back
 * their state, the crash boxes they leave and the calls their drawing makes. Each test makes an
 * enemy with EnemyAt at a cell centre and runs EachFrameOrbiter or EachFrameTrap through
 * UpdateEnemy. An orbiter keeps a ball and three satellites in its work array, four slots per
 * body, and leaves one crash box per body. A trap slides along its axis toward a player lined up
 * with it until a wall, a deadly cell or the floor edge stops it. The drawing tests run
 * DrawOrbiter and DrawTrap under every graphic mode and compare the tints and rectangles that the
 * kit script recorded.
 */
#include "EnemyFloor.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Ground.h"
#include "_Enemy.h"
#include "_Enemy02.h"
#include "_EnemyCrash.h"
#include "taskList.h"

#include <string>
#include <vector>

namespace {

// The home cell where every orbiter and most traps start. HomeX and HomeY are its centre in world
// units, from CentreOf; the trap table reads as HomeX 656000 and HomeY 496000.
constexpr int HomeColumn = 20;
constexpr int HomeRow = 15;
constexpr int HomeX = CentreOf(HomeColumn);
constexpr int HomeY = CentreOf(HomeRow);

// A position in world units, compared exactly so that tables can list exact centres.
struct Point {
  int x, y;
  bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};

// Gives gtest a readable (x,y) form when an EXPECT_EQ on points, or on vectors of points, fails.
std::ostream &operator<<(std::ostream &out, const Point &p) {
  return out << "(" << p.x << "," << p.y << ")";
}

// Crash boxes by their centres; every box must be 32000 square.
std::vector<Point> boxCentres() {
  std::vector<Point> centres;
  for (const Box &b : CurrentBoxes()) {
    EXPECT_EQ(b.width, 32000);
    EXPECT_EQ(b.height, 32000);
    // Adding half of the 32000 side to left and top gives the centre: left 640000 and top 480000
    // become (656000, 496000). The order follows CurrentBoxes, and the orbiter tests rely on it
    // being ball first, then satellites.
    centres.push_back({b.left + 16000, b.top + 16000});
  }
  return centres;
}

using Movers = OpenEnemyFloor;

// ---- Orbiter ----

// An orbiter made at home, after that many updates.
Enemy_st orbiterAfter(int kind, int updates) {
  Enemy_st e = EnemyAt(kind, HomeX, HomeY);
  // Unlike the first orbiter test, this does not write the kind into the home cell.
  UpdateEnemy(e, EachFrameOrbiter, updates);
  return e;
}

// One orbiting body as the tests read it: the angle, the angle step per frame, and the offset in
// world units from the point it circles.
struct Orbit {
  int angle, speed, offsetX, offsetY;
};

// Expected state of the ball and of its three satellites after the first update, for one orbiter
// kind.
struct OrbiterStartCase {
  int kind;
  Orbit ball;
  Orbit satellites[3];
};

// After the first update: the angle step comes before the first use.
// 69 and 71 turn counter-clockwise on the screen, 77 and 79 clockwise;
// 71 and 79 start below the cell.
const OrbiterStartCase OrbiterStartCases[] = {
    {77,
     {15, 15, 199944, 4711},
     {{50, 50, 99691, 7845},
      {1383, 50, -56597, 82442},
      {2716, 50, -43145, -90213}}},
    {69,
     {3985, -15, 199944, -4711},
     {{3950, -50, 99691, -7845},
      {1283, -50, -43003, 90281},
      {2616, -50, -56726, -82353}}},
    {71,
     {985, -15, 4711, 199944},
     {{3950, -50, 99691, -7845},
      {1283, -50, -43003, 90281},
      {2616, -50, -56726, -82353}}},
    {79,
     {1015, 15, -4711, 199944},
     {{50, 50, 99691, 7845},
      {1383, 50, -56597, 82442},
      {2716, 50, -43145, -90213}}},
};

// Reads four work slots from first on. Slots first and first+1 hold the offset, first+2 the angle
// and first+3 the speed. The ball uses slots 0 to 3 and satellite n uses slots 4+4n to 7+4n.
Orbit orbitOf(const Enemy_st &e, int first) {
  return {e.work[first + 2], e.work[first + 3], e.work[first],
          e.work[first + 1]};
}

// Compares field by field, so a failure names the wrong field instead of the whole struct.
void expectOrbit(const Orbit &seen, const Orbit &expected) {
  EXPECT_EQ(seen.angle, expected.angle);
  EXPECT_EQ(seen.speed, expected.speed);
  EXPECT_EQ(seen.offsetX, expected.offsetX);
  EXPECT_EQ(seen.offsetY, expected.offsetY);
}

// For kind 77 the ball's box is expected at (HomeX+199944, HomeY+4711), and the first satellite's
// box at that point plus (99691, 7845). Satellites circle the ball, not the cell. The enemy's own
// x and y stay at home, so only the offsets in the work slots move the bodies.
TEST_F(Movers, OrbitersStartByTheirKindAndLeaveFourBoxes) {
  for (const OrbiterStartCase &c : OrbiterStartCases) {
    SCOPED_TRACE(c.kind);
    FloorCellAt(HomeColumn, HomeRow)->kind = c.kind;
    Enemy_st e = EnemyAt(c.kind, HomeX, HomeY);
    UpdateEnemy(e, EachFrameOrbiter);
    expectOrbit(orbitOf(e, 0), c.ball);
    const Point ball{HomeX + c.ball.offsetX, HomeY + c.ball.offsetY};
    std::vector<Point> expected{ball};
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE(n);
      expectOrbit(orbitOf(e, 4 + 4 * n), c.satellites[n]);
      expected.push_back(
          {ball.x + c.satellites[n].offsetX, ball.y + c.satellites[n].offsetY});
    }
    EXPECT_EQ(boxCentres(), expected) << "ball, then satellites; no cell box";
    EXPECT_EQ(e.x, HomeX);
    EXPECT_EQ(e.y, HomeY);
  }
}

// Particle i belongs to body i/10, so particles 10 to 19 sit at the first satellite. Each particle
// position is its body's box centre converted from world units to pixels with rounding: 656500
// becomes (656500+500)/1000 = 657. CameraX is not part of the expected positions.
TEST_F(Movers, AnOrbiterBurstsOutAtItsBallAndSatellitesOnlyOnce) {
  // The first satellite starts 300 pixels right of the cell.
  CameraX = 300;
  Enemy_st e = EnemyAt(77, HomeX, HomeY);
  UpdateEnemy(e, EachFrameOrbiter);
  const std::vector<Point> centres = boxCentres();
  ASSERT_EQ(TaskCount(), 40) << "four rings of ten";
  for (int i = 0; i < 40; ++i) {
    const CommonEffect_st *particle = EffectAt(i);
    const Point at = centres[i / 10];
    EXPECT_EQ(particle->x, (at.x + 500) / 1000) << i;
    EXPECT_EQ(particle->y, (at.y + 500) / 1000) << i;
  }
  // The task count stays at 40 after a second update, so the burst happens on the first update
  // alone.
  UpdateEnemy(e, EachFrameOrbiter);
  EXPECT_EQ(TaskCount(), 40);
}

// The ball's expected angle and offset after a number of updates. It is used to check the quarter
// turns, where the offset lies on an axis at radius 200000.
struct QuarterCase {
  int kind;
  int updates;
  int angle;
  int offsetX, offsetY;
};

// 15 steps a frame: 200 frames are three quarters of a turn. An angle
// that lands on 4000 stays there.
const QuarterCase BallQuarterCases[] = {
    {77, 200, 3000, 0, -200000}, {77, 400, 2000, -200000, 0},
    {77, 600, 1000, 0, 200000},  {77, 800, 4000, 200000, 0},
    {77, 801, 15, 199944, 4711}, {69, 200, 1000, 0, 200000},
    {69, 400, 2000, -200000, 0}, {69, 600, 3000, 0, -200000},
    {69, 800, 0, 200000, 0},     {71, 200, 2000, -200000, 0},
    {71, 400, 3000, 0, -200000},
};

// Kind 77 gains 15 per update, so after 200 updates its angle is 200 × 15 = 3000 and the ball sits
// straight above home at (0, -200000). Kind 69 starts at 3985 and loses 15 per update: 3985 - 199
// × 15 = 1000. The first box must follow the offset in slots 0 and 1.
TEST_F(Movers, OrbiterBallsPassTheQuarterTurns) {
  for (const QuarterCase &c : BallQuarterCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " after " +
                 std::to_string(c.updates));
    const Enemy_st e = orbiterAfter(c.kind, c.updates);
    EXPECT_EQ(e.work[2], c.angle);
    EXPECT_EQ(e.work[0], c.offsetX);
    EXPECT_EQ(e.work[1], c.offsetY);
    const std::vector<Point> centres = boxCentres();
    ASSERT_EQ(centres.size(), 4u);
    EXPECT_EQ(centres[0], (Point{HomeX + c.offsetX, HomeY + c.offsetY}));
  }
}

// The expected angles of the three satellites after a number of updates, with the first
// satellite's offset from the ball.
struct SatelliteCase {
  int kind;
  int updates;
  int angles[3];
  int firstOffsetX, firstOffsetY;
};

// 50 steps a frame: a quarter turn in 20 frames, a whole one in 80.
const SatelliteCase SatelliteCases[] = {
    {77, 20, {1000, 2333, 3666}, 0, 100000},
    {69, 20, {3000, 333, 1666}, 0, -100000},
    {77, 80, {4000, 1333, 2666}, 100000, 0},
    {69, 80, {0, 1333, 2666}, 100000, 0},
};

// Kind 77 after 20 updates: 20 × 50 = 1000, a quarter turn, so the first satellite sits at (0,
// 100000) from the ball. The other two stay 1333 steps behind one another (2333, 3666). Each
// satellite's box is placed at the ball's current centre plus its own offset.
TEST_F(Movers, SatellitesCircleTheBallAThirdOfATurnApart) {
  for (const SatelliteCase &c : SatelliteCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " after " +
                 std::to_string(c.updates));
    const Enemy_st e = orbiterAfter(c.kind, c.updates);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(e.work[4 + 4 * n + 2], c.angles[n]) << n;
    EXPECT_EQ(e.work[4], c.firstOffsetX);
    EXPECT_EQ(e.work[5], c.firstOffsetY);
    const std::vector<Point> centres = boxCentres();
    ASSERT_EQ(centres.size(), 4u);
    const Point ball{HomeX + e.work[0], HomeY + e.work[1]};
    EXPECT_EQ(centres[0], ball);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(centres[1 + n],
                (Point{ball.x + e.work[4 + 4 * n], ball.y + e.work[5 + 4 * n]}))
          << n;
  }
}

// ---- Trap ----

struct TrapCell {
  // A cell to write around the trap: column and row offsets from the trap's cell, and the kind to
  // put there.
  int dc, dr, kind;
};

// One trap run: the kind placed at column and row, the extra cells, the player's position (kept
// fixed for the whole run) and the trap's expected centre after each update.
struct TrapCase {
  const char *name;
  int kind;
  int column, row;
  std::vector<TrapCell> cells;
  int playerX, playerY;
  // The trap's centre after each update.
  std::vector<Point> path;
};

// A player less than a cell's width (32000) off the trap's axis counts as lined up; 31999 moves
// the trap and 32000 does not. T1 and Y1 move 3200 per frame, kinds 2 to 4 move 4800, 6400 and
// 8000. In the wall case, T2 climbs from 496000 by 4800 a frame to 467200 and is then stopped at
// 464000, the centre of row 14, next to the wall in row 13. The deadly case stops at 688000, the
// centre of column 21.
const TrapCase TrapCases[] = {
    {"T1 within a cell across slides up",
     85,
     HomeColumn,
     HomeRow,
     {},
     HomeX + 31999,
     100000,
     {{HomeX, 492800}, {HomeX, 489600}, {HomeX, 486400}}},
    {"T1 a cell across stays",
     85,
     HomeColumn,
     HomeRow,
     {},
     HomeX + 32000,
     100000,
     {{HomeX, HomeY}, {HomeX, HomeY}}},
    {"T1 slides down to a player below",
     85,
     HomeColumn,
     HomeRow,
     {},
     HomeX - 31999,
     900000,
     {{HomeX, 499200}, {HomeX, 502400}, {HomeX, 505600}}},
    {"T1 level with the player goes down, then back",
     85,
     HomeColumn,
     HomeRow,
     {},
     HomeX,
     HomeY,
     {{HomeX, 499200}, {HomeX, HomeY}, {HomeX, 499200}}},
    {"Y1 within a cell across slides left",
     89,
     HomeColumn,
     HomeRow,
     {},
     100000,
     HomeY + 31999,
     {{652800, HomeY}, {649600, HomeY}, {646400, HomeY}}},
    {"Y1 a cell across stays",
     89,
     HomeColumn,
     HomeRow,
     {},
     100000,
     HomeY - 32000,
     {{HomeX, HomeY}, {HomeX, HomeY}}},
    {"Y1 level with the player goes right, then back",
     89,
     HomeColumn,
     HomeRow,
     {},
     HomeX,
     HomeY,
     {{659200, HomeY}, {HomeX, HomeY}, {659200, HomeY}}},
    {"T2", 86, HomeColumn, HomeRow, {}, HomeX, 0, {{HomeX, 491200}}},
    {"T3", 87, HomeColumn, HomeRow, {}, HomeX, 0, {{HomeX, 489600}}},
    {"T4", 88, HomeColumn, HomeRow, {}, HomeX, 0, {{HomeX, 488000}}},
    {"Y2", 90, HomeColumn, HomeRow, {}, 1200000, HomeY, {{660800, HomeY}}},
    {"Y3", 91, HomeColumn, HomeRow, {}, 1200000, HomeY, {{662400, HomeY}}},
    {"Y4", 92, HomeColumn, HomeRow, {}, 1200000, HomeY, {{664000, HomeY}}},
    {"T2 stops next to a wall two cells away",
     86,
     HomeColumn,
     HomeRow,
     {{0, -2, WallKind}},
     HomeX,
     100000,
     {{HomeX, 491200},
      {HomeX, 486400},
      {HomeX, 481600},
      {HomeX, 476800},
      {HomeX, 472000},
      {HomeX, 467200},
      {HomeX, 464000},
      {HomeX, 464000}}},
    {"Y1 stops next to a deadly cell",
     89,
     HomeColumn,
     HomeRow,
     {{2, 0, DeadlyKind}},
     1200000,
     HomeY,
     {{659200, HomeY},
      {662400, HomeY},
      {665600, HomeY},
      {668800, HomeY},
      {672000, HomeY},
      {675200, HomeY},
      {678400, HomeY},
      {681600, HomeY},
      {684800, HomeY},
      {688000, HomeY},
      {688000, HomeY},
      {688000, HomeY}}},
    {"Y1 passes another trap's cell",
     89,
     HomeColumn,
     HomeRow,
     {{1, 0, 90}, {2, 0, GoalKind}},
     1200000,
     HomeY,
     {{659200, HomeY}, {662400, HomeY}}},
    {"T1 at the top edge",
     85,
     HomeColumn,
     0,
     {},
     HomeX,
     0,
     {{HomeX, 16000}, {HomeX, 16000}}},
    {"Y1 at the right edge",
     89,
     39,
     HomeRow,
     {},
     2000000,
     HomeY,
     {{1264000, HomeY}, {1264000, HomeY}}},
    {"Y4 at the left edge",
     92,
     0,
     HomeRow,
     {},
     0,
     HomeY,
     {{16000, HomeY}, {16000, HomeY}}},
};

// Each case reloads an empty floor first, so cells written by an earlier case are cleared. After
// each update both the trap's x,y and its single crash box must equal the expected centre, so the
// box moves with the trap.
TEST_F(Movers, TrapsSlideTowardAnAlignedPlayerUntilBlocked) {
  for (const TrapCase &c : TrapCases) {
    SCOPED_TRACE(c.name);
    LoadFloor(PictureOfRows({}));
    FloorCellAt(c.column, c.row)->kind = c.kind;
    for (const TrapCell &cell : c.cells)
      FloorCellAt(c.column + cell.dc, c.row + cell.dr)->kind = cell.kind;
    Game.PlayerX = c.playerX;
    Game.PlayerY = c.playerY;
    Enemy_st e = EnemyAt(c.kind, CentreOf(c.column), CentreOf(c.row));
    for (const Point &expected : c.path) {
      UpdateEnemy(e, EachFrameTrap);
      // Tracing the enemy's frame names the update on which a path point failed.
      SCOPED_TRACE(e.frame);
      EXPECT_EQ((Point{e.x, e.y}), expected);
      EXPECT_EQ(boxCentres(), std::vector<Point>{expected});
    }
  }
}

// Two updates toward a player above leave the trap at 496000 - 2 × 3200 = 489600. Then the player
// moves 40000 sideways, more than a cell and off the axis, and the trap neither moves on nor
// returns home.
TEST_F(Movers, ATrapStaysWhereItStoppedWhenThePlayerLeavesItsLine) {
  Game.PlayerX = HomeX;
  Game.PlayerY = 100000;
  Enemy_st e = EnemyAt(85, HomeX, HomeY);
  UpdateEnemy(e, EachFrameTrap);
  UpdateEnemy(e, EachFrameTrap);
  ASSERT_EQ(e.y, 489600);
  Game.PlayerX = HomeX + 40000;
  for (int n = 0; n < 3; ++n) {
    UpdateEnemy(e, EachFrameTrap);
    EXPECT_EQ((Point{e.x, e.y}), (Point{HomeX, 489600})) << n;
  }
}

// ---- Drawing ----

class MoverDrawing : public EnemyPictures {
protected:
  // The fixture is built with the camera at (100, 50) pixels, which the expected rectangles
  // subtract.
  MoverDrawing() : EnemyPictures(100, 50) {}
  // The tints, as "r,g,b", and the rectangles, as "left,top,right,bottom".
  static std::vector<std::string> drawnSquares() {
    const std::string tint = "KitSetBrightness(";
    const std::string square = "KitBlitStretchedF(";
    std::vector<std::string> seen;
    for (const std::string &call : DrawnSquares()) {
      if (call == "KitSetBrightness(255,255,255)")
        continue;
      // Calls that do not start with the brightness prefix are taken as stretched blits. Only the
      // argument list between the prefix and the final closing parenthesis is kept, and plain
      // white brightness calls are dropped.
      const size_t open =
          call.rfind(tint, 0) == 0 ? tint.size() : square.size();
      seen.push_back(call.substr(open, call.size() - open - 1));
    }
    return seen;
  }
};

// The ball's offset of (200000, 0) puts it at pixel (856, 496). Less the camera that is (756,
// 446), and a 32-pixel square around it spans 740 to 772 and 430 to 462. The first satellite adds
// (0, 100000), giving 740,530,772,562. Each body is drawn with the same tint.
TEST_F(MoverDrawing, AnOrbiterDrawsItsBallAndSatellitesInEveryMode) {
  Enemy_st e = EnemyAt(69, HomeX, HomeY);
  e.frame = 5;
  const int offsets[] = {200000, 0, 0, 100000, -50000, 86602, -50000, -86603};
  for (int n = 0; n < 4; ++n) {
    e.work[4 * n] = offsets[2 * n];
    e.work[4 * n + 1] = offsets[2 * n + 1];
  }
  // The ball's centre is at pixel (856, 496); the camera is at (100, 50).
  const std::vector<std::string> expected{
      "51,255,128", "740,430,772,462", "51,255,128", "740,530,772,562",
      "51,255,128", "690,517,722,549", "51,255,128", "690,343,722,375",
  };
  for (int mode = 0; mode < GraphicModeCount; ++mode) {
    SCOPED_TRACE(mode);
    GraphicMode = mode;
    KitScript::ClearCalls();
    DrawOrbiter(&e);
    EXPECT_EQ(drawnSquares(), expected);
    // Every mode draws the same calls and leaves DrawSetting.bright at 0.
    EXPECT_EQ(DrawSetting.bright, 0);
  }
}

// A trap kind and the bar rectangle expected for it, as "left,top,right,bottom".
struct TrapDrawCase {
  int kind;
  const char *bar;
};

// The trap's square is at (540, 430); its bar lies along its axis and
// thickens with its speed.
const TrapDrawCase TrapDrawCases[] = {
    {85, "552,434,560,458"}, {86, "551,434,561,458"}, {87, "550,434,562,458"},
    {88, "549,434,563,458"}, {89, "544,442,568,450"}, {90, "544,441,568,451"},
    {91, "544,440,568,452"}, {92, "544,439,568,453"},
};

// The cell square is at 656 - 100 - 16 = 540 and 496 - 50 - 16 = 430. The second square is inset 4
// pixels, and the bar comes last under the darkest tint. T bars (85 to 88) are upright and widen
// by a pixel on each side per kind, from 552-560 to 549-563. Y bars (89 to 92) lie flat and
// thicken in the same way.
TEST_F(MoverDrawing, ATrapIsThreeNestedSquaresInEveryMode) {
  for (const TrapDrawCase &c : TrapDrawCases) {
    for (int mode = 0; mode < GraphicModeCount; ++mode) {
      SCOPED_TRACE(std::to_string(c.kind) + " in mode " + std::to_string(mode));
      GraphicMode = mode;
      Enemy_st e = EnemyAt(c.kind, HomeX, HomeY);
      e.frame = 0;
      KitScript::ClearCalls();
      DrawTrap(&e);
      EXPECT_EQ(drawnSquares(),
                (std::vector<std::string>{"204,255,153", "540,430,572,462",
                                          "153,204,102", "544,434,568,458",
                                          "102,153,51", c.bar}));
      EXPECT_EQ(DrawSetting.bright, 0);
    }
  }
}

} // namespace
