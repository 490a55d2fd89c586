// The platform layer: window, drawing targets, presentation, input and the
// clock, on SDL2. The game's code reaches the platform only through these
// operations; no SDL type crosses this header.
//
// Handles: graphics, sub-pictures, render targets and sounds share one
// integer handle space. -1 means "none or failed" and -2 names the back
// buffer; neither is ever handed out.
#pragma once

#include <cstdint>

// Scan codes the program tests by name (the keyboard table's indices).
enum KitScanCode {
  KIT_KEY_ESCAPE = 1,
  KIT_KEY_RETURN = 28,
  KIT_KEY_A = 30,
  KIT_KEY_S = 31,
  KIT_KEY_Z = 44,
  KIT_KEY_X = 45,
  KIT_KEY_C = 46,
  KIT_KEY_V = 47,
  KIT_KEY_B = 48,
  KIT_KEY_N = 49,
  KIT_KEY_SPACE = 57,
  KIT_KEY_UP = 200,
  KIT_KEY_LEFT = 203,
  KIT_KEY_RIGHT = 205,
  KIT_KEY_DOWN = 208,
};

constexpr int KIT_BACK_BUFFER = -2;
constexpr int KIT_NO_HANDLE = -1;

// --- set-up switches (before KitInit they only record) ---
int KitEnableLogFile(int enable);
int KitSetRunInBackground(int enable);
int KitSetWindowTitle(const char *title);
// Before KitInit: records the mode, result untested. Afterwards: resizes
// the window and makes a new, black back buffer; 0 on success.
int KitSetScreenMode(int width, int height, int colourBits, int refreshRate);
int ChangeWindowMode(int windowed);
int KitShowCursor(int show);
int KitIsCursorShown();
// resizable 0: the frame cannot be dragged; fitImage 1: the screen image
// is fitted to the window.
int KitSetWindowResizable(int resizable, int fitImage);

// --- start and end; 0 on success ---
int KitInit();
int KitShutdown();

// --- drawing targets ---
// The current drawing target: KIT_BACK_BUFFER or a render target.
int KitSetRenderTarget(int handle);
// 0 nearest neighbour, 1 bilinear; applies to every later draw.
int KitSetSamplingMode(int mode);
int KitCreateRenderTarget(int width, int height, int withAlpha);
int KitDeleteHandle(int handle, int reserved);
// Clears the whole current target; a target with alpha becomes transparent.
int KitClearTarget(int reserved);
// Draws a graphic stretched to the rectangle (left, top)-(right, bottom) of
// the current target with the current sampling; transparent 0 copies it
// opaque.
int KitBlitStretched(int left, int top, int right, int bottom, int handle,
                     int transparent);

// --- frames ---
// Shows the back buffer with the on-screen log over it. Paces the loop to
// the display (at most 60 frames a second); headless it does not wait.
int KitPresentFrame();
// Processes window events; -1 once the window has been closed, else 0.
int KitPumpMessages();
int KitIsWindowActive();
// Appends formatted text to the on-screen log drawn over every frame.
int KitScreenPrintf(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

// --- input ---
// Fills 256 bytes, one per scan code, nonzero while the key is down.
int KitGetKeyboardState(unsigned char states[256]);
int KitIsKeyDown(int scanCode);
int KitGetPadCount();
// pad counts from 1. Bits 0-3: down, left, right, up; then buttons from
// bit 4, the south face button first.
int KitGetPadState(int pad);
// 1 left, 2 right, 4 middle.
int KitGetMouseButtons();
int KitGetWheelDelta(int resetAfterReading);
// The mouse position in window pixels; 0 on success.
int KitGetMousePos(int *x, int *y);

// --- clocks ---
// A monotonic millisecond tick masked to 31 bits: it wraps to 0 after
// 2147483647.
int KitGetMilliseconds();
// The calendar time in seconds (time(nullptr) where not scripted).
int64_t KitGetCalendarSeconds();
