/*
 * Makes the enemies from the floor's listed enemy cells, steps each one every play frame and draws
 * it, choosing the family by ranges of the cell kind. Kinds 35 and 93 stand apart from the ranges.
 * Each record keeps its family's state in its work array, set on the first step when frame is 0.
 * The movers shown here wrap their position, test the four cells under their box and then register
 * with AddEnemyCrash. Particle bursts are queued on MainTaskList.
 */
#include "_Enemy.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "GameTools.h"
#include "Ground.h"
#include "Kit.h"
#include "Picture.h"
#include "Random.h"
#include "Sine90.h"
#include "System.h"
#include "_Enemy01.h"
#include "_Enemy02.h"
#include "_EnemyCrash.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_Map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Kinds that never move and only draw a grey box labelled in red (35) or blue (93).
constexpr int RedPlaceholder = 35;
constexpr int BluePlaceholder = 93;
constexpr int BoxPixels = 32;
constexpr int DrawMargin = 50;
constexpr int OrbiterDrawMargin = 150;
constexpr int EffectMargin = 100;
constexpr int ParticlePicture = DerivedPicture | 10;

// Kinds in table order turn clockwise from the right.
constexpr int KindDigits[8] = {6, 3, 2, 1, 4, 7, 8, 9};
// Horizontal start speeds of kinds 13 to 18, leftward for the first three and rightward for the
// last three; kind 15 gives index 2 and so -7000.
constexpr int PataSpeeds[6] = {-4000, -2500, -7000, 4000, 2500, 7000};

int screenLeft(const Enemy_st *e) {
  return ToScreenPos(e->x, e->y).x;
}

int screenTop(const Enemy_st *e) {
  return ToScreenPos(e->x, e->y).y;
}

void tintNextEffect(double r, double g, double b) {
  CommonEffectSetting.bright = 1;
  CommonEffectSetting.brightR = r;
  CommonEffectSetting.brightG = g;
  CommonEffectSetting.brightB = b;
}

void drawPlaceholder(const Enemy_st *e, int sx, int sy) {
  DrawTintedRect(PlainPicture, sx, sy, sx + BoxPixels, sy + BoxPixels,
                 {0.5, 0.5, 0.5});
  SetPrint(sx, sy, 16);
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = e->kind == RedPlaceholder
                                   ? KitMakeColor(255, 0, 0)
                                   : KitMakeColor(0, 0, 255);
  Print("UNDER CONSTRUCTION");
  ResetPrint();
}

bool anyMissing(const FourCell_st &four) {
  for (MCell_st *cell : four.cells)
    if (cell == nullptr)
      return true;
  return false;
}

} // namespace

void CreateFieldEnemies() {
  ListEnemyCells();
  RemakeFieldEnemies();
}

void RemakeFieldEnemies() {
  // Records are freed before the counts are reset, because FreeEnemies leaves the counts to the
  // caller.
  FreeEnemies(Game.Enemies);
  Game.Enemies->count = 0;
  FreeEnemies(Game.NewEnemies);
  Game.NewEnemies->count = 0;
  autoList<i2D_st> *cells = Game.EnemyCells;
  for (int i = 0; i < cells->count; ++i) {
    const i2D_st at = cells->GetElement(i);
    CreateEnemy(Game.FloorTable->CellAt(at.x, at.y)->kind, CellCentre(at.x),
                CellCentre(at.y), Game.Enemies);
  }
}

void FreeEnemies(autoList<Enemy_st *> *list) {
  for (int i = 0; i < list->count; ++i)
    memFree(list->GetElement(i));
}

void EachFrameEnemies() {
  // Cleared first, so only the positions registered during this frame's steps count.
  ClearEnemyCrash();
  // Bullets fired now wait in NewEnemies and join after the frame.
  for (int i = 0; i < Game.Enemies->count; ++i)
    EachFrameEnemy(Game.Enemies->GetElement(i));
}

void EachFrameEnemy(Enemy_st *e) {
  ++e->frame;
  const int kind = e->kind;
  // Kind 20 falls in 19 to 26 and calls EachFrameCookie(e, 1, KindDigits[1]), which is digit 3.
  // Kind 28 gives turn -1 with the same digit. Any kind outside every range ends the program.
  if (KindWithin(kind, 5, 12))
    EachFrameArkanoid(e, KindDigits[kind - 5]);
  else if (KindWithin(kind, 13, 18))
    EachFramePata(e, PataSpeeds[kind - 13]);
  else if (KindWithin(kind, 19, 26))
    EachFrameCookie(e, 1, KindDigits[kind - 19]);
  else if (KindWithin(kind, 27, 34))
    EachFrameCookie(e, -1, KindDigits[kind - 27]);
  else if (kind == RedPlaceholder || kind == BluePlaceholder)
    return;
  else if (KindWithin(kind, 36, 44))
    EachFrameChaser(e, kind - 36);
  else if (KindWithin(kind, 45, 60))
    FireCannon(e);
  else if (KindWithin(kind, 61, 68))
    EachFrameBullet(e);
  else if (KindWithin(kind, 69, 84))
    EachFrameOrbiter(e);
  else if (KindWithin(kind, 85, 92))
    EachFrameTrap(e);
  else
    errorExit(__FILE__, 404, "EachFrameEnemy");
}

void DrawEnemy(Enemy_st *e) {
  // A record that has not yet been stepped still has frame -1 and its work state is unset, so it
  // is skipped.
  if (e->frame == -1)
    return;
  int sx = screenLeft(e);
  int sy = screenTop(e);
  int margin = DrawMargin;
  const int kind = e->kind;
  if (KindWithin(kind, 69, 84)) {
    // The ball circles away from the orbiter's cell.
    sx += e->work[0] / UnitsPerPixel;
    sy += e->work[1] / UnitsPerPixel;
    margin = OrbiterDrawMargin;
  }
  // Culled in screen pixels. With margin 50, a box at sx = -51 is not drawn but one at sx = -50
  // is.
  if (sx < -margin || sx > LogicalWidth + margin || sy < -margin ||
      sy > LogicalHeight + margin)
    return;
  if (KindWithin(kind, 5, 12))
    DrawArkanoid(e);
  else if (KindWithin(kind, 13, 18))
    DrawPata(e);
  else if (KindWithin(kind, 19, 34))
    DrawCookie(e);
  else if (KindWithin(kind, 36, 44))
    DrawChaser(e);
  else if (KindWithin(kind, 45, 60))
    return; // The cell drawing shows cannons.
  else if (KindWithin(kind, 61, 68))
    DrawBullet(e);
  else if (KindWithin(kind, 69, 84))
    DrawOrbiter(e);
  else if (KindWithin(kind, 85, 92))
    DrawTrap(e);
  else if (kind == RedPlaceholder || kind == BluePlaceholder)
    drawPlaceholder(e, sx, sy);
  else
    errorExit(__FILE__, 633, "DrawEnemy");
}

void WrapEnemyPos(Enemy_st *e) {
  // The range kept is -HalfCellUnits to w + HalfCellUnits, one cell longer than the floor. On a
  // 10-cell floor, x = -HalfCellUnits - 1 becomes 11 CellUnits - HalfCellUnits - 1, which is w +
  // HalfCellUnits - 1, just inside the far edge.
  const int w = CellUnits * Game.FloorTable->GetWidth();
  const int h = CellUnits * Game.FloorTable->GetHeight();
  if (e->x < -HalfCellUnits)
    e->x += w + CellUnits;
  if (e->y < -HalfCellUnits)
    e->y += h + CellUnits;
  if (e->x > w + HalfCellUnits)
    e->x -= w + CellUnits;
  if (e->y > h + HalfCellUnits)
    e->y -= h + CellUnits;
}

int IsBlockingCell(MCell_st *cell) {
  // This parses as (null or blocking) ? 1 : 0, and the short-circuit keeps a null cell from being
  // dereferenced.
  return cell == nullptr || IsBlockingKind(cell->kind) ? 1 : 0;
}

bool GetBlockingCorners(const FourCell_st &four, BlockingCorners_st &corners) {
  if (anyMissing(four))
    return false;
  corners = {IsBlockingCell(four.cells[TopLeft]) != 0,
             IsBlockingCell(four.cells[TopRight]) != 0,
             IsBlockingCell(four.cells[BottomLeft]) != 0,
             IsBlockingCell(four.cells[BottomRight]) != 0};
  return true;
}

int IsHitWall(Enemy_st *e) {
  // A cell off the floor comes back null and so counts as a hit.
  FourCell_st four = GetFourCell(e->x, e->y);
  for (MCell_st *cell : four.cells)
    if (IsBlockingCell(cell))
      return 1;
  return 0;
}

void EmitAppearEffect(int x, int y, double r, double g, double b,
                      double scale) {
  const int px = PixelOf(x);
  const int py = PixelOf(y);
  if (!IsInCamera(px, py, EffectMargin))
    return;
  // Particle i heads at 2πi/10 plus up to 0.3 rad either way, at speed 2 to 4 times scale. Each
  // particle draws exactly five random numbers in a fixed order.
  for (int i = 0; i < 10; ++i) {
    const double u1 = genrandReal();
    const double u2 = genrandReal();
    const double u3 = genrandReal();
    const double u4 = genrandReal();
    const double u5 = genrandReal();
    const double speed = 2 + 2 * u1;
    const double heading = 0.3 * (2 * u2 - 1) + 2 * M_PI * i / 10;
    // Setting the tint before each particle and resetting it after keeps the tint to that one
    // effect.
    tintNextEffect(r, g, b);
    AddCommonEffect(
        ParticlePicture, px, py, 2 * M_PI * u5, 0.5 + 0.25 * scale * u4, 0.8,
        scale * speed * std::cos(heading), scale * speed * std::sin(heading),
        0.1 * (2 * u3 - 1), 0, -0.02 / scale, 0, 0, 0, 0, 0, MainTaskList);
    ResetCommonEffect();
  }
}

void EmitVanishEffect(int x, int y, double r, double g, double b) {
  const int px = PixelOf(x);
  const int py = PixelOf(y);
  if (!IsInCamera(px, py, EffectMargin))
    return;
  tintNextEffect(r, g, b);
  const double u = genrandReal();
  AddCommonEffect(ParticlePicture, px, py, 2 * M_PI * u, 1, 1, 0, 0, 0.1, -0.01,
                  -0.02, 0, 0, 0, 0, 0, MainTaskList);
  ResetCommonEffect();
}

namespace {

// The direction of a keypad digit, 7 8 9 on the top row as the screen
// shows them; false for a digit that is none.
bool directionOfDigit(int digit, int &dx, int &dy) {
  if (digit < 1 || digit > 9 || digit == 5)
    return false;
  // Digit 9 gives dx = 8 % 3 - 1 = 1 and dy = 1 - 8 / 3 = -1. Digit 2 gives dx = 0 and dy = 1. So
  // y grows downward.
  dx = (digit - 1) % 3 - 1;
  dy = 1 - (digit - 1) / 3;
  return true;
}

// Straight movers run into the wall by one step and turn there.
void bounceStraight(Enemy_st *e, const FourCell_st &four) {
  int &dx = e->work[0];
  int &dy = e->work[1];
  auto blocks = [&](FourCorner c) {
    return IsBlockingCell(four.cells[c]) != 0;
  };
  // When an offset is exactly -HalfCellUnits, the second row or column of cells is ignored for the
  // turn on the other axis. Any other offset lets it turn the enemy too.
  const bool offRowLine = four.offsetY != -HalfCellUnits;
  const bool offColumnLine = four.offsetX != -HalfCellUnits;
  if (dx == -1) {
    if (blocks(TopLeft) || (blocks(BottomLeft) && offRowLine))
      dx = 1;
  } else if (dx == 1) {
    if (blocks(TopRight) || (blocks(BottomRight) && offRowLine))
      dx = -1;
  }
  if (dy == -1) {
    if (blocks(TopLeft) || (blocks(TopRight) && offColumnLine))
      dy = 1;
  } else if (dy == 1) {
    if (blocks(BottomLeft) || (blocks(BottomRight) && offColumnLine))
      dy = -1;
  }
}

// The four cells are seen as if the motion went right and down: p behind,
// q ahead across, r ahead down, s ahead on the diagonal.
void bounceDiagonal(Enemy_st *e, const FourCell_st &four) {
  int &dx = e->work[0];
  int &dy = e->work[1];
  MCell_st *p = four.cells[TopLeft], *q = four.cells[TopRight];
  MCell_st *r = four.cells[BottomLeft], *s = four.cells[BottomRight];
  int a = four.offsetX, b = four.offsetY;
  if (dx == -1) {
    // Mirroring the cells and negating the offsets lets every diagonal be handled as
    // right-and-down.
    std::swap(p, q);
    std::swap(r, s);
    a = -a;
  }
  if (dy == -1) {
    std::swap(p, r);
    std::swap(q, s);
    b = -b;
  }
  const bool bq = IsBlockingCell(q), br = IsBlockingCell(r),
             bs = IsBlockingCell(s);
  // A blocked cell behind, or a clear way in all three cells ahead, means no turn.
  if (IsBlockingCell(p) || (!bq && !br && !bs))
    return;
  bool turnX = false, turnY = false;
  if (bq && br) {
    turnX = turnY = true;
  } else if (bq) {
    turnX = bs || b < a + HalfCellUnits;
  } else if (br) {
    turnY = bs || a < b + HalfCellUnits;
  } else {
    // Only the diagonal cell blocks here. Within 4000 either way both axes turn. With a = 6000 and
    // b = 1000, d = 5000, so only dy turns.
    const int d = a - b;
    turnX = d <= 4000;
    turnY = d >= -4000;
  }
  if (!turnX && !turnY)
    return;
  if (turnX)
    dx = -dx;
  if (turnY)
    dy = -dy;
  // After any turn the position snaps to the centre of the cell holding it, so the next step
  // starts from a known place.
  e->x = CellCentre(e->x / CellUnits);
  e->y = CellCentre(e->y / CellUnits);
}

void drawChip(const Enemy_st *e, int derived) {
  DrawSimple(DerivedPicture | derived, screenLeft(e), screenTop(e));
  // Reset so that this draw's settings do not carry into the next one.
  DrawSetting = {};
}

struct FamilyLook {
  double standard[3];
  double plain[3];
  int stone;
  int chip;
};

// The families' looks in every graphic mode; false for a mode outside
// them.
bool drawFamily(const Enemy_st *e, const FamilyLook &look) {
  switch (GraphicMode) {
  case GM_STANDARD:
    DrawEnemySquare(e->x, e->y, 0, look.standard[0], look.standard[1],
                    look.standard[2]);
    return true;
  case GM_LEGACY:
  case GM_METEOR_SHOWER:
  case GM_METEOR_SHOWER_EX:
  case GM_GHOST:
    DrawEnemySquare(e->x, e->y, 0, look.plain[0], look.plain[1], look.plain[2]);
    return true;
  case GM_MAP_CHIP_STONE:
    drawChip(e, look.stone);
    return true;
  case GM_MAP_CHIP_WOOD:
  case GM_MAP_CHIP_WATER:
  case GM_MAP_CHIP_FOREST:
  case GM_MAP_CHIP_FOREST_EX:
  case GM_EARTHQUAKER:
    drawChip(e, look.chip);
    return true;
  default:
    return false;
  }
}

const FamilyLook ArkanoidLook = {{0.2, 0.6, 1.0}, {0.2, 0.3, 1.0}, 2735, 2350};
const FamilyLook PataLook = {{1.0, 0.2, 0.3}, {1.0, 0.2, 0.3}, 2719, 2335};
const FamilyLook CookieLook = {{0.3, 1.0, 0.2}, {0.3, 1.0, 0.2}, 3014, 2351};

} // namespace

void EachFrameArkanoid(Enemy_st *e, int digit) {
  int &dx = e->work[0];
  int &dy = e->work[1];
  // The direction comes from the digit only on the first step. Digit 5 or one outside 1 to 9 ends
  // the program.
  if (e->frame == 0 && !directionOfDigit(digit, dx, dy))
    errorExit(__FILE__, 33, "EachFrameArkanoid");
  // Per-axis steps are smaller on a diagonal: 2500 on each axis is about 3536 overall, against
  // 3200 for a straight mover.
  const int speed = dx != 0 && dy != 0 ? 2500 : 3200;
  e->x += dx * speed;
  e->y += dy * speed;
  WrapEnemyPos(e);
  FourCell_st four = GetFourCell(e->x, e->y);
  // Bouncing is skipped while any of the four cells lies off the floor, so the mover crosses the
  // wrap band untouched.
  if (!anyMissing(four)) {
    if (dx == 0 || dy == 0)
      bounceStraight(e, four);
    else
      bounceDiagonal(e, four);
  }
  AddEnemyCrash(e);
}

void EachFramePata(Enemy_st *e, int speed) {
  int &baseY = e->work[0];
  int &vx = e->work[1];
  int &vy = e->work[2];
  if (e->frame == 0) {
    baseY = e->y;
    vx = speed;
    vy = 0;
  }
  e->y += vy;
  e->x += vx;
  // Above its start the fall is damped toward a slow sink, which keeps the
  // hops near the start height.
  if (e->y < baseY)
    vy = (9 * vy - 8100) / 10 + 900;
  // Caps the fall at 30000 units per frame.
  vy = std::min(vy, 30000);
  WrapEnemyPos(e);
  AddEnemyCrash(e);
  FourCell_st four = GetFourCell(e->x, e->y);
  BlockingCorners_st corners;
  if (!GetBlockingCorners(four, corners))
    return;
  const bool tl = corners.tl, tr = corners.tr, bl = corners.bl, br = corners.br;
  // An open top cell over a blocked bottom one sends vy upward. Both top cells blocked send it
  // downward. Otherwise gravity adds 900.
  if ((!tl && bl) || (!tr && br))
    vy = -std::abs(vy);
  else if (tl && tr)
    vy = std::abs(vy);
  else
    vy += 900;
  if (tl && !tr)
    vx = std::abs(vx);
  else if (tr && !tl)
    vx = -std::abs(vx);
  // The bottom cells turn vx only once offsetY passes 3968.
  if (four.offsetY > 3968) {
    if (bl && !br)
      vx = std::abs(vx);
    else if (br && !bl)
      vx = -std::abs(vx);
  }
}

void EachFrameCookie(Enemy_st *e, int turn, int digit) {
  int &centreX = e->work[0];
  int &centreY = e->work[1];
  int &phase = e->work[2];
  int &storedTurn = e->work[3];
  if (e->frame == 0) {
    // Digits 0 and 5 are marked -1 and refused. The others are spaced 133 apart, one eighth of the
    // 1064 phase period, so each digit starts the enemy at its own eighth of the circle.
    static const int StartPhases[10] = {-1, 399, 266, 133, 532,
                                        -1, 0,   665, 798, 931};
    if (digit < 1 || digit > 9 || StartPhases[digit] < 0)
      errorExit(__FILE__, 274, "EachFrameCookie");
    centreX = e->x;
    centreY = e->y;
    phase = StartPhases[digit];
    storedTurn = turn;
  }
  // Eight phase units per frame, signed by the stored turn, so a full circle takes 1064 / 8 = 133
  // frames.
  phase += 8 * storedTurn;
  if (phase < -1064)
    phase += 1064;
  else if (phase > 1064)
    phase -= 1064;
  // A phase of 1064 maps to angle 4000. x uses angle + 1000, a quarter of that, so x and y trace
  // the circle a quarter turn apart.
  const int angle = phase * 4000 / 1064;
  // The start point is the centre, so the enemy moves out onto the 152000-unit circle on its first
  // step.
  e->x = centreX + iSin(angle + 1000, 152000);
  e->y = centreY + iSin(angle, 152000);
  if (e->frame == 0 && IsInCamera(PixelOf(e->x), PixelOf(e->y), EffectMargin))
    EmitAppearEffect(e->x, e->y, 0.3, 1.0, 0.2, 1);
  AddEnemyCrash(e);
}

void DrawArkanoid(Enemy_st *e) {
  // Ends the program for a graphic mode outside drawFamily's cases.
  if (!drawFamily(e, ArkanoidLook))
    errorExit(__FILE__, 453, "DrawArkanoid");
}

void DrawPata(Enemy_st *e) {
  if (!drawFamily(e, PataLook))
    errorExit(__FILE__, 485, "DrawPata");
}

void DrawCookie(Enemy_st *e) {
  if (!drawFamily(e, CookieLook))
    errorExit(__FILE__, 517, "DrawCookie");
}

void DrawEnemySquare(int x, int y, int inset, double r, double g, double b) {
  const i2D_st at = ToScreenPos(x, y);
  // Each side moves in by inset pixels, so inset 4 draws a 24-pixel square.
  DrawTintedRect(PlainPicture, at.x + inset, at.y + inset,
                 at.x + BoxPixels - inset, at.y + BoxPixels - inset, {r, g, b});
}
