// Where the kit meets the outside world: input, the window's fate, the
// clocks, and reports of what the kit did. The implementation is chosen at
// link time: kit_live reads SDL and the real clocks, the test support reads
// a script.
#pragma once

#include "KitPresses.h"

#include <cstdint>
#include <initializer_list>

// One argument of a traced Kit call, left unformatted so that tracing costs
// nothing when nobody listens.
struct KitTraceArg {
  KitTraceArg(int number) : number(number) {}
  KitTraceArg(long long number) : number(number) {}
  KitTraceArg(double real) : real(real), isReal(true) {}
  KitTraceArg(const char *text) : text(text ? text : ""), isText(true) {}

  long long number = 0;
  double real = 0;
  bool isReal = false;
  const char *text = nullptr;
  bool isText = false;
};

namespace kit::seam {

// Every Kit operation reports itself here first.
void Trace(const char *call, std::initializer_list<KitTraceArg> args);
// Asked after the kit has drained the window's events.
bool WindowClosed();
bool WindowActive();
// The size of the display the running window is on; false when it is not
// known.
bool DisplaySize(int *width, int *height);
// Fills all 256 places, one per PC scan code.
void KeyboardState(unsigned char states[256]);
bool KeyDown(int scanCode);
int PadCount();
// pad counts from 1; 0 for an unknown pad.
int PadMask(int pad);
int MouseButtons();
// The presses that arrived, held by the seam; the kit turns them over at
// every pump and adds what they show to the states above.
Presses &PressesSeen();
int WheelDelta(bool resetAfterReading);
void MousePosition(int *x, int *y);
uint32_t Tick();
int64_t CalendarSeconds();
// Whether the kit keeps a copy of every frame it presents, for captures.
bool KeepsFrames();
// Whether the kit spoils the back buffer after every present, as a display
// that swaps buffers may, so that drawing which relies on the last frame
// shows.
bool SpoilsPresentedFrames();
// Called when a frame has been shown and the program's target restored.
void FramePresented();

// Reads a wheel accumulator, emptying it when asked.
inline int ReadWheel(int &notches, bool resetAfterReading) {
  int delta = notches;
  if (resetAfterReading)
    notches = 0;
  return delta;
}

} // namespace kit::seam
