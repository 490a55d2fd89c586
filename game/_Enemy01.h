// Chasers, cannons and their bullets.
#pragma once

struct Enemy_st;

void EachFrameChaser(Enemy_st *enemy, int strength);
void DrawChaser(Enemy_st *enemy);
void FireCannon(Enemy_st *enemy);
void EachFrameBullet(Enemy_st *enemy);
void DrawBullet(Enemy_st *enemy);
