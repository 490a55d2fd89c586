// Keeping the presented frame for whoever wants to look at it afterwards
// (the test support). Unused, it costs nothing.
#pragma once

namespace kit {

// Redraws the frame just presented into a window-sized texture.
void KeepPresentedFrame();
// Writes the kept frame as an opaque PNG; false when none was kept.
bool WritePresentedFramePng(const char *path);

} // namespace kit
