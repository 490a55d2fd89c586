// The window's settings: recorded before KitInit, applied at once after.
#include "KitWindow.h"
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <algorithm>

namespace kit {

// This reads the recorded setting, so a caller stores cursorShown first and then calls it, as
// KitShowCursor does.
void ApplyCursor() {
  SDL_ShowCursor(CurrentSettings().cursorShown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace kit

using namespace kit;

namespace {

// Before KitInit or after shutdown this gives nullptr, and the setters below then only record
// their values.
SDL_Window *RunningWindow() {
  const Session &session = CurrentSession();
  return session.running ? session.window : nullptr;
}

// The old picture is dropped: the program redraws after a mode change.
bool ResizeScreen(SDL_Window *window, int width, int height) {
  SDL_SetWindowSize(window, width, height);
  // Grown from its old top-left corner it could run off its display.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  // The result comes from FitBackBuffer alone: the SDL window calls above report nothing.
  ApplyCursor();
  return FitBackBuffer(width, height);
}

} // namespace

int KitEnableLogFile(int enable) {
  seam::Trace("KitEnableLogFile", {enable});
  // Any nonzero value enables it; the setting is only recorded here.
  CurrentSettings().logFile = enable != 0;
  return 0;
}

int KitSetRunInBackground(int enable) {
  seam::Trace("KitSetRunInBackground", {enable});
  CurrentSettings().runInBackground = enable != 0;
  return 0;
}

int KitSetWindowTitle(const char *title) {
  seam::Trace("KitSetWindowTitle", {title});
  if (!title)
    return -1;
  // The title is stored even when no window is running, so a window made later can take it from
  // the settings.
  CurrentSettings().title = title;
  if (SDL_Window *window = RunningWindow())
    SDL_SetWindowTitle(window, title);
  return 0;
}

int KitSetScreenMode(int width, int height, int colourBits, int refreshRate) {
  seam::Trace("KitSetScreenMode", {width, height, colourBits, refreshRate});
  // A size below 1 is refused before anything changes.
  if (width < 1 || height < 1)
    return -1;
  SDL_Window *window = RunningWindow();
  if (window && !ResizeScreen(window, width, height))
    return -1;
  // The size is recorded only after a running window has been resized successfully, so a failed
  // resize leaves the old size in the settings.
  CurrentSettings().width = width;
  CurrentSettings().height = height;
  return 0;
}

int ChangeWindowMode(int windowed) {
  seam::Trace("ChangeWindowMode", {windowed});
  // Only a request for windowed mode succeeds; asking for anything else returns -1 and changes
  // nothing.
  return windowed ? 0 : -1;
}

int KitShowCursor(int show) {
  seam::Trace("KitShowCursor", {show});
  CurrentSettings().cursorShown = show != 0;
  if (RunningWindow())
    ApplyCursor();
  return 0;
}

int KitIsCursorShown() {
  seam::Trace("KitIsCursorShown", {});
  return CurrentSettings().cursorShown ? 1 : 0;
}

int KitSetWindowResizable(int resizable, int fitImage) {
  seam::Trace("KitSetWindowResizable", {resizable, fitImage});
  // Nonzero means resizable; the setting is applied at once only when a window is running.
  CurrentSettings().resizable = resizable != 0;
  if (SDL_Window *window = RunningWindow())
    SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
  return 0;
}

int KitGetDisplaySize(int *width, int *height) {
  seam::Trace("KitGetDisplaySize", {});
  if (!width || !height)
    return -1;
  // This succeeds only while a window runs and seam::DisplaySize answers; otherwise both outputs
  // are zeroed, and null outputs are refused untouched.
  if (RunningWindow() && seam::DisplaySize(width, height))
    return 0;
  *width = *height = 0;
  return -1;
}
