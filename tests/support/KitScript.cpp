/*
 * Implements the kit's seam on one process-wide Script record. The KitScript setters write its
 * fields, the kit::seam queries read them, and Trace logs each kit call and gathers
 * KitScreenPrintf text. FramePresented drives time: each present counts one frame, advances the
 * tick by the step, runs the actions due on that frame number, and may then end the error
 * routine's wait.
 */
#include "KitScript.h"

#include "KeepGraphicsDriversLoaded.h"
#include "Kit.h"
#include "KitCapture.h"
#include "KitEvents.h"
#include "KitSeam.h"

#include <array>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

namespace {

constexpr uint32_t kDefaultTickStep = 16;
// How the framework's error routine begins its message.
constexpr std::string_view kErrorMessage = "Sorry! An error has occurred @ ";

// Before any test starts SDL; every test that scripts the kit has this.
[[maybe_unused]] const bool kDriversKept = (KeepGraphicsDriversLoaded(), true);

struct Script {
  // Indexed by scan code 0 to 255.
  std::array<bool, 256> keys{};
  int padCount = 0;
  // Keyed by pad number from 1; a pad with no entry reads as mask 0.
  std::map<int, int> padMasks;
  int mouseButtons = 0;
  int mouseX = 0;
  int mouseY = 0;
  int wheelNotches = 0;
  bool active = true;
  bool closed = false;
  int displayWidth = 1920;
  int displayHeight = 1080;
  uint32_t tick = 0;
  uint32_t tickStep = kDefaultTickStep;
  int64_t calendarSeconds = 0;
  // Keyed by the 1-based number of presented frames. Actions with equal keys keep their insertion
  // order, and that order is the order in which they run.
  std::multimap<int, std::function<void()>> schedule;
  int presentedFrames = 0;
  bool keepCalls = true;
  bool keepFrames = true;
  std::vector<std::string> calls;
  std::string screenLog;
  // Kept in step with keys, padMasks and mouseButtons by the setters below.
  kit::Presses presses;
  bool endErrorWait = true;
};

Script &TheScript() {
  // A function-local static is built on first use, so it does not depend on the order of static
  // initialisation.
  static Script script;
  return script;
}

bool IsScanCode(int scanCode) {
  return scanCode >= 0 && scanCode < 256;
}

// Reals as the shortest text that reads back as the same float.
std::string DescribeReal(double real) {
  char text[32];
  // For example, the float 0.1f, passed as a double, prints as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", real);
  return text;
}

std::string Describe(const KitTraceArg &arg) {
  if (arg.isText)
    return "\"" + std::string(arg.text) + "\"";
  return arg.isReal ? DescribeReal(arg.real) : std::to_string(arg.number);
}

std::string Describe(const char *call,
                     std::initializer_list<KitTraceArg> args) {
  // Arguments are joined by bare commas, so a call to KitSetScreenMode with 800, 600, 32 and 60
  // logs as "KitSetScreenMode(800,600,32,60)".
  std::string line = std::string(call) + "(";
  const char *separator = "";
  for (const KitTraceArg &arg : args) {
    line += separator + Describe(arg);
    separator = ",";
  }
  return line + ")";
}

// Taken out of the schedule first: an action may schedule or reset.
void RunActionsFor(int frame) {
  auto &schedule = TheScript().schedule;
  std::vector<std::function<void()>> due;
  auto [first, last] = schedule.equal_range(frame);
  for (auto it = first; it != last; ++it)
    due.push_back(std::move(it->second));
  // An action that schedules for this same frame number stays in the schedule, because the list
  // being run was taken out first. Since the frame count only rises, that action waits until a
  // Reset makes the number come round again.
  schedule.erase(first, last);
  for (auto &action : due)
    action();
}

// The error routine shows its message until Escape is down or the window
// closes; unless the frame's actions ended that wait, the message goes to
// standard error and Escape goes down, so that a failing case ends at once.
void EndErrorWait(Script &script) {
  // The function does nothing when the wait is turned off, Escape is already down, the window is
  // closed, or no error message has been logged yet. Once it sets Escape, later frames return here
  // early, so the log is written only once.
  if (!script.endErrorWait || script.keys[KIT_KEY_ESCAPE] || script.closed ||
      script.screenLog.find(kErrorMessage) == std::string::npos)
    return;
  std::fputs(script.screenLog.c_str(), stderr);
  script.keys[KIT_KEY_ESCAPE] = true;
}

} // namespace

namespace KitScript {

void Reset() {
  // Assigning a fresh Script restores every member initializer's default, including the empty
  // schedule and press history.
  TheScript() = Script();
}

void SetKey(int scanCode, bool down) {
  // Scan codes outside 0 to 255 leave keys untouched but are still passed on to presses.
  if (IsScanCode(scanCode))
    TheScript().keys[scanCode] = down;
  TheScript().presses.SetKey(scanCode, down);
}

void SetPadCount(int count) {
  TheScript().padCount = count;
}

void SetPadMask(int pad, int mask) {
  TheScript().padMasks[pad] = mask;
  TheScript().presses.SetPad(pad, ~0u, static_cast<unsigned>(mask));
}

void SetMouse(int buttons, int x, int y) {
  Script &script = TheScript();
  script.mouseButtons = buttons;
  script.presses.SetMouse(~0u, static_cast<unsigned>(buttons));
  script.mouseX = x;
  script.mouseY = y;
}

void AddWheel(int notches) {
  // Notches add up until WheelDelta reads them.
  TheScript().wheelNotches += notches;
}

void SetWindowActive(bool active) {
  TheScript().active = active;
}

void SetDisplaySize(int width, int height) {
  TheScript().displayWidth = width;
  TheScript().displayHeight = height;
}

void CloseWindow() {
  TheScript().closed = true;
}

void SetTick(uint32_t ms) {
  TheScript().tick = ms;
}

void SetTickStep(uint32_t msPerFrame) {
  TheScript().tickStep = msPerFrame;
}

void SetCalendarSeconds(int64_t seconds) {
  TheScript().calendarSeconds = seconds;
}

void AtFrame(int frame, std::function<void()> action) {
  TheScript().schedule.emplace(frame, std::move(action));
}

int DropSchedule() {
  auto &schedule = TheScript().schedule;
  // The count is taken before the clear, so it reports the actions that were dropped.
  const int left = int(schedule.size());
  schedule.clear();
  return left;
}

int PresentedFrames() {
  return TheScript().presentedFrames;
}

const std::vector<std::string> &Calls() {
  return TheScript().calls;
}

void ClearCalls() {
  TheScript().calls.clear();
}

void KeepCalls(bool keep) {
  TheScript().keepCalls = keep;
}

void KeepFrames(bool keep) {
  TheScript().keepFrames = keep;
}

void EndErrorWaitAtOnce(bool end) {
  TheScript().endErrorWait = end;
}

std::string ScreenLog() {
  return TheScript().screenLog;
}

bool CapturePng(const char *path) {
  // A null path is refused before anything is written.
  return path && kit::WritePresentedFramePng(path);
}

} // namespace KitScript

namespace kit::seam {

void Trace(const char *call, std::initializer_list<KitTraceArg> args) {
  Script &script = TheScript();
  if (script.keepCalls)
    script.calls.push_back(Describe(call, args));
  if (std::string_view(call) == "KitScreenPrintf")
    script.screenLog += args.begin()->text;
}

// The window's own close, SIGTERM and SIGINT included, is heard as on the
// live seam, so that a benchmark on the scripted kit ends on them.
bool WindowClosed() {
  return TheScript().closed || CurrentEvents().closed;
}

bool WindowActive() {
  return TheScript().active;
}

void KeyboardState(unsigned char states[256]) {
  for (int code = 0; code < 256; ++code)
    states[code] = TheScript().keys[code] ? 1 : 0;
}

bool KeyDown(int scanCode) {
  return IsScanCode(scanCode) && TheScript().keys[scanCode];
}

bool DisplaySize(int *width, int *height) {
  const Script &script = TheScript();
  *width = script.displayWidth;
  *height = script.displayHeight;
  return script.displayWidth > 0 && script.displayHeight > 0;
}

int PadCount() {
  return TheScript().padCount;
}

int PadMask(int pad) {
  const Script &script = TheScript();
  auto found = script.padMasks.find(pad);
  // A mask set for pad 3 reads as 0 while padCount is 2, and it reads again once padCount is
  // raised to 3.
  bool known =
      pad >= 1 && pad <= script.padCount && found != script.padMasks.end();
  return known ? found->second : 0;
}

int MouseButtons() {
  return TheScript().mouseButtons;
}

Presses &PressesSeen() {
  return TheScript().presses;
}

int WheelDelta(bool resetAfterReading) {
  return ReadWheel(TheScript().wheelNotches, resetAfterReading);
}

void MousePosition(int *x, int *y) {
  *x = TheScript().mouseX;
  *y = TheScript().mouseY;
}

uint32_t Tick() {
  return TheScript().tick;
}

int64_t CalendarSeconds() {
  return TheScript().calendarSeconds;
}

bool KeepsFrames() {
  return TheScript().keepFrames;
}

bool SpoilsPresentedFrames() {
  // The scripted seam always spoils presented frames; FramePixels::SpoiledPixels counts the
  // result.
  return true;
}

void FramePresented() {
  Script &script = TheScript();
  ++script.presentedFrames;
  // For example, with the default step of 16 and tick 0, the tick reads 48 after three presents.
  script.tick += script.tickStep;
  // Actions run after the frame is counted, so AtFrame(1, ...) runs inside the first present.
  // EndErrorWait then sees whatever state those actions left.
  RunActionsFor(script.presentedFrames);
  EndErrorWait(script);
}

} // namespace kit::seam
