// The kit's seam driven by a script: tests say what the keyboard, pads,
// mouse, window and clocks report, and read back what the kit was asked to
// do. Link kit_script instead of kit_live.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KitScript {

// Everything released, window active and open on a 1920 x 1080 display,
// tick 0 with a step of 16 ms
// per presented frame, calendar 0, logs and schedule cleared, no frames
// presented.
void Reset();
// A key or button pressed and released again before the next
// KitPumpMessages, where a frame ends, reads as held from that pump to
// the one after, as a short tap does on the live seam.
void SetKey(int scanCode, bool down);
void SetPadCount(int count);
void SetPadMask(int pad /*from 1*/, int mask);
void SetMouse(int buttons, int x, int y);
void AddWheel(int notches);
void SetWindowActive(bool active);
// What KitGetDisplaySize reports; 0 x 0 makes it fail.
void SetDisplaySize(int width, int height);
// KitPumpMessages returns -1 from now on. So it does, until the kit starts
// again, once SIGTERM or SIGINT has reached the kit (unless inherited
// ignored) or the window's own close button was pressed.
void CloseWindow();
// The raw value KitGetMilliseconds masks to 31 bits.
void SetTick(uint32_t ms);
// Added to the tick after every presented frame.
void SetTickStep(uint32_t msPerFrame);
void SetCalendarSeconds(int64_t seconds);
// Runs right after the frame-th KitPresentFrame (1-based), before it
// returns; actions for the same frame run in the order they were added.
void AtFrame(int frame, std::function<void()> action);
// Forgets the actions not yet run and returns how many there were. A run
// that ends before its script leaves them waiting for frames it never
// presented, often holding what has gone with it.
int DropSchedule();
int PresentedFrames();
// Every Kit call in order, as "KitSetScreenMode(800,600,32,60)" or
// KitSetWindowTitle("abc 0.02").
const std::vector<std::string> &Calls();
void ClearCalls();
// Whether calls are logged at all; long runs that read no calls save the
// time and memory. On after Reset.
void KeepCalls(bool keep);
// Whether the framework's error routine gets its answer at once: on the
// first frame presented after its message reached the on-screen log (once
// that frame's actions have run and left Escape up and the window open),
// the log is copied to standard error and Escape is down. On after Reset;
// cases that script the routine's wait themselves turn it off.
void EndErrorWaitAtOnce(bool end);
// Everything KitScreenPrintf printed since Reset.
std::string ScreenLog();
// Whether every presented frame is kept for CapturePng, a copy the game
// itself never makes; runs that capture nothing save it. On after Reset.
void KeepFrames(bool keep);
// Writes the last presented frame (window-sized, log included) as a PNG.
bool CapturePng(const char *path);

} // namespace KitScript
