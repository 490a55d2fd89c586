/*
 * Moves and draws two enemy families. Orbiters, from kind 69, keep a ball circling the enemy's
 * position and three satellites circling the ball. Each frame EachFrameOrbiter advances every
 * orbit, stores its offset in the enemy's work words and adds a crash box at the ball and at each
 * satellite. DrawOrbiter then draws squares at those stored offsets. Traps, from kind 85, slide
 * toward the player along one axis while level with it, and are put back on a cell centre when
 * they meet a wall.
 */
#include "_Enemy02.h"

#include "DrawPicture.h"
#include "Sine90.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"
#include "_GameMain.h"
#include "_GameTools.h"

#include <cstdlib>

namespace {

constexpr int Square = 32;
constexpr int FullTurn = 4000;
constexpr int QuarterTurn = 1000;

constexpr int FirstOrbiterKind = 69;
constexpr int DirectionCount = 8;
constexpr int BallRadius = 200000;
constexpr int BallSpeed = 15;
constexpr int SatelliteRadius = 100000;
constexpr int SatelliteSpeed = 50;
constexpr int SatelliteCount = 3;
constexpr int SatelliteAngles[SatelliteCount] = {0, 1333, 2666};

constexpr int FirstTrapKind = 85;
constexpr int TrapSpeeds = 4;

// The words of the ball and of satellite n (0 to 2): offset x, offset y,
// angle, angular speed.
constexpr int ballWords = 0;
constexpr int satelliteWords(int n) {
  return 4 + 4 * n;
}
enum OrbitWord { OffsetX, OffsetY, Angle, Speed };

// Keeps the angle from 0 to FullTurn with a single wrap, which is enough while the speed's size
// stays below a full turn; the speeds here are at most 50.
void stepAngle(int &angle, int speed) {
  angle += speed;
  if (angle < 0)
    angle += FullTurn;
  if (angle > FullTurn)
    angle -= FullTurn;
}

// Moves one orbit on and returns its offset from what it circles.
i2D_st turnOrbit(int *words, int radius) {
  stepAngle(words[Angle], words[Speed]);
  // x takes the angle a quarter turn on and y the angle itself, both scaled to the radius.
  words[OffsetX] = iSin(words[Angle] + QuarterTurn, radius);
  words[OffsetY] = iSin(words[Angle], radius);
  return {words[OffsetX], words[OffsetY]};
}

void appearAt(int x, int y) {
  EmitAppearEffect(x, y, 0.2, 1.0, 0.5, 1.0);
}

void drawOrbitSquare(int x, int y) {
  DrawEnemySquare(x, y, 0, 0.2, 1.0, 0.5);
}

} // namespace

void EachFrameOrbiter(Enemy_st *e) {
  const int d = e->kind - FirstOrbiterKind;
  // Example: kind 71 gives d 2, so it starts at angle 1000 with speed -15; kind 79 gives d 10, the
  // same start angle, with speed +15.
  const int sense = d < DirectionCount ? -1 : 1;
  // The work words are set up only on the frame numbered 0; every later frame reads them back.
  const bool first = e->frame == 0;
  if (first) {
    e->work[ballWords + Angle] = d % DirectionCount * (FullTurn / 8);
    e->work[ballWords + Speed] = BallSpeed * sense;
    for (int n = 0; n < SatelliteCount; ++n) {
      e->work[satelliteWords(n) + Angle] = SatelliteAngles[n];
      e->work[satelliteWords(n) + Speed] = SatelliteSpeed * sense;
    }
  }

  const i2D_st ball = turnOrbit(e->work + ballWords, BallRadius);
  const int bx = e->x + ball.x;
  const int by = e->y + ball.y;
  // The boxes follow the ball and the satellites, while the enemy's own position is never moved
  // here.
  AddEnemyCrashAt(bx, by);
  if (first)
    appearAt(bx, by);

  for (int n = 0; n < SatelliteCount; ++n) {
    const i2D_st offset =
        turnOrbit(e->work + satelliteWords(n), SatelliteRadius);
    AddEnemyCrashAt(bx + offset.x, by + offset.y);
    if (first)
      appearAt(bx + offset.x, by + offset.y);
  }
}

void DrawOrbiter(Enemy_st *e) {
  const int bx = e->x + e->work[ballWords + OffsetX];
  const int by = e->y + e->work[ballWords + OffsetY];
  drawOrbitSquare(bx, by);
  for (int n = 0; n < SatelliteCount; ++n) {
    const int *words = e->work + satelliteWords(n);
    drawOrbitSquare(bx + words[OffsetX], by + words[OffsetY]);
  }
}

void EachFrameTrap(Enemy_st *e) {
  const int t = e->kind - FirstTrapKind;
  // Example: kind 86 gives t 1, a vertical trap moving 4800 a frame; kind 91 gives t 6, a
  // horizontal trap moving 6400.
  const int speed = 3200 + 1600 * (t % TrapSpeeds);
  // Level with the player means within one cell across the axis; a tie
  // along it goes down or right.
  if (t < TrapSpeeds) {
    if (std::abs(Game.PlayerX - e->x) < CellUnits)
      e->y += Game.PlayerY < e->y ? -speed : speed;
  } else {
    if (std::abs(Game.PlayerY - e->y) < CellUnits)
      e->x += Game.PlayerX < e->x ? -speed : speed;
  }
  // On a wall the trap goes back to the centre of the cell its position now falls in.
  if (IsHitWall(e)) {
    e->x = CellCentre(e->x / CellUnits);
    e->y = CellCentre(e->y / CellUnits);
  }
  AddEnemyCrash(e);
}

void DrawTrap(Enemy_st *e) {
  const int t = e->kind - FirstTrapKind;
  // Example: t 0 gives edge 12 and a bar 8 pixels thick; t 3 gives edge 9 and a bar 14 pixels
  // thick.
  const int edge = 12 - t % TrapSpeeds;
  const i2D_st at = ToScreenPos(e->x, e->y);
  DrawEnemySquare(e->x, e->y, 0, 0.8, 1.0, 0.6);
  DrawEnemySquare(e->x, e->y, 4, 0.6, 0.8, 0.4);
  // The bar lies along the axis it slides on; faster traps have thicker
  // bars.
  const Tint bar = {0.4, 0.6, 0.2};
  if (t < TrapSpeeds)
    DrawTintedRect(PlainPicture, at.x + edge, at.y + 4, at.x + Square - edge,
                   at.y + 28, bar);
  else
    DrawTintedRect(PlainPicture, at.x + 4, at.y + edge, at.x + 28,
                   at.y + Square - edge, bar);
}
