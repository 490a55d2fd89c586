// The floor sequence: the floors played in turn from the chosen one, each
// after its title card, and the ending after the last.
#pragma once

#include "SubScreen.h"

// Plays floor start + 1 (start 0 or 1) and the floors after it, built-in
// or edited, in edit mode or not. Every cleared floor raises the progress
// and saves it. Returns when a floor is left uncleared or an edited floor's
// file cannot be played, else after the last floor and, outside edit mode,
// the ending.
void FloorMasterMain(int start, int edited, int edit);
// The title card of floor n (1 or 2): 121 frames, fading in and out.
void ShowFloorTitle(int n);
// "FLOOR n" on a new sub-screen, white with a blue outline.
SubScreen_st *CreateFloorCaption(int n);
// The caption seven times its size, centred at (400, y).
void DrawFloorCaption(SubScreen_st *caption, int y);
// The ending's picture out of black, with its music, until JUMP or SLOW
// after two seconds; then a fade to black. The main task list is cleared
// after it.
void EndingMain();
