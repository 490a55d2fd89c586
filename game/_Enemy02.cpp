#include "_Enemy02.h"

void EachFrameOrbiter(Enemy_st *) {}
void DrawOrbiter(Enemy_st *) {}
void EachFrameTrap(Enemy_st *) {}
void DrawTrap(Enemy_st *) {}
