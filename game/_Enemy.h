// The enemies: records, their making from the floor's cells, the step of
// every play frame through a dispatch by kind, drawing, and the helpers
// the families share.
#pragma once

#include "autoList.h"

struct MCell_st;

struct Enemy_st {
  // The cell kind it was made from; a cannon's bullet has kind 61 to 68.
  int kind;
  // Centre, world units.
  int x, y;
  // -1 when made; the first update sees 0.
  int frame;
  // Delete after the frame.
  int removed;
  // Per-family state.
  int work[16];
};
TOLVO_TYPE_NAME(Enemy_st, "struct Enemy_st");

void CreateEnemy(int kind, int x, int y, autoList<Enemy_st *> *list);
void CreateFieldEnemies();
void FreeEnemies(autoList<Enemy_st *> *list);
void EachFrameEnemies();
void EachFrameEnemy(Enemy_st *enemy);
void DrawEnemy(Enemy_st *enemy);
void WrapEnemyPos(Enemy_st *enemy);
int IsBlockingCell(MCell_st *cell);
int IsHitWall(Enemy_st *enemy);
void EmitAppearEffect(int x, int y, double r, double g, double b, double scale);
void EmitVanishEffect(int x, int y, double r, double g, double b);

// Bouncers, hoppers and circlers.
void EachFrameArkanoid(Enemy_st *enemy, int digit);
void EachFramePata(Enemy_st *enemy, int speed);
void EachFrameCookie(Enemy_st *enemy, int turn, int digit);
void DrawArkanoid(Enemy_st *enemy);
void DrawPata(Enemy_st *enemy);
void DrawCookie(Enemy_st *enemy);
