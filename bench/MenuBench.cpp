// Frame times of the menus, headless unless SDL_VIDEODRIVER says otherwise:
//   build/.../bench/menu_bench [resource folder]
// The real game starts from its own entry in a fresh folder holding the
// resource files and watches the opening. The main menu then runs from its
// first frame, goes into the settings, unlocks the edit mode there, fades
// into the replay list, and opens the floor select and the edit mode menu;
// every screen is timed frame by frame against the reference frame drawn
// as the opening ends and again at the end, and the game ends with Escape.
// With TOLVO_CAPTURES set to a folder, fixed frames of the main menu, the
// settings, the floor select and the edit mode menu are written there;
// with TOLVO_FRAME_TIMES naming a file, every menu frame's milliseconds
// are written there, one a line, counted from the main menu's first.
// A game that ends before the script (SIGTERM and SIGINT end it too) fails
// the run, named on standard error.
#include "FrameTimes.h"
#include "GameFolder.h"
#include "KitScript.h"
#include "ReferenceFrame.h"
#include "ScriptEnd.h"
#include "ScriptedKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int OpeningFrames = 200;

// Frames counted from the main menu's first, 1.
struct Screen {
  const char *name;
  int first;
  int last;
};

// The main menu's cursor starts on GAME START. SETTING is three steps down;
// its UNLOCK EDIT MODE six, with YES one step up in the question; REPLAY is
// one step up from SETTING, FLOOR SELECT one more, and EDIT MODE three down
// from there.
const Screen Screens[] = {
    {"MAIN MENU", 1, 600},          {"SETTING", 613, 1212},
    {"FADE TO REPLAY", 1265, 1305}, {"REPLAY LIST", 1306, 1905},
    {"FLOOR SELECT", 1961, 2560},   {"EDIT MODE MENU", 2583, 3182},
};
constexpr int EndFrame = 3200;

struct Step {
  int frame;
  int key;
};

// Keys pressed after a frame act in the next one; four frames apart, each
// press is a push of its own.
const Step Steps[] = {
    // Into the settings.
    {600, KIT_KEY_DOWN},
    {604, KIT_KEY_DOWN},
    {608, KIT_KEY_DOWN},
    {612, KIT_KEY_Z},
    // UNLOCK EDIT MODE, YES, then out.
    {1212, KIT_KEY_DOWN},
    {1216, KIT_KEY_DOWN},
    {1220, KIT_KEY_DOWN},
    {1224, KIT_KEY_DOWN},
    {1228, KIT_KEY_DOWN},
    {1232, KIT_KEY_DOWN},
    {1236, KIT_KEY_Z},
    {1240, KIT_KEY_UP},
    {1244, KIT_KEY_Z},
    {1250, KIT_KEY_X},
    {1254, KIT_KEY_X},
    // Into the replay list and out.
    {1260, KIT_KEY_UP},
    {1264, KIT_KEY_Z},
    {1905, KIT_KEY_X},
    {1909, KIT_KEY_X},
    // Into the floor select and out.
    {1956, KIT_KEY_UP},
    {1960, KIT_KEY_Z},
    {2560, KIT_KEY_X},
    {2564, KIT_KEY_X},
    // Into the edit mode menu and out.
    {2570, KIT_KEY_DOWN},
    {2574, KIT_KEY_DOWN},
    {2578, KIT_KEY_DOWN},
    {2582, KIT_KEY_Z},
    {3182, KIT_KEY_X},
    {3186, KIT_KEY_X},
};

struct Capture {
  int frame;
  const char *name;
};

const Capture Captures[] = {
    {2, "main-menu-0002"},       {30, "main-menu-0030"},
    {300, "main-menu-0300"},     {733, "setting-0120"},
    {2081, "floor-select-0120"}, {2703, "edit-mode-menu-0120"},
};

struct Run {
  std::unique_ptr<Reference> reference;
  double referenceBefore = 0;
  // The main menu's frame r was presented at frame base + r.
  int base = 0;
  // Index 0: as the main menu starts; then each frame's present.
  std::vector<Clock::time_point> presented;
};

Run TheRun;

double frameMs(int frame) {
  return std::chrono::duration<double, std::milli>(TheRun.presented[frame] -
                                                   TheRun.presented[frame - 1])
      .count();
}

void report(const Screen &screen, double referenceMs) {
  int longestFrame = screen.first;
  for (int frame = screen.first; frame <= screen.last; ++frame)
    if (frameMs(frame) > frameMs(longestFrame))
      longestFrame = frame;
  const double mean =
      std::chrono::duration<double, std::milli>(
          TheRun.presented[screen.last] - TheRun.presented[screen.first - 1])
          .count() /
      (screen.last - screen.first + 1);
  const double longest = frameMs(longestFrame);
  std::printf("%-20s %7.1f fps %6.2f ms/frame %5.2fx reference   longest "
              "%7.2f ms %6.2fx (frame %d)\n",
              screen.name, 1000 / mean, mean, mean / referenceMs, longest,
              longest / referenceMs, longestFrame - screen.first + 1);
}

void reportAll() {
  const double referenceAfter = TheRun.reference->FrameMs();
  // Its textures go while the renderer lives.
  TheRun.reference.reset();
  const double referenceMs = (TheRun.referenceBefore + referenceAfter) / 2;
  for (const Screen &screen : Screens)
    report(screen, referenceMs);
  std::printf("reference %.2f ms (%.2f before, %.2f after)\n", referenceMs,
              TheRun.referenceBefore, referenceAfter);
  WriteFrameTimes(EndFrame, frameMs);
  std::fflush(stdout);
}

void scheduleCaptures() {
  const char *folder = std::getenv("TOLVO_CAPTURES");
  if (folder == nullptr)
    return;
  for (const Capture &capture : Captures) {
    std::string path = std::string(folder) + "/" + capture.name + ".png";
    KitScript::AtFrame(TheRun.base + capture.frame,
                       [path] { KitScript::CapturePng(path.c_str()); });
  }
}

// Runs after every presented frame of the menus and schedules itself for
// the next.
void stampFrame(int frame) {
  TheRun.presented.push_back(Clock::now());
  if (frame == EndFrame) {
    reportAll();
    KitScript::SetKey(KIT_KEY_ESCAPE, true);
    return;
  }
  KitScript::AtFrame(TheRun.base + frame + 1,
                     [frame] { stampFrame(frame + 1); });
}

// As the opening's last frame is presented: the reference, then the menus'
// script from the frame after.
void startMenus() {
  TheRun.reference = std::make_unique<Reference>();
  TheRun.referenceBefore = TheRun.reference->FrameMs();
  const int base = TheRun.base = KitScript::PresentedFrames();
  for (const Step &step : Steps)
    press(step.key, base + step.frame);
  scheduleCaptures();
  TheRun.presented.reserve(EndFrame + 1);
  TheRun.presented.push_back(Clock::now());
  KitScript::AtFrame(base + 1, [] { stampFrame(1); });
}

} // namespace

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  RasteriseOnEveryCore();
  EnterGameFolder(argc > 1 ? argv[1] : TOLVO_RESOURCES);
  KitScript::Reset();
  KitScript::KeepCalls(false);
  KitScript::KeepFrames(std::getenv("TOLVO_CAPTURES") != nullptr);
  KitScript::AtFrame(OpeningFrames, startMenus);
  return RunScriptedGame();
}
