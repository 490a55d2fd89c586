// The live seam: SDL's own events and the system clocks.
#include "KeepGraphicsDriversLoaded.h"
#include "Kit.h"
#include "KitSignal.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <numeric>
#include <ostream>
#include <string>

namespace {

// Runs the kit on SDL's real event queue and the system clocks. SetUp starts the kit and pumps
// once; cases then push made-up SDL events with Push, pump again, and read keys, mouse buttons,
// the wheel, window state, time and display size through the kit. A press and release pushed
// before one pump read as held for exactly that frame and are cleared by the next pump. A quit
// event or the close button makes every pump return -1, and focus loss leaves the headless window
// active.
class KitLive : public ::testing::Test {
protected:
  void SetUp() override {
    KeepGraphicsDriversLoaded();
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(KitPumpMessages(), 0);
  }
  void TearDown() override { KitShutdown(); }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
};

// The event starts zeroed, so every field left unset reads 0.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

SDL_Event Wheel(int y, SDL_MouseWheelDirection direction) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}

SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = code;
  return event;
}

SDL_Event MouseButton(Uint8 button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.button = button;
  return event;
}

// SDL's events of a short tap, and a read of it by the kit.
struct LiveTapCase {
  // Names the read in failure output and in the test's name.
  const char *read;
  SDL_Event (*event)(bool down);
  int (*get)();
  // What the read returns while the input is held: 1 for a key, or the button's SDL mask bit for
  // the mouse, which is 4 for the middle button.
  int held;
};

void PrintTo(const LiveTapCase &c, std::ostream *out) {
  *out << c.read;
}

const LiveTapCase kLiveTapCases[] = {
    {"KitIsKeyDown", [](bool down) { return Key(SDL_SCANCODE_T, down); },
     [] { return KitIsKeyDown(0x14); }, 1},
    {"KitGetKeyboardState",
     [](bool down) { return Key(SDL_SCANCODE_ESCAPE, down); },
     [] {
       std::array<unsigned char, 256> states{};
       KitGetKeyboardState(states.data());
       return int{states[KIT_KEY_ESCAPE]};
     },
     1},
    {"KitGetMouseButtonsLeft",
     [](bool down) { return MouseButton(SDL_BUTTON_LEFT, down); },
     [] { return KitGetMouseButtons(); }, 1},
    {"KitGetMouseButtonsMiddle",
     [](bool down) { return MouseButton(SDL_BUTTON_MIDDLE, down); },
     [] { return KitGetMouseButtons(); }, 4},
};

class KitLiveTap : public KitLive,
                   public ::testing::WithParamInterface<LiveTapCase> {};

TEST_P(KitLiveTap, BetweenTwoPumpsReadsAsHeldForOneFrame) {
  const LiveTapCase &tap = GetParam();
  Push(tap.event(true));
  Push(tap.event(false));
  // Pushed events are not seen until the kit pumps.
  EXPECT_EQ(tap.get(), 0) << "the tap waits for the pump";
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(tap.get(), tap.held);
  EXPECT_EQ(tap.get(), tap.held) << "every read of the frame";
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(tap.get(), 0);
}

// Uses each case's read name as the test name.
INSTANTIATE_TEST_SUITE_P(Reads, KitLiveTap, ::testing::ValuesIn(kLiveTapCases),
                         [](const auto &info) {
                           return std::string(info.param.read);
                         });

TEST_F(KitLive, KeysWithoutAPcScanCodeAreNotKept) {
  Push(Key(SDL_SCANCODE_F24, true));
  ASSERT_EQ(KitPumpMessages(), 0);
  std::array<unsigned char, 256> states{};
  ASSERT_EQ(KitGetKeyboardState(states.data()), 0);
  EXPECT_EQ(std::accumulate(states.begin(), states.end(), 0), 0);
}

TEST_F(KitLive, AQuitEventClosesTheWindowForGood) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_EQ(KitPumpMessages(), -1);
  // Once closed, later pumps keep returning -1.
  EXPECT_EQ(KitPumpMessages(), -1);
}

TEST_F(KitLive, TheWindowsCloseButtonClosesIt) {
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(KitPumpMessages(), -1);
}

using KitLiveSignal = KitSignal<KitLive>;

TEST_P(KitLiveSignal, ClosesTheWindowUnlessIgnoredFromTheStart) {
  EXPECT_EQ(PumpAfterTheSignal(), GetParam().pumped);
}

INSTANTIATE_TEST_SUITE_P(Signals, KitLiveSignal,
                         ::testing::ValuesIn(kSignalCases), SignalCaseName);

TEST_F(KitLive, HeadlessCountsAsActive) {
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(KitPumpMessages(), 0);
  // Losing focus does not make the headless window inactive.
  EXPECT_EQ(KitIsWindowActive(), 1);
}

TEST_F(KitLive, WheelNotchesCountAwayFromTheUser) {
  Push(Wheel(2, SDL_MOUSEWHEEL_NORMAL));
  Push(Wheel(-1, SDL_MOUSEWHEEL_NORMAL));
  Push(Wheel(3, SDL_MOUSEWHEEL_FLIPPED));
  ASSERT_EQ(KitPumpMessages(), 0);
  // The flipped event's 3 counts as -3, so 2 - 1 - 3 = -2. The read with 0 leaves the total in
  // place, and the read with 1 returns it and clears it, so the read after gives 0.
  EXPECT_EQ(KitGetWheelDelta(0), -2);
  EXPECT_EQ(KitGetWheelDelta(1), -2);
  EXPECT_EQ(KitGetWheelDelta(0), 0);
}

TEST_F(KitLive, NothingIsHeldWithoutAUser) {
  std::array<unsigned char, 256> states;
  states.fill(1);
  ASSERT_EQ(KitGetKeyboardState(states.data()), 0);
  // All 256 entries, filled with 1 beforehand, come back 0.
  EXPECT_EQ(std::accumulate(states.begin(), states.end(), 0), 0);
  EXPECT_EQ(KitIsKeyDown(KIT_KEY_SPACE), 0);
  EXPECT_EQ(KitGetMouseButtons(), 0);
  EXPECT_EQ(KitGetPadCount(), 0);
  EXPECT_EQ(KitGetPadState(1), 0);
}

TEST_F(KitLive, TheTickIsMonotonicWithinThirtyOneBits) {
  int first = KitGetMilliseconds();
  int second = KitGetMilliseconds();
  EXPECT_GE(first, 0);
  // The tick is a non-negative int and does not go backwards between two reads.
  EXPECT_GE(second, first);
}

TEST_F(KitLive, CalendarSecondsAreTheSystemTime) {
  int64_t before = std::time(nullptr);
  int64_t seconds = KitGetCalendarSeconds();
  EXPECT_GE(seconds, before);
  // The kit's value lies between two reads of the system clock.
  EXPECT_LE(seconds, std::time(nullptr));
}

// The offscreen driver has one display.
TEST_F(KitLive, TheDisplaySizeIsThatOfTheWindowsDisplay) {
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  ASSERT_GT(bounds.w, 0);
  int width = 0, height = 0;
  EXPECT_EQ(KitGetDisplaySize(&width, &height), 0);
  EXPECT_EQ(width, bounds.w);
  EXPECT_EQ(height, bounds.h);
}

TEST_F(KitLive, PresentingNeedsNoDisplay) {
  // Presenting succeeds on each of three frames in a row.
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(KitPresentFrame(), 0);
}

} // namespace
