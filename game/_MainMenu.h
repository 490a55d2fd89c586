// The title screens: the opening's flying letters and the main menu. The
// start-up calls both through Main.h.
#pragma once

#include "Main.h"
#include "Random.h"
#include "SubScreen.h"

#include <cstdint>

// The opening's state, alive only while it runs: one sub-screen per byte of
// the title; x and y of letter j at 2 j and 2 j + 1; angles in radians.
extern autoList<SubScreen_st *> *OpeningLetters;
extern double *OpeningPos;
extern double *OpeningAngle;
extern double *OpeningZoom;
extern RandomState_st *OpeningRandom;
// LastFrameTime on the opening's frame 1.
extern int64_t OpeningStartTime;

// Releases the letter sub-screens, first to last, and their list.
void ReleaseOpening();
