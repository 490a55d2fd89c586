// Starting and ending the kit: SDL, the window, its renderer, the font, the
// back buffer and the sound mixer.
#include "KitDisplayLoss.h"
#include "KitEvents.h"
#include "KitPads.h"
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"
#include "KitWindow.h"

#include <SDL_ttf.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {
namespace {

constexpr const char *kFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Layouts centre text as 9 pixels a character and print it in lines of 16.
constexpr int kFontAdvance = 9;
constexpr int kFontLineHeight = 16;
// Blocks below this size come from the heap and stay there once freed.
constexpr int kHeapBlockLimit = 8 << 20;
// Free memory at the heap's top is given back to the system only beyond
// this: a menu frame of many large quads churns more than 8 MB of the
// rasteriser's memory, which would otherwise be given back and faulted in
// again every frame.
constexpr int kHeapTopKept = 32 << 20;
// GL first; the software renderer works wherever a window does.
constexpr const char *kRenderDrivers[] = {"opengl", "software"};

bool IsHeadlessDriver(const char *driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 ||
                    std::strcmp(driver, "dummy") == 0);
}

std::string &InitFailure() {
  static std::string reason;
  return reason;
}

// SDL_VIDEODRIVER as SDL reads it: an empty value names no driver.
const char *NamedDrivers() {
  const char *named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named && *named ? named : nullptr;
}

std::string NoDisplayReason() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0')
    return "no display could be opened: DISPLAY is not set; set it to a "
           "running X server, as DISPLAY=:0";
  return std::string("no display could be opened at DISPLAY=") + display +
         "; set DISPLAY to a running X server";
}

// Records why a start failed: without a display to reach, SDL either
// fails to start or, with no driver named, falls back to a driver that
// shows nothing, and the game would run unseen for ever.
bool FailForWantOfADisplay() {
  const char *named = NamedDrivers();
  InitFailure() = named ? std::string("no display could be opened through "
                                      "SDL_VIDEODRIVER=") +
                              named + ": " + SDL_GetError()
                        : NoDisplayReason();
  return false;
}

// Tests and benches ask for a driver that shows nothing by name. SDL tries
// only the drivers named, however it matches their names, so a driver it
// started then was asked for.
bool StartVideo(Session &session) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
    return FailForWantOfADisplay();
  const char *driver = SDL_GetCurrentVideoDriver();
  if (std::strcmp(driver, "x11") == 0)
    EndAtOnceWhenTheDisplayGoes();
  session.headless = IsHeadlessDriver(driver);
  return !session.headless || NamedDrivers() != nullptr ||
         FailForWantOfADisplay();
}

// Headless, Mesa rasterises on the calling thread: a process forked while
// the kit runs (as death tests are) can then still draw, instead of waiting
// for rasteriser threads the fork left behind. Mesa reads this when the
// window's GL starts, after the video driver is known.
void PrepareHeadlessRendering() {
  setenv("LP_NUM_THREADS", "0", 0);
}

// A picture passes through buffers of megabytes on its way to a texture.
// Given back to the system when freed, every picture would fault fresh
// pages in for each of them; kept in the heap, the next picture reuses
// pages already in memory.
void KeepLargeBuffersInHeap() {
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, kHeapTopKept);
}

int RenderDriverIndex(const char *name) {
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) == 0 &&
        std::strcmp(info.name, name) == 0)
      return index;
  }
  return -1;
}

// Frames are drawn in painter's order and never test depth. Without a depth
// buffer, Mesa's software rasteriser also skips whatever a later opaque
// draw covers whole, tile by tile.
void AskForColourOnly() {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

bool IsGl(const char *driver) {
  return std::strcmp(driver, "opengl") == 0;
}

Uint32 WindowFlags(const char *driver) {
  Uint32 flags = 0;
  if (IsGl(driver))
    flags |= SDL_WINDOW_OPENGL;
  if (CurrentSettings().resizable)
    flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

// Headless nobody watches, so presents need not wait for a display.
Uint32 RendererFlags(const Session &session) {
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
  if (!session.headless)
    flags |= SDL_RENDERER_PRESENTVSYNC;
  return flags;
}

bool OpenWindowWith(const char *driver, Session &session) {
  int index = RenderDriverIndex(driver);
  if (index < 0)
    return false;
  // A frame is hundreds of small blits; SDL batches them only when asked
  // for a renderer by index.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (IsGl(driver))
    AskForColourOnly();
  const Settings &settings = CurrentSettings();
  session.window = SDL_CreateWindow(
      settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      settings.width, settings.height, WindowFlags(driver));
  if (!session.window)
    return false;
  session.renderer =
      SDL_CreateRenderer(session.window, index, RendererFlags(session));
  if (session.renderer)
    return true;
  SDL_DestroyWindow(session.window);
  session.window = nullptr;
  return false;
}

bool OpenWindow(Session &session) {
  for (const char *driver : kRenderDrivers)
    if (OpenWindowWith(driver, session))
      return true;
  return false;
}

bool HasInputFocus(SDL_Window *window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool StartSession(Session &session) {
  KeepLargeBuffersInHeap();
  if (!StartVideo(session))
    return false;
  // A window nobody sees never gets focus; it counts as active, so pads
  // must not be ignored as they are behind other windows.
  if (session.headless) {
    PrepareHeadlessRendering();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  if (!OpenWindow(session) || TTF_Init() != 0 ||
      !session.font.Open(session.renderer, kFontPath, kFontAdvance,
                         kFontLineHeight))
    return false;
  session.target = KIT_BACK_BUFFER;
  session.sampling = kNearestSampling;
  session.blendMode = 0;
  session.blendParameter = 0;
  session.brightness = {255, 255, 255, 255};
  session.nextFrameDue = 0;
  session.surfaceWidth = CurrentSettings().width;
  session.surfaceHeight = CurrentSettings().height;
  if (!SelectTarget(KIT_BACK_BUFFER) || !ClearSelected(false))
    return false;
  ApplyCursor();
  OpenAllPads();
  StartEvents(HasInputFocus(session.window));
  return StartAudio(session.audio);
}

template <typename T> void Destroy(T *&object, void (*destroy)(T *)) {
  if (object)
    destroy(object);
  object = nullptr;
}

// Also tidies up after a start that failed half way.
void EndSession(Session &session) {
  CloseAllPads();
  ForgetOwedColours();
  // Sounds go before the mixer that plays them.
  session.handles.Clear();
  StopAudio(session.audio);
  session.font.Close();
  Destroy(session.lastFrame, SDL_FreeSurface);
  Destroy(session.standInFrame, SDL_DestroyTexture);
  Destroy(session.blurCopy, SDL_DestroyTexture);
  Destroy(session.renderer, SDL_DestroyRenderer);
  Destroy(session.window, SDL_DestroyWindow);
  if (TTF_WasInit())
    TTF_Quit();
  SDL_Quit();
  session.running = false;
}

void EndRunningSession() {
  Session &session = CurrentSession();
  if (session.running)
    EndSession(session);
}

// However the process ends while the kit runs, std::exit included, the
// session ends in the one order of EndSession.
void EndSessionAtExit() {
  static const bool registered = std::atexit(EndRunningSession) == 0;
  (void)registered;
}

} // namespace
} // namespace kit

using namespace kit;

int KitInit() {
  seam::Trace("KitInit", {});
  Session &session = CurrentSession();
  if (session.running)
    return 0;
  InitFailure().clear();
  EndSessionAtExit();
  if (!StartSession(session)) {
    EndSession(session);
    return -1;
  }
  session.running = true;
  return 0;
}

int KitShutdown() {
  seam::Trace("KitShutdown", {});
  EndRunningSession();
  CurrentSettings() = Settings();
  CurrentScreenLog().Clear();
  return 0;
}

const char *KitGetInitFailure() {
  return InitFailure().c_str();
}
