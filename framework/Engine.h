// The frame step that ends every frame of every screen.
#pragma once

#include <cstdint>

extern int FrameCount;
extern int SceneFrameCount;
extern int InputLock;
extern int WindowActive;
extern int64_t LastFrameTime;

void EachFrame();
void countFrameTime();
