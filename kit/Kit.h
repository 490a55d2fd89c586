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
  KIT_KEY_W = 17,
  KIT_KEY_E = 18,
  KIT_KEY_R = 19,
  KIT_KEY_T = 20,
  KIT_KEY_RETURN = 28,
  KIT_KEY_A = 30,
  KIT_KEY_S = 31,
  KIT_KEY_L = 38,
  KIT_KEY_LSHIFT = 42,
  KIT_KEY_Z = 44,
  KIT_KEY_X = 45,
  KIT_KEY_C = 46,
  KIT_KEY_V = 47,
  KIT_KEY_B = 48,
  KIT_KEY_N = 49,
  KIT_KEY_RSHIFT = 54,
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
// The size in pixels of the display the window is on; 0 on success, -1
// with 0 x 0 when the system cannot tell (always before KitInit).
int KitGetDisplaySize(int *width, int *height);

// --- start and end; 0 on success ---
int KitInit();
int KitShutdown();
// Why the last KitInit failed, in words the player can act on; "" when it
// did not fail or failed for no reason the player could mend.
const char *KitGetInitFailure();

// --- drawing targets ---
// The current drawing target: KIT_BACK_BUFFER or a render target.
int KitSetRenderTarget(int handle);
// 0 nearest neighbour, 1 bilinear; applies to every later draw.
int KitSetSamplingMode(int mode);
int KitCreateRenderTarget(int width, int height, int withAlpha);
int KitDeleteHandle(int handle, int reserved);
// Clears the whole current target; a target with alpha becomes transparent.
int KitClearTarget(int reserved);

// --- soft images: pictures in memory, read and written pixel by pixel ---
// Decodes a BMP, PNG, JPEG, TGA or TIFF file image; -1 when it cannot.
int KitLoadSoftImageFromMemory(const void *data, int size);
int KitGetSoftImageSize(int softImage, int *width, int *height);
// An empty (transparent black) 32-bit ARGB image.
int KitCreateSoftImage(int width, int height);
// Copies the rectangle without blending, so alpha arrives as it was; the
// pixels take the destination's format.
int KitCopySoftImageRect(int sourceX, int sourceY, int width, int height,
                         int source, int destinationX, int destinationY,
                         int destination);
int KitDeleteSoftImage(int softImage);
// Channels 0..255; 0 on success.
int KitGetSoftPixel(int softImage, int x, int y, int *r, int *g, int *b,
                    int *a);
int KitSetSoftPixel(int softImage, int x, int y, int r, int g, int b, int a);

// --- pictures ---
// A picture with the soft image's pixels and its transparency.
int KitPictureFromSoftImage(int softImage);
// A picture showing a rectangle of a picture or render target. It shares
// the source's pixels, which stay alive while it refers to them.
int KitCreateSubPicture(int x, int y, int width, int height, int source);
// Of a picture, sub-picture or render target; 0 on success.
int KitGetPictureSize(int handle, int *width, int *height);

// --- drawing pictures, sub-pictures and render targets ---
// Applies to every later blit. mode 0: the picture's own transparency;
// 1: alpha blending with the parameter as opacity; 2: additive, the
// parameter scaling what is added. parameter 0..255.
int KitSetBlend(int mode, int parameter);
// Multiplies every later blit's colours channel by channel; 255 keeps them.
int KitSetBrightness(int r, int g, int b);
// Blits place pictures at fractional positions with the current sampling,
// blend and brightness; a picture wholly outside the target costs nothing.
// transparent 0 copies the picture opaque in blend mode 0. The current
// target itself cannot be drawn.
int KitBlitAt(int x, int y, int handle, int transparent);
int KitBlitAtF(float x, float y, int handle, int transparent);
// Reversed corners mirror the picture.
int KitBlitStretched(int left, int top, int right, int bottom, int handle,
                     int transparent);
int KitBlitStretchedF(float left, float top, float right, float bottom,
                      int handle, int transparent);
// Corners top-left, top-right, bottom-right, bottom-left of the picture, as
// pixel centres: the corner (-0.5, -0.5) lies on the target's top-left
// corner, where KitBlitAtF would put a picture drawn at (0, 0).
int KitBlitQuadF(float x1, float y1, float x2, float y2, float x3, float y3,
                 float x4, float y4, int handle, int transparent);

// --- filters on render targets, worked out on the CPU ---
// filter 1: Gaussian blur in place over a kernel `width` pixels wide;
// strength in thousandths scales its spread (1000: sigma = width / 4).
int KitFilterPicture(int handle, int filter, int width, int strength);
// mode 1, channel select: every pixel of `first` takes for each of its
// channels (red, green, blue, alpha) the channel named: 0..3 its own red,
// green, blue, alpha, 4..7 those of `second`, mixed in by ratio / 255.
// Both must be render targets of one size; but taking all three colours
// from `second` at ratio 255 and keeping `first`'s alpha stretches a
// `second` of any size over `first`.
int KitBlendPictures(int first, int second, int ratio, int mode, int red,
                     int green, int blue, int alpha);

// --- colours, text in the default font (9 pixels a character), rectangles ---
// 0xFFRRGGBB.
int KitMakeColor(int r, int g, int b);
// Draws into the current target with its top-left corner at (x, y); the
// colour's top byte and the edge colour are not used.
int KitDrawText(int x, int y, const char *text, int colour, int edgeColour);
// The width in pixels of the first `length` bytes; vertical is not used.
int KitMeasureText(const char *text, int length, int vertical);
// A rectangle from (left, top) up to but not including (right, bottom),
// opaque in the colour; filled 0 draws its one-pixel outline only.
int KitDrawRect(int left, int top, int right, int bottom, int colour,
                int filled);

// --- frames ---
// Shows the back buffer with the on-screen log over it. Paces the loop to
// the display (at most 60 frames a second); headless it does not wait.
// The back buffer is the window itself: what it holds afterwards is
// undefined, so a frame that builds on the last one draws on a render
// target of its own.
int KitPresentFrame();
// Processes window events; -1 once the window has been closed, else 0.
int KitPumpMessages();
int KitIsWindowActive();
// Appends formatted text to the on-screen log drawn over every frame.
int KitScreenPrintf(const char *format, ...)
    __attribute__((format(printf, 1, 2)));

// --- input ---
// A key or button that went down since the previous KitPumpMessages reads
// as down until the next one, even if it is up again.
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

// --- sounds ---
// Sounds are handles like the others; KitDeleteHandle deletes them. Every
// play gets a mixer channel of its own, so the buffer counts the calls
// carry are traced but need nothing.
constexpr int KIT_PLAY_ONCE = 1;
constexpr int KIT_PLAY_LOOP = 3;
constexpr int KIT_SOUND_VOLUME_FULL = 255;

// Decodes a whole WAV or Ogg Vorbis file; the caller may free the bytes
// as soon as the call returns. A new stopped sound at full volume, or -1.
int KitLoadSoundFromMemory(const void *bytes, int size, int buffers);
// The same for a track played as the mixer decodes it, which spares
// decoding it whole: it keeps a copy of the bytes. Music plays on one
// stream, so a music handle that starts silences the one that played.
int KitLoadMusicFromMemory(const void *bytes, int size);
// A second handle playing the same samples, stopped, with its original's
// volume; its volume and playing state are its own from then on.
int KitCloneSound(int handle, int buffers);
// 1 while the sound plays, 0 when it is stopped or has ended, -1 for an
// unknown handle.
int KitIsSoundPlaying(int handle);
// Plays in the background, once or looped (KIT_PLAY_ONCE, KIT_PLAY_LOOP);
// never waits. fromStart 0 goes on from where KitStopSound left the sound
// and leaves a playing sound alone; a sound that ended starts afresh.
int KitPlaySound(int handle, int playType, int fromStart);
int KitStopSound(int handle);
// volume 0 (silent) to 255 (full) on a logarithmic scale, a gain of
// 40 log10(volume / 255) dB; a sound that plays changes at once.
int KitSetSoundVolume(int volume, int handle);
