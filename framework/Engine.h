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
// screen while the window has another size or the last frame is kept,
// else the back buffer.
void RestoreDrawScreen();
// For scenes that draw over what the last frame left (trails): the
// window's own pixels do not outlive a present, so while kept, frames are
// drawn on the logical screen, which holds them. Switches the target only
// when the choice changes.
void KeepLastFrame(bool keep);
void countFrameTime();
