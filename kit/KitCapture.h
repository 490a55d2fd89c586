// Keeping the presented frame for whoever wants to look at it afterwards
// (the test support): the kit keeps each frame while the seam's
// KeepsFrames() says so.
#pragma once

namespace kit {

// Writes the kept frame as an opaque PNG; false when none was kept.
bool WritePresentedFramePng(const char *path);

} // namespace kit
