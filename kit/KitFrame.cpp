// Presenting frames with the on-screen log over them, pacing the loop, and
// the window's events.
#include "KitCapture.h"
#include "KitEvents.h"
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace kit {
namespace {

constexpr SDL_Color kLogColour{255, 255, 255, 255};
constexpr int kLogLineHeight = 16;
constexpr int kFramesPerSecond = 60;

void DrawScreenLog(Font &font) {
  int y = 0;
  for (const std::string &line : CurrentScreenLog().Lines()) {
    font.Draw(0, y, line, kLogColour);
    y += kLogLineHeight;
  }
}

void SleepCounterTicks(uint64_t ticks) {
  auto nanoseconds = ticks * 1000000000ull / SDL_GetPerformanceFrequency();
  std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

// Vsync paces a 60 Hz display; on a faster one each frame waits until a
// sixtieth of a second after the previous one. Deadlines advance by whole
// frames so the rate does not drift; after a long stall they start afresh.
void PaceFrame(Session &session) {
  if (session.headless)
    return;
  const uint64_t period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  uint64_t now = SDL_GetPerformanceCounter();
  if (session.nextFrameDue == 0 || now > session.nextFrameDue + period) {
    session.nextFrameDue = now + period;
    return;
  }
  if (now < session.nextFrameDue)
    SleepCounterTicks(session.nextFrameDue - now);
  session.nextFrameDue += period;
}

bool SurfaceFits(const SDL_Surface *surface, int width, int height) {
  return surface && surface->w == width && surface->h == height;
}

std::string Format(const char *format, va_list args) {
  va_list measuring;
  va_copy(measuring, args);
  int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0)
    return {};
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

// Magenta: no screen of the program is drawn in it.
void SpoilBackBuffer(Session &session) {
  SelectTarget(KIT_BACK_BUFFER);
  SDL_SetRenderDrawColor(session.renderer, 255, 0, 255, 255);
  SDL_RenderClear(session.renderer);
}

// Reads the composed back buffer before the present leaves its pixels
// undefined.
void KeepComposedFrame(Session &session) {
  SDL_Rect whole;
  SDL_RenderGetViewport(session.renderer, &whole);
  const int width = whole.w, height = whole.h;
  if (!SurfaceFits(session.lastFrame, width, height)) {
    SDL_FreeSurface(session.lastFrame);
    // No alpha channel: the window shows every pixel opaque.
    session.lastFrame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                       SDL_PIXELFORMAT_RGB888);
    if (!session.lastFrame)
      return;
  }
  SDL_RenderReadPixels(session.renderer, nullptr,
                       session.lastFrame->format->format,
                       session.lastFrame->pixels, session.lastFrame->pitch);
}

// The offscreen surface's swap does nothing, so nothing else would make the
// renderer draw the frame: reading a pixel waits for it, as a window's swap
// does. Left queued, frames would pile up until the renderer's memory ran
// short.
void FinishFrame(Session &session) {
  uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(session.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                       sizeof pixel);
}

} // namespace

bool WritePresentedFramePng(const char *path) {
  Session &session = CurrentSession();
  return session.running && session.lastFrame &&
         IMG_SavePNG(session.lastFrame, path) == 0;
}

} // namespace kit

using namespace kit;

int KitPresentFrame() {
  seam::Trace("KitPresentFrame", {});
  Session &session = CurrentSession();
  if (!session.running)
    return -1;
  SelectTarget(KIT_BACK_BUFFER);
  DrawScreenLog(session.font);
  if (seam::KeepsFrames())
    KeepComposedFrame(session);
  else if (session.headless)
    FinishFrame(session);
  SDL_SetRenderTarget(session.renderer, nullptr);
  SDL_RenderPresent(session.renderer);
  if (seam::SpoilsPresentedFrames())
    SpoilBackBuffer(session);
  PaceFrame(session);
  SelectTarget(session.target);
  seam::FramePresented();
  return 0;
}

int KitScreenPrintf(const char *format, ...) {
  std::string text;
  if (format) {
    va_list args;
    va_start(args, format);
    text = Format(format, args);
    va_end(args);
  }
  seam::Trace("KitScreenPrintf", {text.c_str()});
  if (!format)
    return -1;
  CurrentScreenLog().Append(text);
  return 0;
}

int KitPumpMessages() {
  seam::Trace("KitPumpMessages", {});
  if (!CurrentSession().running)
    return -1;
  DrainEvents();
  // SDL's input states change only while its events are drained, so a
  // frame's reads come between two pumps: the presses since the last one
  // show until the next.
  seam::PressesSeen().Turn();
  return seam::WindowClosed() ? -1 : 0;
}

int KitIsWindowActive() {
  seam::Trace("KitIsWindowActive", {});
  return seam::WindowActive() ? 1 : 0;
}
