// The seam as the game runs: SDL's input, the window's events and display,
// and the system clocks. Nobody listens to the trace.
#include "KitEvents.h"
#include "KitKeyMap.h"
#include "KitPads.h"
#include "KitSeam.h"
#include "KitState.h"

#include <ctime>

namespace kit::seam {

// Trace drops its name and arguments, so a call costs no more than building the argument list.
void Trace(const char *, std::initializer_list<KitTraceArg>) {}

bool WindowClosed() {
  return CurrentEvents().closed;
}

bool WindowActive() {
  // A headless session counts as active whatever the focus events last said.
  return CurrentSession().headless || CurrentEvents().focused;
}

// SDL's live key array and its length go to FillPcKeyStates, which fills all 256 slots of states.
void KeyboardState(unsigned char states[256]) {
  int count = 0;
  const Uint8 *sdlStates = SDL_GetKeyboardState(&count);
  FillPcKeyStates(sdlStates, count, states);
}

bool KeyDown(int scanCode) {
  int count = 0;
  const Uint8 *sdlStates = SDL_GetKeyboardState(&count);
  return PcKeyDown(sdlStates, count, scanCode);
}

// On false, width and height are left untouched: SDL could not tell which display holds the
// window, or that display's bounds.
bool DisplaySize(int *width, int *height) {
  SDL_Rect bounds{};
  const int display = SDL_GetWindowDisplayIndex(CurrentSession().window);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
    return false;
  *width = bounds.w;
  *height = bounds.h;
  return true;
}

int PadCount() {
  return kit::PadCount();
}

int PadMask(int pad) {
  return kit::PadMask(pad);
}

int MouseButtons() {
  return MouseMaskOf(SDL_GetMouseState(nullptr, nullptr));
}

Presses &PressesSeen() {
  return CurrentEvents().presses;
}

int WheelDelta(bool resetAfterReading) {
  return ReadWheel(CurrentEvents().wheelNotches, resetAfterReading);
}

void MousePosition(int *x, int *y) {
  SDL_GetMouseState(x, y);
}

// CLOCK_MONOTONIC stands still while the machine sleeps, as the game's
// timers should.
uint32_t Tick() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Whole milliseconds from an arbitrary start. The 32-bit cast wraps about every 49.7 days, so
  // ticks mean something only as differences.
  uint64_t milliseconds = static_cast<uint64_t>(now.tv_sec) * 1000u +
                          static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(milliseconds);
}

int64_t CalendarSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

// This seam keeps no frames and never spoils presented ones, so FramePresented has nothing to do.
bool KeepsFrames() {
  return false;
}

bool SpoilsPresentedFrames() {
  return false;
}

void FramePresented() {}

} // namespace kit::seam
