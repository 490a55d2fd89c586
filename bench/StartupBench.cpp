// How long the real game takes to show its first frame and to start built-in
// floor 1, and how much memory it holds while the floor is played; headless
// unless SDL_VIDEODRIVER says otherwise:
//   build/.../bench/startup_bench [resource folder]
// The game starts from its own entry in a fresh folder holding the resource
// files. It watches the opening, decides GAME START in the main menu, and
// plays the floor for a minute, running and jumping, then ends with Escape.
// The scripted kit loads the GL driver before main, where the game loads it
// in KitInit: the time since the process started holds it, the time since
// main does not.
// Every presented frame is timed by the wall clock; with TOLVO_FRAME_TIMES
// naming a file, every frame's milliseconds are written there, one a line.
// A game that ends before the script (SIGTERM and SIGINT end it too) fails
// the run, named on standard error.
#include "FrameTimes.h"
#include "GameFolder.h"
#include "Ground.h"
#include "KitScript.h"
#include "ScriptEnd.h"
#include "ScriptedKeys.h"
#include "_GameMain.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int OpeningFrames = 200;
// The main menu takes keys from its second frame on.
constexpr int DecideFrame = OpeningFrames + 10;
constexpr int FloorStartFrames = 60;
constexpr int PlayedFrames = 3600;
constexpr int RssSampleFrames = 60;

struct Run {
  Clock::time_point mainStart;
  double msBeforeMain = 0;
  // The time each frame was presented, frame 1 first.
  std::vector<Clock::time_point> presented;
  int firstPlayFrame = 0;
  long largestRssKb = 0;
};

Run TheRun;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// To the kernel's clock tick: it counts the start in ticks since boot.
double msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // Field 22, the start time; the 20 fields after the command's ')'.
  std::size_t at = text.rfind(')') + 2;
  for (int field = 3; field < 22; ++field)
    at = text.find(' ', at) + 1;
  const double startSeconds =
      std::stod(text.substr(at)) / double(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (double(now.tv_sec) + now.tv_nsec / 1e9 - startSeconds) * 1000;
}

// A line of /proc/self/status such as VmRSS, in kilobytes.
long statusKb(const std::string &name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stol(line.substr(name.size() + 1));
  return 0;
}

// Frame 1 counts from the start of main.
double frameMs(int frame) {
  const auto &presented = TheRun.presented;
  const Clock::time_point before =
      frame == 1 ? TheRun.mainStart : presented[frame - 2];
  return msBetween(before, presented[frame - 1]);
}

struct Longest {
  int frame = 0;
  double ms = 0;
};

Longest longestFrame(int first, int last) {
  Longest longest;
  for (int frame = first; frame <= last; ++frame)
    if (frameMs(frame) > longest.ms)
      longest = {frame, frameMs(frame)};
  return longest;
}

void reportStart() {
  const double firstFrame = frameMs(1);
  std::printf("first frame            %8.1f ms after main, %.0f ms after the "
              "process started\n",
              firstFrame, TheRun.msBeforeMain + firstFrame);
  const Longest opening = longestFrame(2, OpeningFrames);
  std::printf("longest opening frame  %8.1f ms (frame %d of %d)\n", opening.ms,
              opening.frame, OpeningFrames);
}

void reportFloorStart() {
  const int first = TheRun.firstPlayFrame;
  std::printf(
      "first play frame       %8.1f ms after GAME START, %.1f ms "
      "after the frame before\n",
      msBetween(TheRun.presented[DecideFrame - 1], TheRun.presented[first - 1]),
      frameMs(first));
  const Longest start = longestFrame(DecideFrame + 1, first - 1);
  std::printf("longest frame before   %8.1f ms (frame %d of %d between GAME "
              "START and play)\n",
              start.ms, start.frame - DecideFrame, first - 1 - DecideFrame);
  const Longest play = longestFrame(first, first + FloorStartFrames - 1);
  std::printf("longest of first %d   %8.1f ms (play frame %d)\n",
              FloorStartFrames, play.ms, play.frame - first + 1);
}

void reportMemory() {
  std::printf("RSS after a minute     %8.1f MB (largest seen in play %.1f MB, "
              "peak of the run %.1f MB)\n",
              statusKb("VmRSS") / 1024.0, TheRun.largestRssKb / 1024.0,
              statusKb("VmHWM") / 1024.0);
}

void watchPlay(int frame) {
  if (TheRun.firstPlayFrame == 0 && Game.FloorTable != nullptr) {
    TheRun.firstPlayFrame = frame;
    runRightAndJump(frame, PlayedFrames);
  }
  if (TheRun.firstPlayFrame != 0 &&
      (frame - TheRun.firstPlayFrame) % RssSampleFrames == 0)
    TheRun.largestRssKb = std::max(TheRun.largestRssKb, statusKb("VmRSS"));
}

// Runs after every presented frame and schedules itself for the next.
void stampFrame(int frame) {
  TheRun.presented.push_back(Clock::now());
  watchPlay(frame);
  if (TheRun.firstPlayFrame != 0 &&
      frame == TheRun.firstPlayFrame + PlayedFrames) {
    reportStart();
    reportFloorStart();
    reportMemory();
    WriteFrameTimes(frame, frameMs);
    KitScript::SetKey(KIT_KEY_ESCAPE, true);
    return;
  }
  KitScript::AtFrame(frame + 1, [frame] { stampFrame(frame + 1); });
}

} // namespace

int main(int argc, char **argv) {
  TheRun.mainStart = Clock::now();
  TheRun.msBeforeMain = msSinceProcessStart();
  TheRun.presented.reserve(OpeningFrames + PlayedFrames + 1000);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EnterGameFolder(argc > 1 ? argv[1] : TOLVO_RESOURCES);
  KitScript::Reset();
  KitScript::KeepCalls(false);
  KitScript::KeepFrames(false);
  KitScript::AtFrame(1, [] { stampFrame(1); });
  press(KIT_KEY_Z, DecideFrame);
  return RunScriptedGame();
}
