// Mouse button counters, the wheel and the position on the logical screen.
#pragma once

extern int MouseLeftCounter;
extern int MouseMiddleCounter;
extern int MouseRightCounter;
extern int MouseWheel;
extern int MouseX;
extern int MouseY;

void MouseEachFrame();
// Reads the position, scaled to the 800 x 600 logical screen.
void UpdateMousePos();
