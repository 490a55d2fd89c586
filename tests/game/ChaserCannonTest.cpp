/*
 * Tests the chaser enemies (kinds 36 to 44), the cannons (45 to 60), the bullets they fire (61 to
 * 68) and the drawing of chasers and bullets. All of it runs on an open floor where positions
 * count thousandths of a pixel and a cell is 32000 wide. Each case sets the player's pixel
 * position and the floor cells, builds an enemy with EnemyAt and runs it through UpdateEnemy with
 * the kind's frame function. A chaser keeps its velocity in work[0] and work[1], and chasers and
 * bullets leave one crash box per update, read back through CurrentBoxes. Cannons put their
 * bullets in Game.NewEnemies, which settleEnemies merges into Game.Enemies after a frame, and
 * bullets add effect tasks where they burst and where they stop.
 */
#include "EnemyFloor.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Ground.h"
#include "_Enemy.h"
#include "_Enemy01.h"
#include "_EnemyCrash.h"
#include "taskList.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int OpenColumn = 20;
constexpr int OpenRow = 15;
// CentreOf gives a cell's centre in thousandths of a pixel: 20 × 32000 + 16000 = 656000 here, and
// 496000 for row 15, the start the traced steps below begin from.
constexpr int OpenX = CentreOf(OpenColumn);
constexpr int OpenY = CentreOf(OpenRow);

class Shooters : public OpenEnemyFloor {
protected:
  static void putCell(int column, int row, int kind) {
    FloorCellAt(column, row)->kind = kind;
  }
  // The strength handed to EachFrameChaser is kind − 36, so kind 36 gets 0 and kind 44 gets 8; the
  // file's comments call these S1 to S9.
  static void updateChaser(Enemy_st &e) {
    UpdateEnemy(e, [](Enemy_st *c) { EachFrameChaser(c, c->kind - 36); });
  }
};

// ---- ApproxDirection ----

struct DirectionCase {
  int dx, dy;
  // The expected output, a direction about 1000 long: 831² + 555² and 980² + 200² both come close
  // to 1000².
  int DX, DY;
};

// The sixteen vectors, and the borders of the octant halves: the steeper
// half of each octant pulls along the flatter vector.
const DirectionCase DirectionCases[] = {
    {1000, 0, 831, 555},        {0, 0, 831, 555},
    {1000, 400, 831, 555},      {1000, 401, 980, 200},
    {1000, 1000, 980, 200},     {401, 1000, 200, 980},
    {400, 1000, 555, 831},      {0, 1000, 555, 831},
    {-400, 1000, -555, 831},    {-401, 1000, -200, 980},
    {-1000, 1000, -980, 200},   {-1000, 401, -980, 200},
    {-1000, 400, -831, 555},    {-1000, 0, -831, 555},
    {-1000, -400, -831, -555},  {-1000, -401, -980, -200},
    {-1000, -1000, -980, -200}, {-401, -1000, -200, -980},
    {-400, -1000, -555, -831},  {0, -1000, 555, -831},
    {400, -1000, 555, -831},    {401, -1000, 200, -980},
    {1000, -1000, 980, -200},   {1000, -401, 980, -200},
    {1000, -400, 831, -555},    {250000, 100000, 831, 555},
};

TEST(ApproxDirection, SixteenVectorsLeanOffTheLine) {
  std::vector<std::pair<int, int>> seen;
  for (const DirectionCase &c : DirectionCases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    const i2D_st d = ApproxDirection(c.dx, c.dy);
    EXPECT_EQ(d.x, c.DX);
    EXPECT_EQ(d.y, c.DY);
    const std::pair<int, int> v{d.x, d.y};
    if (std::find(seen.begin(), seen.end(), v) == seen.end())
      seen.push_back(v);
  }
  // The 26 inputs reach 16 different outputs, so each of the sixteen vectors appears; (0, 0) lands
  // on (831, 555) like (1000, 0), and so does (250000, 100000), whose ratio matches the (1000,
  // 400) border, so only the ratio counts.
  EXPECT_EQ(seen.size(), 16u);
}

// ---- Chaser ----

struct StrengthCase {
  int kind;
  // Velocity expected after one update from rest. For kind 44 the pull is (277, 185), and 277 ×
  // 200 / 201 and 185 × 200 / 201 truncate to 275 and 184; kind 36's pull (30, 20) gives 29 and
  // 19.
  int vx, vy;
};

// The player 200 pixels to the right: the pull (831, 555) / d, then
// 200 / 201 of it kept.
const StrengthCase StrengthCases[] = {
    {36, 29, 19}, {37, 33, 22}, {38, 38, 25},  {39, 45, 29},   {40, 54, 36},
    {41, 68, 45}, {42, 91, 60}, {43, 137, 91}, {44, 275, 184},
};

TEST_F(Shooters, AChaserAtRestIsPulledByItsStrength) {
  for (const StrengthCase &c : StrengthCases) {
    SCOPED_TRACE(c.kind);
    Game.PlayerPixelX = OpenX / 1000 + 200;
    Game.PlayerPixelY = OpenY / 1000;
    Enemy_st e = EnemyAt(c.kind, OpenX, OpenY);
    updateChaser(e);
    // One update brings the frame counter to 0, and the chaser already moves by its new velocity
    // on that same update.
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.work[0], c.vx);
    EXPECT_EQ(e.work[1], c.vy);
    EXPECT_EQ(e.x, OpenX + c.vx);
    EXPECT_EQ(e.y, OpenY + c.vy);
    // Exactly one box, centred on the moved position, so the box is taken after the move.
    EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(e.x, e.y)});
  }
}

TEST_F(Shooters, AChaserS9ApproachesThePlayerOnItsRight) {
  Game.PlayerPixelX = OpenX / 1000 + 200;
  Game.PlayerPixelY = OpenY / 1000;
  struct Step {
    int x, y, vx, vy;
  };
  // The pull turns upward once the chaser has sunk below the player's
  // line, and the damping cuts -1 to 0.
  const Step steps[] = {
      {656275, 496184, 275, 184},
      {656824, 496184, 549, 0},
      {657645, 496000, 821, -184},
  };
  // Step 2 pulls by (277, −185) because the chaser now sits 184 below the player: (275 + 277) ×
  // 200 / 201 = 549 and (184 − 185) × 200 / 201 truncates to 0. Step 3 gives (549 + 277) × 200 /
  // 201 = 821 and −185 × 200 / 201 = −184.
  Enemy_st e = EnemyAt(44, OpenX, OpenY);
  for (const Step &s : steps) {
    updateChaser(e);
    SCOPED_TRACE(e.frame);
    EXPECT_EQ(e.x, s.x);
    EXPECT_EQ(e.y, s.y);
    EXPECT_EQ(e.work[0], s.vx);
    EXPECT_EQ(e.work[1], s.vy);
    EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(s.x, s.y)});
  }
}

struct RingCell {
  // An offset from the chaser's own cell, and the kind written there.
  int dc, dr, kind;
};

// The player's place relative to the chaser; the order indexes sideX and sideY below.
enum PlayerSide { Same, Right, Above, Left, Below };

struct PushCase {
  const char *name;
  int kind;
  int column, row;
  std::vector<RingCell> cells;
  PlayerSide player;
  int vx, vy;
};

// Offsets from the chaser's own cell. The rings lie around the cell to
// its lower right, so a cell just left of it is in the outer ring and a
// cell just right of it in the inner top one. Each case pulls away from
// its cells, so no bounce follows.
const PushCase PushCases[] = {
    {"nothing near", 36, OpenColumn, OpenRow, {}, Same, 29, 19},
    {"A inner bottom", 36, OpenColumn, OpenRow, {{1, 2, 1}}, Above, 19, -427},
    {"B inner left", 36, OpenColumn, OpenRow, {{0, 1, 1}}, Above, 417, -29},
    {"C inner right", 36, OpenColumn, OpenRow, {{2, 1, 1}}, Left, -427, 19},
    {"D inner top", 36, OpenColumn, OpenRow, {{1, 0, 1}}, Left, -29, 417},
    {"E outer bottom", 36, OpenColumn, OpenRow, {{1, 3, 1}}, Above, 19, -129},
    {"F outer left", 36, OpenColumn, OpenRow, {{-1, 1, 1}}, Right, 129, 19},
    {"G outer right", 36, OpenColumn, OpenRow, {{3, 1, 1}}, Left, -129, 19},
    {"H outer top", 36, OpenColumn, OpenRow, {{1, -1, 1}}, Below, 19, 129},
    {"B and C cancel",
     36,
     OpenColumn,
     OpenRow,
     {{0, 1, 1}, {2, 1, 1}},
     Above,
     19,
     -29},
    {"just left is outer",
     36,
     OpenColumn,
     OpenRow,
     {{-1, 0, 1}},
     Right,
     129,
     19},
    {"two left is beyond",
     36,
     OpenColumn,
     OpenRow,
     {{-2, 0, 1}},
     Right,
     29,
     19},
    {"deadly blocks", 36, OpenColumn, OpenRow, {{1, 2, 2}}, Above, 19, -427},
    {"goal blocks", 36, OpenColumn, OpenRow, {{1, 2, 4}}, Above, 19, -427},
    {"cookie blocks", 36, OpenColumn, OpenRow, {{1, 2, 19}}, Above, 19, -427},
    {"cannon blocks", 36, OpenColumn, OpenRow, {{1, 2, 45}}, Above, 19, -427},
    {"orbiter blocks", 36, OpenColumn, OpenRow, {{1, 2, 84}}, Above, 19, -427},
    {"chaser cell is open",
     36,
     OpenColumn,
     OpenRow,
     {{1, 2, 36}},
     Above,
     19,
     -29},
    {"trap cell is open",
     36,
     OpenColumn,
     OpenRow,
     {{1, 2, 85}},
     Above,
     19,
     -29},
    {"S5 inner", 40, OpenColumn, OpenRow, {{0, 1, 1}}, Above, 832, -54},
    {"S9 inner", 44, OpenColumn, OpenRow, {{1, 2, 1}}, Above, 184, -1469},
    {"S9 outer", 44, OpenColumn, OpenRow, {{1, 3, 1}}, Above, 184, -454},
    {"left edge is outer left", 36, 0, OpenRow, {}, Right, 129, 19},
    {"far corner pushes cancel", 36, 39, 29, {}, Same, 29, 19},
};

TEST_F(Shooters, BlockingCellsOfTheRingsPushTheChaser) {
  for (const PushCase &c : PushCases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a fresh empty floor of 40 by 30 cells, so no cell from an earlier case
    // pushes. At column 0 or at (39, 29), cells of the rings fall off the floor and push like
    // blocking ones; in the far corner they cancel.
    LoadFloor(PictureOfRows({}));
    for (const RingCell &cell : c.cells)
      putCell(c.column + cell.dc, c.row + cell.dr, cell.kind);
    const int x = CentreOf(c.column), y = CentreOf(c.row);
    const int sideX[] = {0, 200, 0, -200, 0};
    const int sideY[] = {0, 0, -200, 0, 200};
    // The player stands 200 pixels to the chosen side of the chaser's centre. Same leaves the
    // player on the centre, where the zero vector's pull falls back to (831, 555).
    Game.PlayerPixelX = x / 1000 + sideX[c.player];
    Game.PlayerPixelY = y / 1000 + sideY[c.player];
    Enemy_st e = EnemyAt(c.kind, x, y);
    updateChaser(e);
    // For kind 36 with the player Above, the pull is (20, −30). An inner cell adds 400 away from
    // itself and an outer one 100, so case A gives (−30 − 400) × 200 / 201 = −427 and case E (−30
    // − 100) × 200 / 201 = −129, while x keeps 20 × 200 / 201 = 19.
    EXPECT_EQ(e.work[0], c.vx);
    EXPECT_EQ(e.work[1], c.vy);
    EXPECT_EQ(e.x, x + c.vx);
    EXPECT_EQ(e.y, y + c.vy);
  }
}

struct WallRect {
  int left, top, right, bottom;
};

struct BounceCase {
  const char *name;
  int kind;
  std::vector<WallRect> walls;
  int x, y, vx, vy;
  int playerPixelX, playerPixelY;
  // Position and velocity expected after the single update.
  int endX, endY, endVX, endVY;
};

// The player sits on the chaser's start unless said otherwise, pulling
// by (30, 20) for S1.
const BounceCase BounceCases[] = {
    {"wall on the left",
     36,
     {{19, 10, 19, 20}},
     650000,
     496000,
     -10000,
     0,
     650,
     496,
     642478,
     496019,
     4761,
     19},
    {"moving away from a wall on the left",
     36,
     {{19, 10, 19, 20}},
     650000,
     496000,
     3000,
     0,
     650,
     496,
     655412,
     496019,
     3412,
     19},
    {"wall on the right",
     36,
     {{21, 10, 21, 20}},
     662000,
     496000,
     10000,
     0,
     662,
     496,
     669980,
     496019,
     -4990,
     19},
    {"ceiling",
     36,
     {{10, 14, 30, 14}},
     656000,
     490000,
     0,
     -10000,
     656,
     490,
     656029,
     482468,
     29,
     4766},
    {"floor",
     36,
     {{10, 16, 30, 16}},
     656000,
     502000,
     0,
     10000,
     656,
     502,
     656029,
     509970,
     29,
     -4985},
    {"speeds clamped before the move",
     44,
     {},
     OpenX,
     OpenY,
     25000,
     -26000,
     856,
     496,
     681000,
     471000,
     25000,
     -25000},
};

TEST_F(Shooters, AChaserOverlappingABlockingCellBouncesSoftly) {
  for (const BounceCase &c : BounceCases) {
    SCOPED_TRACE(c.name);
    LoadFloor(PictureOfRows({}));
    for (const WallRect &w : c.walls)
      for (int i = w.left; i <= w.right; ++i)
        for (int j = w.top; j <= w.bottom; ++j)
          putCell(i, j, WallKind);
    Game.PlayerPixelX = c.playerPixelX;
    Game.PlayerPixelY = c.playerPixelY;
    Enemy_st e = EnemyAt(c.kind, c.x, c.y);
    // The starting velocity is written after EnemyAt, so the update begins already moving.
    e.work[0] = c.vx;
    e.work[1] = c.vy;
    updateChaser(e);
    // For the wall on the left, (−10000 + 30 + 400) × 200 / 201 = −9522, which heads into the wall
    // and so is halved and turned to 4761. The position takes the −9522 move and then 2000 away
    // from the wall: 642478. Moving away keeps its speed, 3412, but still gets the 2000.
    EXPECT_EQ(e.x, c.endX);
    // In the last case the damped speeds, near 25151 and −25686, are held to ±25000 before the
    // move, so the chaser lands exactly 25000 off each way.
    EXPECT_EQ(e.y, c.endY);
    EXPECT_EQ(e.work[0], c.endVX);
    EXPECT_EQ(e.work[1], c.endVY);
    EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(c.endX, c.endY)});
  }
}

TEST_F(Shooters, AChaserBeyondTheLeftEdgeMovesOnWithoutABounce) {
  // The missing cells of the rings push it back toward the floor.
  Game.PlayerPixelX = -30;
  Game.PlayerPixelY = OpenY / 1000;
  Enemy_st e = EnemyAt(36, -30000, OpenY);
  updateChaser(e);
  // The player sits on the chaser, so the pull is (30, 20); the off-floor cells on the left add
  // 400 and 100, so (30 + 500) × 200 / 201 = 527.
  EXPECT_EQ(e.work[0], 527);
  EXPECT_EQ(e.work[1], 19);
  EXPECT_EQ(e.x, -29473);
  EXPECT_EQ(e.y, OpenY + 19);
  EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(-29473, OpenY + 19)});
}

// ---- Cannon ----

struct CannonCase {
  int kind;
  // Updates between shots: kinds 45 to 52 wait 180 and 53 to 60 wait 90.
  int period;
  // Kind of the bullet fired, 61 to 68 in the same order in both halves.
  int bullet;
};

const CannonCase CannonCases[] = {
    {45, 180, 61}, {46, 180, 62}, {47, 180, 63}, {48, 180, 64},
    {49, 180, 65}, {50, 180, 66}, {51, 180, 67}, {52, 180, 68},
    {53, 90, 61},  {54, 90, 62},  {55, 90, 63},  {56, 90, 64},
    {57, 90, 65},  {58, 90, 66},  {59, 90, 67},  {60, 90, 68},
};

TEST_F(Shooters, CannonsFireOnTheirFirstUpdateAndThenEveryPeriod) {
  for (const CannonCase &c : CannonCases) {
    SCOPED_TRACE(c.kind);
    putCell(OpenColumn, OpenRow, c.kind);
    Enemy_st cannon = EnemyAt(c.kind, OpenX, OpenY);
    // Emptied so that only this cannon's shots are counted.
    Game.NewEnemies->count = 0;
    std::vector<int> shots;
    // The 361 updates cover frames 0 to 360, so a 180 period fires three times and a 90 period
    // five times.
    for (int n = 0; n <= 360; ++n) {
      const int before = Game.NewEnemies->count;
      UpdateEnemy(cannon, FireCannon);
      if (Game.NewEnemies->count != before)
        shots.push_back(cannon.frame);
    }
    std::vector<int> expected;
    for (int f = 0; f <= 360; f += c.period)
      expected.push_back(f);
    EXPECT_EQ(shots, expected);
    EXPECT_EQ(cannon.x, OpenX);
    EXPECT_EQ(cannon.y, OpenY);
    EXPECT_TRUE(CurrentBoxes().empty()) << "a cannon is a cell, not a box";
    for (int i = 0; i < Game.NewEnemies->count; ++i) {
      Enemy_st *bullet = Game.NewEnemies->GetElement(i);
      EXPECT_EQ(bullet->kind, c.bullet);
      EXPECT_EQ(bullet->x, OpenX);
      EXPECT_EQ(bullet->y, OpenY);
      // A fired bullet waits in NewEnemies with frame −1, not yet updated.
      EXPECT_EQ(bullet->frame, -1);
      EXPECT_EQ(bullet->removed, 0);
      // The test holds the collected bullets and frees each one before the count is reset for the
      // next case.
      memFree(bullet);
    }
    Game.NewEnemies->count = 0;
  }
}

// ---- Bullet ----

struct FlightCase {
  int kind;
  int dx, dy;
  int speed;
};

// Kinds 61 to 64 fly down, left, right and up at 2100 per update; 65 to 68 fly the same ways at
// twice that speed.
const FlightCase FlightCases[] = {
    {61, 0, 1, 2100}, {62, -1, 0, 2100}, {63, 1, 0, 2100}, {64, 0, -1, 2100},
    {65, 0, 1, 4200}, {66, -1, 0, 4200}, {67, 1, 0, 4200}, {68, 0, -1, 4200},
};

TEST_F(Shooters, BulletsLeaveTheCannonByOneCellThenFlyAtTheirSpeed) {
  // The cannon's own cell does not stop the bullet, because after its first update the bullet is
  // already a whole cell away.
  putCell(OpenColumn, OpenRow, 45);
  for (const FlightCase &c : FlightCases) {
    SCOPED_TRACE(c.kind);
    Enemy_st b = EnemyAt(c.kind, OpenX, OpenY);
    // Distance from the cannon after each of four updates: one cell of 32000, then one speed more
    // each time.
    const int after[] = {32000, 32000 + c.speed, 32000 + 2 * c.speed,
                         32000 + 3 * c.speed};
    for (int travelled : after) {
      UpdateEnemy(b, EachFrameBullet);
      SCOPED_TRACE(b.frame);
      const int x = OpenX + c.dx * travelled, y = OpenY + c.dy * travelled;
      EXPECT_EQ(b.x, x);
      EXPECT_EQ(b.y, y);
      EXPECT_EQ(b.removed, 0);
      EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(x, y)});
    }
  }
}

struct StopCase {
  const char *name;
  int kind;
  int column, row;
  std::vector<RingCell> cells;
  // The update (1 the first) on which its box first meets a blocking or
  // missing cell.
  int removedOn;
  // Where the bullet stands when it is removed; it has still made that update's move.
  int x, y;
};

// The cells are placed relative to the firing cannon's cell.
const StopCase StopCases[] = {
    {"wall next to the cannon", 63, 20, 15, {{1, 0, 1}}, 1, 688000, 496000},
    {"wall two cells on", 63, 20, 15, {{2, 0, 1}}, 2, 690100, 496000},
    {"wall three cells on", 63, 20, 15, {{3, 0, 1}}, 17, 721600, 496000},
    {"fast, wall three cells on", 67, 20, 15, {{3, 0, 1}}, 9, 721600, 496000},
    {"past the right edge", 63, 39, 15, {}, 1, 1296000, 496000},
    {"past the top edge", 64, 20, 0, {}, 1, 656000, -16000},
    {"past the left edge", 62, 0, 15, {}, 1, -16000, 496000},
    {"past the bottom edge", 61, 20, 29, {}, 1, 656000, 976000},
    {"deadly below", 61, 20, 15, {{0, 3, 2}}, 17, 656000, 561600},
    {"goal below", 65, 20, 15, {{0, 2, 4}}, 2, 656000, 532200},
    {"cookie above", 68, 20, 15, {{0, -3, 19}}, 9, 656000, 430400},
    {"orbiter on the left", 66, 20, 15, {{-3, 0, 70}}, 9, 590400, 496000},
    {"through a trap cell",
     63,
     20,
     15,
     {{2, 0, 85}, {3, 0, 1}},
     17,
     721600,
     496000},
};

TEST_F(Shooters, ABulletIsRemovedWhereItsBoxFirstMeetsABlockingCell) {
  for (const StopCase &c : StopCases) {
    SCOPED_TRACE(c.name);
    LoadFloor(PictureOfRows({}));
    putCell(c.column, c.row, 45);
    for (const RingCell &cell : c.cells)
      putCell(c.column + cell.dc, c.row + cell.dr, cell.kind);
    Enemy_st b = EnemyAt(c.kind, CentreOf(c.column), CentreOf(c.row));
    int n = 0;
    // The loop stops at 40 updates so that a bullet that is never stopped cannot loop forever;
    // every removedOn above is below that.
    while (n < 40 && !b.removed) {
      UpdateEnemy(b, EachFrameBullet);
      ++n;
      if (!b.removed) {
        EXPECT_EQ(CurrentBoxes(), std::vector<Box>{BoxAround(b.x, b.y)}) << n;
      }
    }
    // Wall three cells on: cell 23 begins at 736000, so the box (x ± 16000) overlaps it once x
    // passes 720000. From 688000 after the first update, that takes 16 steps of 2100 and reaches
    // 721600 on update 17, or 8 steps of 4200 for the fast kind.
    EXPECT_EQ(n, c.removedOn);
    EXPECT_EQ(b.removed, 1);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_TRUE(CurrentBoxes().empty()) << "no box on the frame it stops";
  }
}

TEST_F(Shooters, ABulletBurstsOutOnItsFirstUpdateAndFadesWhereItStops) {
  putCell(OpenColumn, OpenRow, 47);
  putCell(OpenColumn + 2, OpenRow, WallKind);
  Enemy_st b = EnemyAt(63, OpenX, OpenY);
  UpdateEnemy(b, EachFrameBullet);
  // The burst sits at the first update's new place: 688000 is 688 in pixels.
  ASSERT_EQ(TaskCount(), 10) << "a ring of ten at the new place";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(EffectAt(i)->x, 688);
    EXPECT_EQ(EffectAt(i)->y, 496);
    EXPECT_EQ(EffectAt(i)->setting.brightG, 0.5);
  }
  UpdateEnemy(b, EachFrameBullet);
  ASSERT_EQ(b.removed, 1);
  ASSERT_EQ(TaskCount(), 11) << "one fading particle where it stops";
  // The second update reaches 690100, which overlaps the wall, and the fading particle takes that
  // pixel, 690.
  EXPECT_EQ(EffectAt(10)->x, 690);
  EXPECT_EQ(EffectAt(10)->alpha, 1);
}

TEST_F(Shooters, ABulletStoppedAtOnceBurstsAndFadesOnTheSameFrame) {
  putCell(OpenColumn, OpenRow, 47);
  putCell(OpenColumn + 1, OpenRow, WallKind);
  Enemy_st b = EnemyAt(63, OpenX, OpenY);
  UpdateEnemy(b, EachFrameBullet);
  EXPECT_EQ(b.removed, 1);
  // The ten particles of the burst and the one fading particle all come from a single update.
  EXPECT_EQ(TaskCount(), 11);
}

// What the floor loop does after a frame is drawn: new bullets join, and
// removed ones are deleted.
void settleEnemies() {
  // Bullets fired this frame join only here, so they got no update on the frame they were fired.
  AppendEnemies(Game.Enemies, Game.NewEnemies->elements,
                Game.NewEnemies->count);
  Game.NewEnemies->count = 0;
  // A removed enemy is swapped with the last one, so order is not kept; i is not advanced after a
  // swap, so the enemy moved into slot i is checked too.
  for (int i = 0; i < Game.Enemies->count;) {
    Enemy_st *e = Game.Enemies->GetElement(i);
    if (!e->removed) {
      ++i;
      continue;
    }
    memFree(e);
    const int last = Game.Enemies->count - 1;
    Game.Enemies->elements[i] = Game.Enemies->GetElement(last);
    Game.Enemies->count = last;
  }
}

TEST_F(Shooters, ACannonsBulletJoinsAfterItsFrameAndFliesToTheWall) {
  putCell(OpenColumn, OpenRow, 47);
  putCell(OpenColumn + 3, OpenRow, WallKind);
  // Only the cannon is made from the floor; its bullets arrive later through NewEnemies.
  CreateFieldEnemies();
  ASSERT_EQ(Game.Enemies->count, 1);
  std::vector<int> counts, boxes;
  for (int frame = 1; frame <= 19; ++frame) {
    EachFrameEnemies();
    boxes.push_back(int(CurrentBoxes().size()));
    settleEnemies();
    counts.push_back(Game.Enemies->count);
  }
  // Fired on the first frame, first moved on the second, stopped on its
  // seventeenth update.
  std::vector<int> expectedCounts(19, 2), expectedBoxes(19, 1);
  // Index 17 is frame 18, the bullet's seventeenth update, when it is removed and then dropped by
  // settleEnemies. Frame 1 has no box because the cannon leaves none and its bullet has not been
  // updated yet.
  expectedCounts[17] = expectedCounts[18] = 1;
  expectedBoxes[0] = expectedBoxes[17] = expectedBoxes[18] = 0;
  EXPECT_EQ(counts, expectedCounts);
  EXPECT_EQ(boxes, expectedBoxes);
}

// ---- Drawing ----

struct SquareCase {
  const char *name;
  void (*draw)(Enemy_st *);
  int kind;
  int x, y;
  int cameraX, cameraY;
  const char *bright;
  // Expected top-left corner of the drawn 32 by 32 square, in screen pixels.
  int left, top;
};

// A square starts 16 pixels left of and above the centre in pixels, less the camera: 656 − 100 −
// 16 = 540. The rounded cases fit a centre taken as (v + 500) / 1000 with truncating division:
// 496500 gives 497, and −1600 gives −1, hence −17.
const SquareCase SquareCases[] = {
    {"chaser", DrawChaser, 36, OpenX, OpenY, 100, 50, "204,204,51", 540, 430},
    {"chaser rounded", DrawChaser, 44, 656499, 496500, 100, 50, "204,204,51",
     540, 431},
    {"bullet", DrawBullet, 61, OpenX, OpenY, 0, 0, "255,128,255", 640, 480},
    {"bullet left of the origin", DrawBullet, 62, -1600, 20000, 0, 0,
     "255,128,255", -17, 4},
};

using ShooterDrawing = EnemyPictures;

TEST_F(ShooterDrawing, ChasersAndBulletsAreTintedSquaresInEveryMode) {
  for (const SquareCase &c : SquareCases) {
    for (int mode = 0; mode < GraphicModeCount; ++mode) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      GraphicMode = mode;
      Game.CameraPixelX = c.cameraX;
      Game.CameraPixelY = c.cameraY;
      Enemy_st e = EnemyAt(c.kind, c.x, c.y);
      e.frame = 3;
      KitScript::ClearCalls();
      c.draw(&e);
      const std::string rect = "KitBlitStretchedF(" + std::to_string(c.left) +
                               "," + std::to_string(c.top) + "," +
                               std::to_string(c.left + 32) + "," +
                               std::to_string(c.top + 32) + ")";
      // Only the brightness set before the blit, the blit itself and the reset to white after it
      // are compared.
      EXPECT_EQ(DrawnSquares(),
                (std::vector<std::string>{
                    "KitSetBrightness(" + std::string(c.bright) + ")", rect,
                    "KitSetBrightness(255,255,255)"}));
      EXPECT_EQ(DrawSetting.bright, 0) << "the settings are cleared";
    }
  }
}

} // namespace
