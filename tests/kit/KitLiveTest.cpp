// The live seam: SDL's own events and the system clocks.
#include "KeepGraphicsDriversLoaded.h"
#include "Kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <ctime>
#include <numeric>

namespace {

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

TEST_F(KitLive, AQuitEventClosesTheWindowForGood) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_EQ(KitPumpMessages(), -1);
  EXPECT_EQ(KitPumpMessages(), -1);
}

TEST_F(KitLive, TheWindowsCloseButtonClosesIt) {
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(KitPumpMessages(), -1);
}

class KitLiveSignal : public KitLive,
                      public ::testing::WithParamInterface<int> {};

TEST_P(KitLiveSignal, ClosesTheWindow) {
  ASSERT_EQ(std::raise(GetParam()), 0);
  EXPECT_EQ(KitPumpMessages(), -1);
}

INSTANTIATE_TEST_SUITE_P(Signals, KitLiveSignal,
                         ::testing::Values(SIGTERM, SIGINT));

TEST_F(KitLive, HeadlessCountsAsActive) {
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitIsWindowActive(), 1);
}

TEST_F(KitLive, WheelNotchesCountAwayFromTheUser) {
  Push(Wheel(2, SDL_MOUSEWHEEL_NORMAL));
  Push(Wheel(-1, SDL_MOUSEWHEEL_NORMAL));
  Push(Wheel(3, SDL_MOUSEWHEEL_FLIPPED));
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetWheelDelta(0), -2);
  EXPECT_EQ(KitGetWheelDelta(1), -2);
  EXPECT_EQ(KitGetWheelDelta(0), 0);
}

TEST_F(KitLive, NothingIsHeldWithoutAUser) {
  std::array<unsigned char, 256> states;
  states.fill(1);
  ASSERT_EQ(KitGetKeyboardState(states.data()), 0);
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
  EXPECT_GE(second, first);
}

TEST_F(KitLive, CalendarSecondsAreTheSystemTime) {
  int64_t before = std::time(nullptr);
  int64_t seconds = KitGetCalendarSeconds();
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, std::time(nullptr));
}

TEST_F(KitLive, PresentingNeedsNoDisplay) {
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(KitPresentFrame(), 0);
}

} // namespace
