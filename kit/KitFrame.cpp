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

// Fills SDL's current target with the back buffer and the log over it.
void ComposeFrame(Session &session) {
  PrepareSampling(session.backBuffer, kNearestSampling);
  SDL_RenderCopy(session.renderer, session.backBuffer, nullptr, nullptr);
  DrawScreenLog(session.font);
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

bool FrameTextureFits(SDL_Texture *texture, int width, int height) {
  int textureWidth = 0, textureHeight = 0;
  return texture &&
         SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth,
                          &textureHeight) == 0 &&
         textureWidth == width && textureHeight == height;
}

bool ReadFrame(Session &session, SDL_Surface *surface) {
  SDL_SetRenderTarget(session.renderer, session.lastFrame);
  bool read =
      SDL_RenderReadPixels(session.renderer, nullptr, surface->format->format,
                           surface->pixels, surface->pitch) == 0;
  SelectTarget(session.target);
  return read;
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

} // namespace

void KeepPresentedFrame() {
  Session &session = CurrentSession();
  if (!session.running)
    return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(session.renderer, &width, &height);
  if (!FrameTextureFits(session.lastFrame, width, height)) {
    SDL_DestroyTexture(session.lastFrame);
    session.lastFrame = NewTargetTexture(width, height, false);
    if (!session.lastFrame)
      return;
  }
  SDL_SetRenderTarget(session.renderer, session.lastFrame);
  ComposeFrame(session);
  SelectTarget(session.target);
}

bool WritePresentedFramePng(const char *path) {
  Session &session = CurrentSession();
  int width = 0, height = 0;
  if (!session.running || !session.lastFrame ||
      SDL_QueryTexture(session.lastFrame, nullptr, nullptr, &width, &height) !=
          0)
    return false;
  // No alpha channel: the window shows every pixel opaque.
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  if (!surface)
    return false;
  bool written = ReadFrame(session, surface) && IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return written;
}

} // namespace kit

using namespace kit;

int KitPresentFrame() {
  seam::Trace("KitPresentFrame", {});
  Session &session = CurrentSession();
  if (!session.running)
    return -1;
  SDL_SetRenderTarget(session.renderer, nullptr);
  ComposeFrame(session);
  SDL_RenderPresent(session.renderer);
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
