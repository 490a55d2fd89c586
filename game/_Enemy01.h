// Chasers, cannons and their bullets.
#pragma once

#include "Tools.h"

struct Enemy_st;

// strength 0 to 8 (kinds 36 to 44).
void EachFrameChaser(Enemy_st *enemy, int strength);
// One of sixteen fixed pulls of length about 1000, leaning off the line
// toward (dx, dy).
i2D_st ApproxDirection(int dx, int dy);
void DrawChaser(Enemy_st *enemy);
void FireCannon(Enemy_st *enemy);
void EachFrameBullet(Enemy_st *enemy);
void DrawBullet(Enemy_st *enemy);
