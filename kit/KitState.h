// What the kit remembers: the settings the program chose (kept from before
// KitInit) and the session that lives from KitInit to KitShutdown.
#pragma once

#include "Kit.h"
#include "KitAudio.h"
#include "KitFont.h"
#include "KitHandles.h"
#include "KitOwedColours.h"
#include "KitScreenLog.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace kit {

struct Settings {
  int width = 800;
  int height = 600;
  std::string title = "tolvo";
  bool cursorShown = true;
  bool resizable = false;
  bool logFile = false;
  bool runInBackground = false;
};

struct Session {
  bool running = false;
  // No display anybody looks at: the offscreen or dummy video driver.
  bool headless = false;
  SDL_Window *window = nullptr;
  SDL_Renderer *renderer = nullptr;
  // The back buffer is the window itself, whose pixels a present leaves
  // undefined. Headless, the offscreen driver's surface keeps the size the
  // window was made with, so a window of another size is drawn on a
  // stand-in texture of its size.
  SDL_Texture *standInFrame = nullptr;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  // The blur's quarter-size copy, kept for the next frame's blur.
  SDL_Texture *blurCopy = nullptr;
  // The last presented frame, kept only when somebody asks for it.
  SDL_Surface *lastFrame = nullptr;
  int target = KIT_BACK_BUFFER;
  int sampling = 0;
  // What every picture draw applies: the blend (KitSetBlend) and the
  // brightness (KitSetBrightness) as a vertex colour.
  int blendMode = 0;
  int blendParameter = 0;
  SDL_Color brightness{255, 255, 255, 255};
  uint64_t nextFrameDue = 0;
  HandleTable handles;
  OwedColours owed;
  Font font;
  Audio audio;
};

Settings &CurrentSettings();
Session &CurrentSession();
ScreenLog &CurrentScreenLog();

} // namespace kit
