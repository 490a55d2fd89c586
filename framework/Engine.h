// The frame step that ends every frame of every screen.
#pragma once

#include <cstdint>

extern int FrameCount;
extern int SceneFrameCount;
extern int InputLock;
extern int WindowActive;
extern int64_t LastFrameTime;

void EachFrame();
// Drawing back to the target a frame draws on: the 800 x 600 logical
// screen while the window has another size, else the back buffer.
void RestoreDrawScreen();
void countFrameTime();
