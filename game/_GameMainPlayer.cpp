// The player's movement step and its collision with the floor cells. All of
// it is integer arithmetic in a fixed order: replays repeat attempts from
// their buttons alone, so every frame must come out the same everywhere.
#include "_GameMain.h"

#include "Ground.h"
#include "SoundEffect.h"
#include "System.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr int RunSpeed = 7000;
constexpr int SlowSpeed = 3000;
constexpr int SlowRampStep = 150;
constexpr int SlowRampFrames = 20;
constexpr int JumpSpeed = -7000;
// JumpFrames at this value: no jump until the player stands again.
constexpr int JumpDone = 22;
// A press this many frames old or younger still starts a jump.
constexpr int JumpHeldLimit = 10;
constexpr int Gravity = 450;
constexpr int FallSpeedCap = 7000;
constexpr int HalfBox = HalfCellUnits;
constexpr int MostCellIndex = 1000000000;

constexpr int JumpEffect = 2;
constexpr int QuakeEffect = 10;
// The corner-above slide needs the box past the corner by half a pixel.
constexpr int CornerSlideMargin = 500;
// DOWN into a gap: the drift per frame and where the box drops in.
constexpr int GapDrift = 500;
constexpr int GapDropAt = -3000;
// Walking onto a block that reaches less than 8.5 pixels up the box.
constexpr int StepUpBelow = -7500;

bool held(FloorButton button) {
  return Game.Held[button] != 0;
}

bool isSolid(const MCell_st *cell) {
  return IsSolidKind(cell->kind);
}
bool isDeadly(const MCell_st *cell) {
  return cell->kind == DeadlyKind;
}
bool isGoal(const MCell_st *cell) {
  return cell->kind == GoalKind;
}

struct Cells {
  MCell_st *bl, *br, *tl, *tr;

  int mask() const {
    return (isSolid(bl) ? 1 : 0) | (isSolid(br) ? 2 : 0) |
           (isSolid(tl) ? 4 : 0) | (isSolid(tr) ? 8 : 0);
  }
};

// These masks turn into their mirror images, so only the others need
// rules of their own.
bool mirroredMask(int mask) {
  switch (mask) {
  case 1:
  case 7:
  case 8:
  case 9:
  case 10:
  case 14:
    return true;
  default:
    return false;
  }
}

struct Contact {
  int64_t lx, ly;
  int onGround, hitCeiling, wallSide, hitDeadly;

  void ground() {
    ly = -HalfBox;
    onGround = 1;
  }
  void ceiling() {
    ly = HalfBox;
    hitCeiling = 1;
  }
  void pushRight() {
    lx = HalfBox;
    wallSide = 1;
  }
  void pushLeft() {
    lx = -HalfBox;
    wallSide = 2;
  }
};

// A block above on the left only: a rising player slides round its
// corner rather than bumping, unless that would carry it into death.
void cornerAbove(Contact &at, const Cells &cells) {
  bool rising = (held(FB_JUMP) || held(FB_UP)) && at.lx > CornerSlideMargin;
  bool intoDeath = at.lx < HalfBox && isDeadly(cells.tr);
  if ((at.lx >= at.ly || rising) && !intoDeath)
    at.pushRight();
  else
    at.ceiling();
}

// A block below on the right only: land on it or stay beside it.
void cornerBelow(Contact &at, const Cells &cells, int64_t vx) {
  bool preferGround = false;
  bool preferWall = false;
  bool steering = held(FB_LEFT) || held(FB_RIGHT);
  if (!held(FB_SCOPE) && held(FB_DOWN) && !isDeadly(cells.bl)) {
    if (at.lx >= GapDropAt) {
      if (!steering)
        at.lx -= GapDrift;
    } else {
      preferWall = true;
    }
  }
  if (!held(FB_SCOPE) && !held(FB_DOWN)) {
    // Where the box was before this frame's move: more above the block
    // than beside it means it lands.
    if (at.lx > -HalfBox && (vx < 0 || at.ly - Game.PlayerVY < at.lx - vx))
      preferGround = true;
  }
  if (steering && at.ly < StepUpBelow)
    preferGround = true;
  if (preferWall || (at.lx < at.ly && !preferGround))
    at.pushLeft();
  else
    at.ground();
}

void resolve(Contact &at, const Cells &cells, int mask, int64_t vx) {
  switch (mask) {
  case 0:
    break;
  case 15:
    at.hitDeadly = 1;
    break;
  case 3:
    at.ground();
    break;
  case 12:
    at.ceiling();
    break;
  case 5:
    at.pushRight();
    break;
  case 13:
    at.pushRight();
    at.ceiling();
    break;
  case 11:
    at.pushLeft();
    at.ground();
    break;
  case 6:
    if (at.lx < at.ly) {
      at.pushLeft();
      at.ceiling();
    } else {
      at.pushRight();
      at.ground();
    }
    break;
  case 4:
    cornerAbove(at, cells);
    break;
  case 2:
    cornerBelow(at, cells, vx);
    break;
  default:
    errorExit(GameMainModule, 332, "PlayerWallProc");
  }
}

bool overlapsDeadly(const Cells &cells, int64_t lx, int64_t ly) {
  return (isDeadly(cells.tl) && lx < HalfBox && ly < HalfBox) ||
         (isDeadly(cells.tr) && lx > -HalfBox && ly < HalfBox) ||
         (isDeadly(cells.bl) && lx < HalfBox && ly > -HalfBox) ||
         (isDeadly(cells.br) && lx > -HalfBox && ly > -HalfBox);
}

bool outside(int64_t value, int64_t low, int64_t high) {
  return value < low || value > high;
}

// Each frame keeps two thirds of the way to the target speed while a
// direction is held, and half the speed without.
void steer() {
  int target = RunSpeed;
  if (held(FB_SLOW)) {
    int n = Game.WalkFrames + 1;
    target = n < SlowRampFrames && Game.OnGround ? SlowRampStep * n : SlowSpeed;
  }
  if (!held(FB_SCOPE) && held(FB_LEFT)) {
    Game.PlayerVX = (2 * (Game.PlayerVX + target)) / 3 - target;
    Game.WalkFrames += 1;
  } else if (!held(FB_SCOPE) && held(FB_RIGHT)) {
    Game.PlayerVX = (2 * (Game.PlayerVX - target)) / 3 + target;
    Game.WalkFrames += 1;
  } else {
    Game.PlayerVX /= 2;
    Game.WalkFrames = 0;
  }
}

// Returns whether the frame jumped, that is set the jump speed.
bool jumpOrFall() {
  if (held(FB_JUMP)) {
    Game.JumpHeldFrames += 1;
  } else {
    Game.JumpHeldFrames = 0;
    Game.JumpReleased = 1;
  }
  if (Game.JumpFrames != 0) {
    if (held(FB_JUMP) && Game.JumpFrames < JumpDone) {
      Game.JumpFrames += 1;
      Game.PlayerVY = JumpSpeed;
      return true;
    }
  } else if (Game.JumpReleased && Game.JumpHeldFrames >= 1 &&
             Game.JumpHeldFrames <= JumpHeldLimit) {
    SEPlay(JumpEffect, KeepVolume);
    Game.JumpReleased = 0;
    Game.JumpFrames = 1;
    Game.PlayerVY = JumpSpeed;
    return true;
  }
  Game.PlayerVY += Gravity;
  if (Game.PlayerVY >= FallSpeedCap)
    Game.PlayerVY = FallSpeedCap;
  return false;
}

// A landing's speed goes only on the frame after it.
void stayOnGround(bool jumped) {
  if (!jumped)
    Game.JumpFrames = 0;
  if (Game.PlayerVY > 0)
    Game.PlayerVY = 0;
}

void landOrFly(bool jumped) {
  if (GraphicMode == GM_EARTHQUAKER && Game.OnGround) {
    double q = std::clamp(double(Game.PlayerVY) / FallSpeedCap, 0.0, 1.0);
    Game.Quake += q;
    SEPlay(QuakeEffect, int(q * 50.0 + 50.0 + 0.5));
  }
  if (!jumped)
    Game.JumpFrames = JumpDone;
}

void applyContacts() {
  if (Game.HitCeiling) {
    if (Game.PlayerVY < 0)
      Game.PlayerVY = -Game.PlayerVY;
    Game.JumpFrames = JumpDone;
  }
  if (Game.WallSide == 1 && Game.PlayerVX < 0)
    Game.PlayerVX = 0;
  if (Game.WallSide == 2 && Game.PlayerVX > 0)
    Game.PlayerVX = 0;
}

// Left and right change places, so that one rule serves both sides.
void mirror(Cells &cells, Contact &at) {
  std::swap(cells.bl, cells.br);
  std::swap(cells.tl, cells.tr);
  at.lx = -at.lx;
}

} // namespace

void MovePlayer() {
  steer();
  bool jumped = jumpOrFall();
  bool wasOnGround = Game.OnGround != 0;
  Game.PlayerX += Game.PlayerVX;
  Game.PlayerY += Game.PlayerVY;
  PlayerWallProc();
  Game.PlayerPixelX = PixelOf(Game.PlayerX);
  Game.PlayerPixelY = PixelOf(Game.PlayerY);
  if (wasOnGround)
    stayOnGround(jumped);
  else
    landOrFly(jumped);
  applyContacts();
}

void PlayerWallProc() {
  // Wide enough that positions near the ends of the int32 range cannot
  // overflow on the way.
  int64_t x = Game.PlayerX < 0 ? 0 : Game.PlayerX;
  int64_t y = Game.PlayerY < 0 ? 0 : Game.PlayerY;

  int64_t c = (x + HalfBox) / CellUnits - 1;
  int64_t r = (y + HalfBox) / CellUnits - 1;
  if (outside(c, -MostCellIndex, MostCellIndex))
    errorExit(GameMainModule, 100, "PlayerWallProc");
  if (outside(r, -MostCellIndex, MostCellIndex))
    errorExit(GameMainModule, 101, "PlayerWallProc");

  // Relative to the corner shared by the four cells the box can touch.
  int64_t cornerX = (c + 1) * CellUnits;
  int64_t cornerY = (r + 1) * CellUnits;
  Contact at{x - cornerX, y - cornerY, 0, 0, 0, 0};
  if (outside(at.lx, -HalfBox, HalfBox - 1))
    errorExit(GameMainModule, 105, "PlayerWallProc");
  if (outside(at.ly, -HalfBox, HalfBox - 1))
    errorExit(GameMainModule, 106, "PlayerWallProc");
  const int64_t lx0 = at.lx;

  int column = int(c);
  int row = int(r);
  Cells cells{GetCellOrNull(Game.FloorTable, column, row + 1),
              GetCellOrNull(Game.FloorTable, column + 1, row + 1),
              GetCellOrNull(Game.FloorTable, column, row),
              GetCellOrNull(Game.FloorTable, column + 1, row)};
  int hitGoal = 0;

  if (cells.bl == nullptr || cells.br == nullptr || cells.tl == nullptr ||
      cells.tr == nullptr) {
    at.hitDeadly = 1;
  } else if (isGoal(cells.bl) || isGoal(cells.tl) ||
             ((isGoal(cells.br) || isGoal(cells.tr)) && lx0 != -HalfBox)) {
    // A goal wins over everything else the box touches.
    hitGoal = 1;
  } else {
    int mask = cells.mask();
    int64_t vx = Game.PlayerVX;
    bool mirrored = mirroredMask(mask);
    if (mirrored) {
      mirror(cells, at);
      vx = -vx;
      mask = cells.mask();
    }
    resolve(at, cells, mask, vx);
    if (mirrored) {
      mirror(cells, at);
      if (at.wallSide != 0)
        at.wallSide = 3 - at.wallSide;
    }
    // Lying exactly on one column, the box touches no wall beside it.
    if (lx0 == -HalfBox)
      at.wallSide = 0;
    if (overlapsDeadly(cells, at.lx, at.ly))
      at.hitDeadly = 1;
  }

  Game.PlayerX = int(cornerX + at.lx);
  Game.PlayerY = int(cornerY + at.ly);
  Game.OnGround = at.onGround;
  Game.HitCeiling = at.hitCeiling;
  Game.WallSide = at.wallSide;
  Game.HitDeadly = at.hitDeadly;
  Game.HitGoal = hitGoal;
}
