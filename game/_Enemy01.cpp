#include "_Enemy01.h"

#include "DrawPicture.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"
#include "_GameMain.h"
#include "_GameTools.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MostChaserSpeed = 25000;
constexpr int BounceStep = 2000;

constexpr int FirstBulletKind = 61;
constexpr int FirstCannonKind = 45;
constexpr int SlowCannonCount = 8;
constexpr int SlowPeriod = 180;
constexpr int FastPeriod = 90;
constexpr int SlowBulletSpeed = 2100;
constexpr int FastBulletSpeed = 4200;

// Whether any cell of the block of the 5 x 5 neighbourhood (offsets 0 to
// 4 from its top-left) stops enemies.
bool anyBlocking(const AroundCells_st &around, int firstColumn, int lastColumn,
                 int firstRow, int lastRow) {
  for (int i = firstColumn; i <= lastColumn; ++i)
    for (int j = firstRow; j <= lastRow; ++j)
      if (around.blocking[AroundSide * i + j])
        return true;
  return false;
}

int clampSpeed(int v) {
  return v < -MostChaserSpeed  ? -MostChaserSpeed
         : v > MostChaserSpeed ? MostChaserSpeed
                               : v;
}

// Half the speed, turned back out of the wall.
int halvedAway(int v, int sign) {
  return sign * (std::abs(v) * 500 / 1000);
}

// One step along an axis away from a wall; a speed into the wall is
// halved and turned back.
void stepAway(int &position, int &speed, int away) {
  if (away > 0 ? speed < 0 : speed > 0)
    speed = halvedAway(speed, away);
  position += away * BounceStep;
}

// A side of a ring around the cell to the lower right: its block of the
// 5 x 5 neighbourhood, and the push it gives when blocked.
struct RingSide {
  int firstColumn, lastColumn, firstRow, lastRow;
  bool inner;
  int pushX, pushY;
};

// The inner ring's bottom, left, right and top sides, then the outer
// ring's: each blocked side pushes away from itself.
const RingSide RingSides[] = {
    {1, 3, 3, 3, true, 0, -1},  {1, 1, 1, 3, true, 1, 0},
    {3, 3, 1, 3, true, -1, 0},  {1, 3, 1, 1, true, 0, 1},
    {0, 4, 4, 4, false, 0, -1}, {0, 0, 0, 4, false, 1, 0},
    {4, 4, 0, 4, false, -1, 0}, {0, 4, 0, 0, false, 0, 1},
};

void pushFromRings(Enemy_st *e, int inner, int outer) {
  const AroundCells_st around = GetAroundCells(e->x, e->y);
  for (const RingSide &side : RingSides)
    if (anyBlocking(around, side.firstColumn, side.lastColumn, side.firstRow,
                    side.lastRow)) {
      const int push = side.inner ? inner : outer;
      e->work[0] += side.pushX * push;
      e->work[1] += side.pushY * push;
    }
}

void bounceSoftly(Enemy_st *e) {
  // Beyond the floor's left or top edge there is nothing to bounce off,
  // as beyond its right and bottom edges.
  if (e->x < -HalfCellUnits || e->y < -HalfCellUnits)
    return;
  BlockingCorners_st corners;
  if (!GetBlockingCorners(GetFourCell(e->x, e->y), corners))
    return;
  const bool tl = corners.tl, tr = corners.tr, bl = corners.bl, br = corners.br;
  if ((tl && !tr) || (bl && !br))
    stepAway(e->x, e->work[0], 1);
  if ((!tl && tr) || (!bl && br))
    stepAway(e->x, e->work[0], -1);
  if ((tl && !bl) || (tr && !br))
    stepAway(e->y, e->work[1], 1);
  if ((!tl && bl) || (!tr && br))
    stepAway(e->y, e->work[1], -1);
}

// Wide enough that no distance on a floor overflows when mirrored.
i2D_st approx(int64_t dx, int64_t dy) {
  if (dx < 0) {
    i2D_st d = approx(-dx, dy);
    return {-d.x, d.y};
  }
  if (dy < 0) {
    i2D_st d = approx(dx, -dy);
    return {d.x, -d.y};
  }
  if (dx < dy) {
    i2D_st d = approx(dy, dx);
    return {d.y, d.x};
  }
  return 2 * dx < 5 * dy ? i2D_st{980, 200} : i2D_st{831, 555};
}

} // namespace

void EachFrameChaser(Enemy_st *e, int strength) {
  const int inner = 100 * strength + 400;
  const int outer = 10 * strength + 100;
  const int pullDivisor = 27 - 3 * strength;
  pushFromRings(e, inner, outer);

  // The player's place of the last frame: enemies move first.
  const i2D_st pull =
      ApproxDirection(int(int64_t(UnitsPerPixel) * Game.PlayerPixelX - e->x),
                      int(int64_t(UnitsPerPixel) * Game.PlayerPixelY - e->y));
  int &vx = e->work[0];
  int &vy = e->work[1];
  vx = clampSpeed((pull.x / pullDivisor + vx) * 200 / 201);
  vy = clampSpeed((pull.y / pullDivisor + vy) * 200 / 201);
  e->x += vx;
  e->y += vy;

  bounceSoftly(e);
  AddEnemyCrash(e);
}

i2D_st ApproxDirection(int dx, int dy) {
  return approx(dx, dy);
}

void DrawChaser(Enemy_st *e) {
  DrawEnemySquare(e->x, e->y, 0, 0.8, 0.8, 0.2);
}

void FireCannon(Enemy_st *e) {
  const int c = e->kind - FirstCannonKind;
  const int period = c < SlowCannonCount ? SlowPeriod : FastPeriod;
  if (e->frame % period == 0)
    CreateEnemy(FirstBulletKind + c % SlowCannonCount, e->x, e->y,
                Game.NewEnemies);
}

void EachFrameBullet(Enemy_st *e) {
  static const i2D_st Directions[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
  const int c = e->kind - FirstBulletKind;
  const i2D_st direction = Directions[c % 4];
  const bool first = e->frame == 0;
  // The first step takes it out of its cannon's cell.
  const int speed = first   ? CellUnits
                    : c < 4 ? SlowBulletSpeed
                            : FastBulletSpeed;
  e->x += direction.x * speed;
  e->y += direction.y * speed;
  e->removed = IsHitWall(e) ? 1 : 0;
  if (!e->removed)
    AddEnemyCrash(e);
  if (first)
    EmitAppearEffect(e->x, e->y, 1.0, 0.5, 1.0, 0.7);
  if (e->removed)
    EmitVanishEffect(e->x, e->y, 1.0, 0.5, 1.0);
}

void DrawBullet(Enemy_st *e) {
  DrawEnemySquare(e->x, e->y, 0, 1.0, 0.5, 1.0);
}
