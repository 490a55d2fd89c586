#include "_Enemy.h"

void CreateFieldEnemies() {}
void FreeEnemies(autoList<Enemy_st *> *) {}
void EachFrameEnemies() {}
void EachFrameEnemy(Enemy_st *) {}
void DrawEnemy(Enemy_st *) {}
void WrapEnemyPos(Enemy_st *) {}
int IsBlockingCell(MCell_st *) {
  return 0;
}
int IsHitWall(Enemy_st *) {
  return 0;
}
void EmitAppearEffect(int, int, double, double, double, double) {}
void EmitVanishEffect(int, int, double, double, double) {}
void EachFrameArkanoid(Enemy_st *, int) {}
void EachFramePata(Enemy_st *, int) {}
void EachFrameCookie(Enemy_st *, int, int) {}
void DrawArkanoid(Enemy_st *) {}
void DrawPata(Enemy_st *) {}
void DrawCookie(Enemy_st *) {}
