#include "_Enemy01.h"

void EachFrameChaser(Enemy_st *, int) {}
void DrawChaser(Enemy_st *) {}
void FireCannon(Enemy_st *) {}
void EachFrameBullet(Enemy_st *) {}
void DrawBullet(Enemy_st *) {}
