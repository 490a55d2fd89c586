// Orbiters and traps.
#pragma once

// Declares the orbiter and trap handlers: a frame step and a draw for each.
struct Enemy_st;

void EachFrameOrbiter(Enemy_st *enemy);
void DrawOrbiter(Enemy_st *enemy);
void EachFrameTrap(Enemy_st *enemy);
void DrawTrap(Enemy_st *enemy);
