// Frames per second of built-in floor 1 played for a scripted minute in
// each graphic mode, headless unless SDL_VIDEODRIVER says otherwise:
//   build/.../bench/floor_bench [resource folder [graphic mode]]
// Each mode is timed against a plain SDL frame drawn just before it (an
// 800 x 600 back buffer: a stretched 1000 x 800 backdrop, 500 alpha-blended
// 32 x 32 cells, presented) and again just after, so the ratio to their
// mean holds on a busy machine.
// With TOLVO_CAPTURES set to a folder, a frame of each mode is written
// there as floor1-mode-NN.png.
// A mode whose game ends before its minute (SIGTERM and SIGINT end it too)
// fails the run, named on standard error.
#include "Engine.h"
#include "Ground.h"
#include "Kit.h"
#include "KitScript.h"
#include "KitState.h"
#include "MemAlloc.h"
#include "ReferenceFrame.h"
#include "Resource.h"
#include "ScriptEnd.h"
#include "ScriptedKeys.h"
#include "SubScreen.h"
#include "System.h"
#include "_GameMain.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PlayedFrames = 3600;
constexpr int CaptureFrame = 600;
const char *const ModeNames[GraphicModeCount] = {
    "STANDARD",           "LEGACY",         "MAP-CHIP STONE",
    "MAP-CHIP WOOD",      "MAP-CHIP WATER", "MAP-CHIP FOREST",
    "MAP-CHIP FOREST EX", "METEOR SHOWER",  "METEOR SHOWER EX",
    "EARTHQUAKER",        "GHOST"};

// Runs and jumps, then leaves through the pause menu: BACK TO TITLE is two
// steps down.
void scriptMinute(int base) {
  runRightAndJump(base, PlayedFrames);
  press(KIT_KEY_SPACE, base + PlayedFrames);
  press(KIT_KEY_DOWN, base + PlayedFrames + 5);
  press(KIT_KEY_DOWN, base + PlayedFrames + 9);
  press(KIT_KEY_Z, base + PlayedFrames + 13);
}

void scheduleCapture(int frame, int mode) {
  const char *folder = std::getenv("TOLVO_CAPTURES");
  if (folder == nullptr)
    return;
  std::string path = std::string(folder) + "/floor1-mode-" +
                     (mode < 10 ? "0" : "") + std::to_string(mode) + ".png";
  KitScript::AtFrame(frame, [path] { KitScript::CapturePng(path.c_str()); });
}

void playFloor() {
  InitGame();
  Game.Floor = 0;
  Game.MapData = GetEtceteraCluster()->GetHandle(FirstFloorEntry);
  Game.MapDataShared = 1;
  GameMain();
  ReleaseGame();
}

// False when the mode's game ended before its scripted minute.
bool playMode(int mode, const Reference &reference) {
  double referenceBefore = reference.FrameMs();
  GraphicMode = mode;
  int base = KitScript::PresentedFrames();
  CurrentScriptedGame() = {std::string("floor 1 in ") + ModeNames[mode], base};
  scriptMinute(base);
  scheduleCapture(base + CaptureFrame, mode);
  Clock::time_point loadStart = Clock::now(), playStart, playEnd;
  // Dropped with the rest of the script should the game end first.
  KitScript::AtFrame(base + 1, [&] { playStart = Clock::now(); });
  KitScript::AtFrame(base + PlayedFrames, [&] { playEnd = Clock::now(); });
  playFloor();
  if (!ScriptRanToItsEnd())
    return false;

  double referenceMs = (referenceBefore + reference.FrameMs()) / 2;
  double loading =
      std::chrono::duration<double, std::milli>(playStart - loadStart).count();
  double perFrame =
      std::chrono::duration<double, std::milli>(playEnd - playStart).count() /
      (PlayedFrames - 1);
  std::printf("%-20s %7.1f fps %6.2f ms/frame %5.2fx reference %.2f ms"
              "   (start %.0f ms)\n",
              ModeNames[mode], 1000 / perFrame, perFrame,
              perFrame / referenceMs, referenceMs, loading);
  return true;
}

void startKit() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  RasteriseOnEveryCore();
  InitMemAlloc();
  KitScript::Reset();
  KitScript::KeepCalls(false);
  KitScript::KeepFrames(std::getenv("TOLVO_CAPTURES") != nullptr);
  if (KitInit() != 0) {
    std::fprintf(stderr, "the kit did not start\n");
    std::exit(1);
  }
  KitStarted = 1;
  KitSetRenderTarget(KIT_BACK_BUFFER);
  InitGround();
  CurrDrawScreen = KIT_BACK_BUFFER;
}

} // namespace

int main(int argc, char **argv) {
  const char *resources = argc > 1 ? argv[1] : TOLVO_RESOURCES;
  if (chdir(resources) != 0) {
    std::fprintf(stderr, "no resource folder %s\n", resources);
    return 1;
  }
  startKit();
  FailOnAnEarlyEnd();
  Reference reference;
  if (argc > 2)
    return playMode(std::atoi(argv[2]) % GraphicModeCount, reference) ? 0 : 1;
  for (int mode = 0; mode < GraphicModeCount; ++mode)
    if (!playMode(mode, reference))
      return 1;
  return 0;
}
