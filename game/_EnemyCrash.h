// The crash boxes the enemies leave each play frame, and the player's
// test against them.
#pragma once

#include "autoList.h"

struct Enemy_st;

// World units; always 32000 square.
struct Crash_st {
  int left, top, width, height;
};
TOLVO_TYPE_NAME(Crash_st, "struct Crash_st");

// The boxes of the current frame; null until first used.
extern autoList<Crash_st *> *CrashList;

autoList<Crash_st *> *GetCrashList();
void ClearEnemyCrash();
// The box centred on the enemy.
void AddEnemyCrash(Enemy_st *enemy);
// The box centred on a point of the enemy's own, such as an orbiter's
// ball.
void AddEnemyCrashAt(int centreX, int centreY);
// Whether the 32 x 32 square at that top-left corner overlaps a box.
int IsEnemyCrashed(int left, int top);
