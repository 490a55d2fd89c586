// Bouncers, hoppers and circlers: their paths over small floors, frame by
// frame, and their looks in every graphic mode.
#include "EnemyFloor.h"

#include "Derivation.h"
#include "DrawPicture.h"
#include "Ground.h"
#include "Picture.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"

#include <cmath>
#include <utility>

namespace {

// Steps single enemies by hand on floors built in each test. Boxes from every update pile up in
// the crash list, so counts grow with updates unless ClearEnemyCrash is called.
class Movers : public EnemyFloor {
protected:
  // Walls at the cells (column, row) of a 40 x 30 floor.
  static void loadWalls(const std::vector<std::pair<int, int>> &walls) {
    autoTable<unsigned int> *pixels = NewPicture(FewestColumns, FewestRows);
    for (const auto &wall : walls)
      pixels->PutCell(wall.first, wall.second, ColourOfKind(WallKind));
    LoadFloor(pixels);
  }

  // Runs EachFrameEnemy the given number of times; a count of zero or less does nothing.
  static void step(Enemy_st *e, int frames = 1) {
    for (int i = 0; i < frames; ++i)
      EachFrameEnemy(e);
  }
  // On until the enemy has been updated that many times in all.
  static void stepTo(Enemy_st *e, int updates) {
    // Counts from the enemy's own frame counter rather than from steps made here, so a target
    // already passed makes no step.
    step(e, updates - 1 - e->frame);
  }

  static int boxCount() { return GetCrashList()->count; }
};

// --- Arkanoid ---------------------------------------------------------

struct PathPoint {
  int updates;
  int x;
  int dx;
};

TEST_F(Movers, ARightMoverRunsIntoTheWallByOneStepAndComesBack) {
  LoadEnemyRows({"#####", "#a.##", "#####"}, {{'a', 5}});
  CreateFieldEnemies();
  ASSERT_EQ(Game.Enemies->count, 1);
  Enemy_st *e = Game.Enemies->GetElement(0);
  // The box touches the wall at 80000 and overlaps it by 3200 at 83200.
  const PathPoint path[] = {{1, 51200, 1},   {10, 80000, 1},  {11, 83200, -1},
                            {12, 80000, -1}, {22, 48000, -1}, {23, 44800, 1},
                            {24, 48000, 1}};
  // 'a' is kind 5 moving right 3200 an update from the centre of cell (1, 1), 48000, so ten
  // updates reach 80000. On the way back, 44800 puts the box's left edge at 28800, 3200 inside
  // column 0, which ends at 32000, and the direction turns to 1 again.
  for (const PathPoint &p : path) {
    stepTo(e, p.updates);
    SCOPED_TRACE(p.updates);
    EXPECT_EQ(e->x, p.x);
    EXPECT_EQ(e->y, 48000);
    EXPECT_EQ(e->work[0], p.dx);
    EXPECT_EQ(e->work[1], 0);
  }
}

TEST_F(Movers, ADiagonalMoverLandingOnAFloorTurnsUpAndSnapsToItsCell) {
  LoadEnemyRows(
      {"##########", "#.b......#", "#........#", "#........#", "##########"},
      {{'b', 6}});
  CreateFieldEnemies();
  Enemy_st *e = Game.Enemies->GetElement(0);
  step(e, 25);
  EXPECT_EQ(e->x, 80000 + 25 * 2500);
  EXPECT_EQ(e->y, 48000 + 25 * 2500);
  // At (145000, 113000) the box reaches row 4: the cells ahead down block.
  step(e);
  // Kind 6 moves 2500 across and down from the centre of cell (2, 1), (80000, 48000). The snap
  // leaves it on the centres of column 4 and row 3, with dy now -1, and the next update moves it
  // 2500 right and 2500 up.
  EXPECT_EQ(e->x, 144000);
  EXPECT_EQ(e->y, 112000);
  EXPECT_EQ(e->work[0], 1);
  EXPECT_EQ(e->work[1], -1);
  step(e);
  EXPECT_EQ(e->x, 146500);
  EXPECT_EQ(e->y, 109500);
}

// x and y are where the move lands, and endX and endY where the enemy is left after turning. kind
// sets the starting direction.
struct BounceCase {
  const char *what;
  int kind;
  std::vector<std::pair<int, int>> walls;
  // The place after the update.
  int x, y;
  int dx, dy;
  int endX, endY;
};

// Around the grid lines x = 160000 and y = 160000: TL (4, 4), TR (5, 4),
// BL (4, 5), BR (5, 5).
const BounceCase BounceCases[] = {
    {"corner ahead, on the diagonal",
     6,
     {{5, 5}},
     160000,
     160000,
     -1,
     -1,
     176000,
     176000},
    {"corner ahead, further across",
     6,
     {{5, 5}},
     168000,
     160000,
     1,
     -1,
     176000,
     176000},
    {"corner ahead, further down",
     6,
     {{5, 5}},
     160000,
     165000,
     -1,
     1,
     176000,
     176000},
    {"corner ahead, 4000 across",
     6,
     {{5, 5}},
     164000,
     160000,
     -1,
     -1,
     176000,
     176000},
    {"corner ahead, 4000 down",
     6,
     {{5, 5}},
     160000,
     164000,
     -1,
     -1,
     176000,
     176000},
    {"side ahead, hit", 6, {{5, 4}}, 150000, 165000, -1, 1, 144000, 176000},
    {"side ahead, grazed", 6, {{5, 4}}, 150000, 166000, 1, 1, 150000, 166000},
    {"below ahead, hit", 6, {{4, 5}}, 165000, 150000, 1, -1, 176000, 144000},
    {"below ahead, grazed", 6, {{4, 5}}, 166000, 150000, 1, 1, 166000, 150000},
    {"side and corner",
     6,
     {{5, 4}, {5, 5}},
     170000,
     150000,
     -1,
     1,
     176000,
     144000},
    {"below and corner",
     6,
     {{4, 5}, {5, 5}},
     150000,
     170000,
     1,
     -1,
     144000,
     176000},
    {"side and below",
     6,
     {{5, 4}, {4, 5}},
     155000,
     165000,
     -1,
     -1,
     144000,
     176000},
    {"behind blocks",
     6,
     {{4, 4}, {5, 5}},
     160000,
     160000,
     1,
     1,
     160000,
     160000},
    {"nothing blocks", 6, {}, 160000, 160000, 1, 1, 160000, 160000},
    {"up-left, corner ahead",
     10,
     {{4, 4}},
     160000,
     160000,
     1,
     1,
     176000,
     176000},
    {"up-left, side ahead",
     10,
     {{4, 5}},
     170000,
     155000,
     1,
     -1,
     176000,
     144000},
    {"up-right, corner ahead",
     12,
     {{5, 4}},
     159000,
     161000,
     -1,
     1,
     144000,
     176000},
    {"right, wall ahead", 5, {{5, 4}}, 150000, 170000, -1, 0, 150000, 170000},
    {"right, wall ahead below",
     5,
     {{5, 5}},
     150000,
     170000,
     -1,
     0,
     150000,
     170000},
    {"right, wall behind", 5, {{4, 5}}, 150000, 170000, 1, 0, 150000, 170000},
    {"left, wall ahead below",
     9,
     {{4, 5}},
     170000,
     170000,
     1,
     0,
     170000,
     170000},
    {"up, wall ahead right",
     11,
     {{5, 4}},
     170000,
     150000,
     0,
     1,
     170000,
     150000},
    {"down, wall ahead left",
     7,
     {{4, 5}},
     150000,
     150000,
     0,
     -1,
     150000,
     150000},
    {"down, wall only on the line",
     7,
     {{5, 5}},
     144000,
     150000,
     0,
     1,
     144000,
     150000},
};

TEST_F(Movers, BouncersTurnByTheCellsAhead) {
  for (const BounceCase &c : BounceCases) {
    SCOPED_TRACE(c.what);
    loadWalls(c.walls);
    // Kinds 5, 7, 9 and 11 move straight at 3200; the others move diagonally at 2500.
    const int speed =
        c.kind == 5 || c.kind == 7 || c.kind == 9 || c.kind == 11 ? 3200 : 2500;
    // The start, one step before the place: the first update moves it.
    static const int DigitDx[] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int DigitDy[] = {0, 1, 1, 1, 0, -1, -1, -1};
    // The tables are indexed by kind - 5 and give the step signs of kinds 5 to 12: 5 right, 6
    // right and down, 7 down, and on round to 12 right and up, with y growing downward. Kind 6
    // aimed at (160000, 160000), for example, starts at (157500, 157500).
    const int k = c.kind - 5;
    Enemy_st *e =
        MakeEnemy(c.kind, c.x - DigitDx[k] * speed, c.y - DigitDy[k] * speed);
    step(e);
    EXPECT_EQ(e->work[0], c.dx);
    EXPECT_EQ(e->work[1], c.dy);
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->y, c.endY);
  }
}

TEST_F(Movers, BouncersLeaveTheFloorWhereCellsAreMissingAndComeBack) {
  loadWalls({});
  Enemy_st *e = MakeEnemy(5, CentreOf(39), CentreOf(10));
  // Kind 5 starts at the centre of the last column, 1264000. Ten updates bring it to 1296000, and
  // the eleventh to 1299200, which comes back as 1299200 - 1312000 = -12800; four more updates
  // reach 0. The direction never turns on the missing cells.
  const PathPoint path[] = {
      {1, 1267200, 1}, {10, 1296000, 1}, {11, -12800, 1}, {15, 0, 1}};
  for (const PathPoint &p : path) {
    stepTo(e, p.updates);
    SCOPED_TRACE(p.updates);
    EXPECT_EQ(e->x, p.x);
    EXPECT_EQ(e->work[0], p.dx);
    EXPECT_EQ(boxCount(), p.updates) << "one box a frame, nobody clears them";
  }
}

TEST_F(Movers, EveryBouncerUpdateLeavesOneBoxOnItsCentre) {
  loadWalls({});
  Enemy_st *e = MakeEnemy(8, CentreOf(10), CentreOf(10));
  step(e);
  ASSERT_EQ(boxCount(), 1);
  const Crash_st *box = GetCrashList()->GetElement(0);
  // Kind 8 moves 2500 left and 2500 down, and the 32000 box is centred on where that update leaves
  // it.
  EXPECT_EQ(box->left, CentreOf(10) - 2500 - 16000);
  EXPECT_EQ(box->top, CentreOf(10) + 2500 - 16000);
  EXPECT_EQ(box->width, 32000);
  EXPECT_EQ(box->height, 32000);
}

TEST_F(Movers, ABadDigitFailsOnTheFirstUpdateOnly) {
  loadWalls({});
  for (int digit : {0, 5, 10, -1}) {
    Enemy_st *e = MakeEnemy(5, CentreOf(10), CentreOf(10));
    // Each of the digits 0, 5, 10 and -1 makes both updaters fail while frame is 0.
    e->frame = 0;
    EXPECT_FAILURE(EachFrameArkanoid(e, digit), "_Enemy.cpp", 33,
                   "EachFrameArkanoid");
    EXPECT_FAILURE(EachFrameCookie(e, 1, digit), "_Enemy.cpp", 274,
                   "EachFrameCookie");
  }
  Enemy_st *e = MakeEnemy(5, CentreOf(10), CentreOf(10));
  step(e);
  // At frame 1, EachFrameArkanoid takes digit 5 without failing and keeps the direction set on the
  // first update, so x gains a second 3200.
  e->frame = 1;
  EachFrameArkanoid(e, 5);
  EXPECT_EQ(e->x, CentreOf(10) + 2 * 3200) << "the direction stays";
}

// --- Pata ---------------------------------------------------------------

TEST_F(Movers, AHopperInOpenAirFallsWithGravity) {
  loadWalls({});
  const int x0 = CentreOf(30), y0 = CentreOf(1);
  Enemy_st *e = MakeEnemy(14, x0, y0);
  // Kind 14 moves 2500 left an update. Each update moves y by the speed it had before gravity, so
  // after n updates the speed is 900 n and y has moved 900 (0 + 1 + ... + n - 1) = 900 n (n - 1) /
  // 2.
  for (int n = 1; n <= 6; ++n) {
    step(e);
    SCOPED_TRACE(n);
    EXPECT_EQ(e->y, y0 + 900 * n * (n - 1) / 2);
    EXPECT_EQ(e->x, x0 - 2500 * n);
    EXPECT_EQ(e->work[0], y0);
    EXPECT_EQ(e->work[1], -2500);
    EXPECT_EQ(e->work[2], 900 * n);
  }
}

TEST_F(Movers, AFallIsClampedBeforeGravity) {
  loadWalls({});
  Enemy_st *e = MakeEnemy(14, CentreOf(30), CentreOf(1));
  step(e, 34);
  int before = e->y;
  // After 34 updates the fall speed is 30600. The 35th update moves by that, then gravity would
  // make 31500, which is cut to 30900; every later update moves exactly 30900.
  step(e);
  EXPECT_EQ(e->y - before, 900 * 34);
  EXPECT_EQ(e->work[2], 30900);
  for (int n = 0; n < 3; ++n) {
    before = e->y;
    step(e);
    EXPECT_EQ(e->y - before, 30900);
  }
}

TEST_F(Movers, AHopperOnAFloorBouncesAtItsStartHeight) {
  LoadEnemyRows(
      {"", "", "", "", "", "", "", "", "", "", "", "########################"},
      {});
  Enemy_st *e = MakeEnemy(16, CentreOf(10), CentreOf(10));
  // The wall row is row 11, top edge 352000, so a box centred on 336000 rests on it. The first
  // update moves by 0 and gains 900. The second moves to 336900, into the floor, and the speed
  // reverses to -900. The third moves back, and gravity brings the speed to 0, so the pattern
  // repeats every three updates while x gains 4000 each time.
  const int ys[] = {336000, 336900, 336000, 336000, 336900, 336000};
  const int vys[] = {900, -900, 0, 900, -900, 0};
  for (int n = 0; n < 6; ++n) {
    step(e);
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(e->y, ys[n]);
    EXPECT_EQ(e->work[2], vys[n]);
    EXPECT_EQ(e->x, CentreOf(10) + 4000 * (n + 1));
  }
}

// Each case starts one step of (vx, vy) before (x, y), so the update lands there. endVx and endVy
// are work[1] and work[2] after it.
struct HopCase {
  const char *what;
  std::vector<std::pair<int, int>> walls;
  // The place after the move, the base height and the speeds before it.
  int x, y, baseY, vx, vy;
  int endVx, endVy;
};

// Above its base height (smaller y), a rising hopper slows by more than gravity: -10000 ends at
// -8010, where below the base it ends at -9100, and -1001 ends at 90. Speeds past 30900 are cut to
// 30900. A wall beside reverses vx and a floor reverses vy. A box reaching 21000 into the cell
// below ahead turns vx as well; at 19968 deep it does not.
const HopCase HopCases[] = {
    {"above the start, rising",
     {},
     150000,
     150000,
     200000,
     0,
     -10000,
     0,
     -8010},
    {"below the start, rising",
     {},
     150000,
     150000,
     100000,
     0,
     -10000,
     0,
     -9100},
    {"above the start, slow rise truncates",
     {},
     150000,
     150000,
     200000,
     0,
     -1001,
     0,
     90},
    {"above the start, fast fall",
     {},
     150000,
     150000,
     200000,
     0,
     35000,
     0,
     30900},
    {"wall ahead across", {{5, 4}}, 150000, 150000, 0, 4000, 0, -4000, 900},
    {"wall behind across", {{4, 4}}, 150000, 150000, 0, -4000, 0, 4000, 900},
    {"floor ahead below, deep",
     {{5, 5}},
     150000,
     165000,
     0,
     4000,
     2000,
     -4000,
     -2000},
    {"floor ahead below, shallow",
     {{5, 5}},
     150000,
     163968,
     0,
     4000,
     2000,
     4000,
     -2000},
    {"floor behind below, deep",
     {{4, 5}},
     170000,
     165000,
     0,
     -4000,
     2000,
     4000,
     -2000},
    {"ceiling", {{4, 4}, {5, 4}}, 150000, 150000, 0, 4000, -3000, 4000, 3000},
    {"floor", {{4, 5}, {5, 5}}, 150000, 170000, 0, 4000, 5000, 4000, -5000},
    {"rising off a floor",
     {{4, 5}, {5, 5}},
     150000,
     170000,
     0,
     4000,
     -5000,
     4000,
     -5000},
};

TEST_F(Movers, HoppersSteerByTheCellsAroundThem) {
  for (const HopCase &c : HopCases) {
    SCOPED_TRACE(c.what);
    loadWalls(c.walls);
    Enemy_st *e = MakeEnemy(16, c.x - c.vx, c.y - c.vy);
    e->frame = 0;
    e->work[0] = c.baseY;
    e->work[1] = c.vx;
    e->work[2] = c.vy;
    step(e);
    EXPECT_EQ(e->x, c.x);
    EXPECT_EQ(e->y, c.y);
    EXPECT_EQ(e->work[1], c.endVx);
    EXPECT_EQ(e->work[2], c.endVy);
    EXPECT_EQ(boxCount(), 1);
    // Empties the crash list so the next case counts only its own box.
    ClearEnemyCrash();
  }
}

TEST_F(Movers, AHopperPastTheFloorEdgeKeepsItsSpeedsAndWraps) {
  loadWalls({});
  Enemy_st *e = MakeEnemy(18, 1292000, 200000);
  e->frame = 0;
  e->work[0] = 200000;
  e->work[1] = 7000;
  e->work[2] = 900;
  step(e);
  // 1292000 + 7000 = 1299000, past the floor's right side, comes back less the same 1312000 as the
  // bouncers.
  EXPECT_EQ(e->x, 1299000 - 1312000);
  EXPECT_EQ(e->y, 200900);
  EXPECT_EQ(e->work[2], 900) << "no gravity where cells are missing";
  EXPECT_EQ(boxCount(), 1);
}

// --- Cookie -------------------------------------------------------------

struct CookieStart {
  // The phase (work[2]) and turn direction (work[3]) after the first update.
  int kind;
  int phase;
  int turn;
};

TEST_F(Movers, CirclersStartInTheDirectionOfTheirKind) {
  loadWalls({});
  // Kinds 19 to 26 turn +1 with phases 8, 141, 274 and on, 133 apart; kinds 27 to 34 turn -1 from
  // -8 with the same spacing.
  const CookieStart starts[] = {
      {19, 8, 1},    {20, 141, 1},  {21, 274, 1},  {22, 407, 1},
      {23, 540, 1},  {24, 673, 1},  {25, 806, 1},  {26, 939, 1},
      {27, -8, -1},  {28, 125, -1}, {29, 258, -1}, {30, 391, -1},
      {31, 524, -1}, {32, 657, -1}, {33, 790, -1}, {34, 923, -1},
  };
  for (const CookieStart &s : starts) {
    SCOPED_TRACE(s.kind);
    Enemy_st *e = MakeEnemy(s.kind, CentreOf(12), CentreOf(9));
    step(e);
    EXPECT_EQ(e->work[0], CentreOf(12));
    EXPECT_EQ(e->work[1], CentreOf(9));
    EXPECT_EQ(e->work[2], s.phase);
    EXPECT_EQ(e->work[3], s.turn);
  }
}

struct QuarterCase {
  int kind;
  int phaseBefore;
  int phase;
  int dx, dy;
};

// 266 phase steps are a quarter turn; y grows downward, so turning +1 goes
// from the right to below.
const QuarterCase QuarterCases[] = {
    {19, 1056, 1064, 152000, 0},   {19, 258, 266, 0, 152000},
    {19, 524, 532, -152000, 0},    {19, 790, 798, 0, -152000},
    {27, 8, 0, 152000, 0},         {27, -258, -266, 0, -152000},
    {27, -524, -532, -152000, 0},  {27, -790, -798, 0, 152000},
    {27, -1056, -1064, 152000, 0},
};

TEST_F(Movers, CirclersAreOnTheAxesAtQuarterTurns) {
  loadWalls({});
  for (const QuarterCase &c : QuarterCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.phase));
    Enemy_st *e = MakeEnemy(c.kind, CentreOf(12), CentreOf(9));
    // The first update sets the centre in work[0] and work[1] before the phase is overwritten.
    // Each update moves the phase by 8 in the turn's direction, so 258 becomes 266, a quarter
    // turn, 152000 below the centre for turn +1.
    step(e);
    e->work[2] = c.phaseBefore;
    step(e);
    EXPECT_EQ(e->work[2], c.phase);
    EXPECT_EQ(e->x, CentreOf(12) + c.dx);
    EXPECT_EQ(e->y, CentreOf(9) + c.dy);
  }
}

TEST_F(Movers, PhasesWrapByOneTurn) {
  loadWalls({});
  // 1056 + 8 = 1064, one full turn, is kept as it is, while 1060 + 8 = 1068 goes past it and wraps
  // to 4; the negative side mirrors this.
  const int cases[][3] = {
      {19, 1056, 1064}, {19, 1060, 4}, {27, -1056, -1064}, {27, -1060, -4}};
  for (const auto &c : cases) {
    Enemy_st *e = MakeEnemy(c[0], CentreOf(12), CentreOf(9));
    step(e);
    e->work[2] = c[1];
    step(e);
    EXPECT_EQ(e->work[2], c[2]) << c[0] << " from " << c[1];
  }
}

TEST_F(Movers, CirclersKeepTheirDistanceAndTurnEvery133Frames) {
  loadWalls({});
  Enemy_st *a = MakeEnemy(19, CentreOf(12), CentreOf(9));
  Enemy_st *b = MakeEnemy(20, CentreOf(12), CentreOf(9));
  Enemy_st *c = MakeEnemy(27, CentreOf(12), CentreOf(9));
  step(a), step(b), step(c);
  const int firstX = a->x, firstY = a->y;
  EXPECT_EQ(c->x, a->x) << "the other way round from the same start";
  EXPECT_EQ(c->y - CentreOf(9), CentreOf(9) - a->y);
  // Kind 20 stays 133 phase steps, an eighth of a turn, ahead of kind 19. Kind 27 mirrors kind 19
  // across the horizontal line through the centre, and the radius may be off 152000 by 2.
  for (int n = 2; n <= 116; ++n) {
    step(a), step(b), step(c);
    ASSERT_EQ(b->work[2] - a->work[2], 133) << n;
    ASSERT_EQ(c->x, a->x) << n;
    ASSERT_EQ(c->y - CentreOf(9), CentreOf(9) - a->y) << n;
    const double r = std::hypot(a->x - CentreOf(12), a->y - CentreOf(9));
    ASSERT_NEAR(r, 152000, 2) << n;
  }
  // 133 updates of 8 steps make one turn of 1064, so after 134 updates in all, a is back where its
  // first update left it.
  step(a, 134 - 116);
  EXPECT_EQ(a->x, firstX);
  EXPECT_EQ(a->y, firstY);
}

TEST_F(Movers, ACirclerBurstsOnItsFirstUpdateOnlyWhenNearTheView) {
  loadWalls({});
  MakeEnemy(21, CentreOf(5), CentreOf(5));
  step(Game.Enemies->GetElement(0), 3);
  // The task count is 10 after the first circler's three updates and stays 10 for the second, made
  // with CameraX moved to 5000; each update still adds one box, 3 and then 6.
  EXPECT_EQ(TaskCount(), 10);
  EXPECT_EQ(boxCount(), 3);
  CameraX = 5000;
  MakeEnemy(21, CentreOf(5), CentreOf(5));
  step(Game.Enemies->GetElement(1), 3);
  EXPECT_EQ(TaskCount(), 10);
  EXPECT_EQ(boxCount(), 6);
}

// --- Drawing ------------------------------------------------------------

struct LookCase {
  // With a brightness string, the mode draws a tinted square; otherwise it blits the derived
  // picture listed for the family, Arkanoid, Pata and Cookie in turn.
  int mode;
  // A brightness for a square, or a derived picture.
  const char *bright[3];
  int derived[3];
};

const char *const NoBright = nullptr;

// Modes 0, 1, 7, 8 and 10 tint, mode 0 with its own Arkanoid colour. Mode 2 has a picture for each
// family, and modes 3 to 6 and 9 share 2350, 2335 and 2351.
const LookCase LookCases[] = {
    {0, {"51,153,255", "255,51,77", "77,255,51"}, {0, 0, 0}},
    {1, {"51,77,255", "255,51,77", "77,255,51"}, {0, 0, 0}},
    {2, {NoBright, NoBright, NoBright}, {2735, 2719, 3014}},
    {3, {NoBright, NoBright, NoBright}, {2350, 2335, 2351}},
    {4, {NoBright, NoBright, NoBright}, {2350, 2335, 2351}},
    {5, {NoBright, NoBright, NoBright}, {2350, 2335, 2351}},
    {6, {NoBright, NoBright, NoBright}, {2350, 2335, 2351}},
    {7, {"51,77,255", "255,51,77", "77,255,51"}, {0, 0, 0}},
    {8, {"51,77,255", "255,51,77", "77,255,51"}, {0, 0, 0}},
    {9, {NoBright, NoBright, NoBright}, {2350, 2335, 2351}},
    {10, {"51,77,255", "255,51,77", "77,255,51"}, {0, 0, 0}},
};

class FamilyLooks : public EnemyPictures {
protected:
  FamilyLooks() : EnemyPictures(100, 200) {}
  static Enemy_st enemy(int kind) { return EnemyAt(kind, 300400, 400600, 3); }
};

TEST_F(FamilyLooks, EachModeDrawsItsSquareOrChip) {
  // The top-left corner: 300 - 100 - 16 and 401 - 200 - 16.
  const int kinds[3] = {5, 13, 19};
  void (*const drawers[3])(Enemy_st *) = {DrawArkanoid, DrawPata, DrawCookie};
  for (const LookCase &c : LookCases) {
    for (int f = 0; f < 3; ++f) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + " family " +
                   std::to_string(f));
      GraphicMode = c.mode;
      Enemy_st e = enemy(kinds[f]);
      KitScript::ClearCalls();
      drawers[f](&e);
      // The tinted square is one stretched blit from (184, 185) to (216, 217), 32 pixels each way,
      // between a brightness call with the mode's colour and one back to 255,255,255.
      if (c.bright[f] != NoBright) {
        EXPECT_EQ(callsStartingWith("KitSetBrightness("),
                  (std::vector<std::string>{std::string("KitSetBrightness(") +
                                                c.bright[f] + ")",
                                            "KitSetBrightness(255,255,255)"}));
        std::vector<std::string> blits =
            callsStartingWith("KitBlitStretchedF(");
        ASSERT_EQ(blits.size(), 1u);
        EXPECT_EQ(blits[0].rfind("KitBlitStretchedF(184,185,216,217,", 0), 0u)
            << blits[0];
      } else {
        // Otherwise there is one plain blit of the derived picture's handle at (184, 185).
        int handle = Der(GetPictureCluster(), c.derived[f]);
        EXPECT_EQ(callsStartingWith("KitBlitAtF("),
                  (std::vector<std::string>{"KitBlitAtF(184,185," +
                                            std::to_string(handle) + ",1)"}));
        EXPECT_EQ(countCalls("KitSetBrightness("), 0);
      }
      EXPECT_EQ(DrawSetting.bright, 0) << "the settings are cleared";
    }
  }
}

TEST_F(FamilyLooks, DrawEnemyPicksTheFamilyByKind) {
  // GM_MAP_CHIP_STONE draws the same pictures as mode 2, so the handle tells the family. The ends
  // of each kind range are tried: 5 and 12 give 2735, 13 and 18 give 2719, and 19 to 34 give 3014.
  GraphicMode = GM_MAP_CHIP_STONE;
  const std::pair<int, int> cases[] = {{5, 2735},  {12, 2735}, {13, 2719},
                                       {18, 2719}, {19, 3014}, {26, 3014},
                                       {27, 3014}, {34, 3014}};
  for (const auto &c : cases) {
    Enemy_st e = enemy(c.first);
    KitScript::ClearCalls();
    DrawEnemy(&e);
    int handle = Der(GetPictureCluster(), c.second);
    EXPECT_EQ(callsStartingWith("KitBlitAtF("),
              (std::vector<std::string>{"KitBlitAtF(184,185," +
                                        std::to_string(handle) + ",1)"}))
        << c.first;
  }
}

TEST_F(FamilyLooks, AnUnknownModeFailsInEachDrawer) {
  // Mode 11 is one past the modes the looks cover. Mode -1 is sent through DrawEnemy, which for
  // kind 5 fails in DrawArkanoid.
  GraphicMode = 11;
  Enemy_st a = enemy(5), p = enemy(13), c = enemy(19);
  EXPECT_FAILURE_RUNNING(DrawArkanoid(&a), "_Enemy.cpp", 453, "DrawArkanoid");
  EXPECT_FAILURE_RUNNING(DrawPata(&p), "_Enemy.cpp", 485, "DrawPata");
  EXPECT_FAILURE_RUNNING(DrawCookie(&c), "_Enemy.cpp", 517, "DrawCookie");
  GraphicMode = -1;
  EXPECT_FAILURE_RUNNING(DrawEnemy(&a), "_Enemy.cpp", 453, "DrawArkanoid");
}

} // namespace
