/*
 * Tests the scripted kit, where KitScript sets keys, mouse, pads, wheel, window state, display
 * size, clock and per-frame actions that the kit's own queries then report, and records each kit
 * call with its arguments. A press that is still down reads at once, but a press and release
 * between two pumps is kept as a tap. That tap reads as held only for the frame after the next
 * KitPumpMessages. KitPresentFrame counts frames and runs the actions scheduled for that frame,
 * and Reset brings everything back to its defaults.
 */
#include "KitFixture.h"
#include "KitSignal.h"

#include <array>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST_F(KitFixture, ScriptedKeysReachBothKeyboardQueries) {
  KitScript::SetKey(KIT_KEY_Z, true);
  KitScript::SetKey(KIT_KEY_UP, true);
  // A press and release with no pump in between is a pending tap, so UP still reads as up.
  KitScript::SetKey(KIT_KEY_UP, false);
  // Key 300 lies past the 256-entry state array and is ignored, which is why the states sum to the
  // single Z key.
  KitScript::SetKey(300, true);
  std::array<unsigned char, 256> states;
  ASSERT_EQ(KitGetKeyboardState(states.data()), 0);
  EXPECT_EQ(states[KIT_KEY_Z], 1);
  EXPECT_EQ(std::accumulate(states.begin(), states.end(), 0), 1);
  EXPECT_EQ(KitIsKeyDown(KIT_KEY_Z), 1);
  EXPECT_EQ(KitIsKeyDown(KIT_KEY_UP), 0);
  // Codes outside 0 to 255 read as up, and a null buffer makes the query fail.
  EXPECT_EQ(KitIsKeyDown(-1), 0);
  EXPECT_EQ(KitIsKeyDown(256), 0);
  EXPECT_NE(KitGetKeyboardState(nullptr), 0);
}

TEST_F(KitFixture, ClosingTheWindowEndsThePumpForGood) {
  EXPECT_EQ(KitPumpMessages(), 0);
  KitScript::CloseWindow();
  // Once the window is closed, every later pump returns -1, not just the first.
  EXPECT_EQ(KitPumpMessages(), -1);
  EXPECT_EQ(KitPumpMessages(), -1);
}

// As on the live seam, so that a benchmark on the scripted kit ends on them.
using ScriptedSignal = KitSignal<KitFixture>;

// Runs the shared cases of KitSignal on the scripted fixture: with the signal left at its default
// the pump returns -1, and with it ignored from the start the pump returns 0.
TEST_P(ScriptedSignal, ClosesTheWindowUnlessIgnoredFromTheStart) {
  EXPECT_EQ(PumpAfterTheSignal(), GetParam().pumped);
}

INSTANTIATE_TEST_SUITE_P(Signals, ScriptedSignal,
                         ::testing::ValuesIn(kSignalCases), SignalCaseName);

TEST_F(KitFixture, WindowActivityFollowsTheScript) {
  EXPECT_EQ(KitIsWindowActive(), 1);
  KitScript::SetWindowActive(false);
  EXPECT_EQ(KitIsWindowActive(), 0);
}

TEST_F(KitFixture, PadsFollowTheScript) {
  // With two pads, pad 3's mask is out of range and reads 0; pad 0 also reads 0, so pads are
  // numbered from 1 up to the count.
  KitScript::SetPadCount(2);
  KitScript::SetPadMask(1, 0x11);
  KitScript::SetPadMask(3, 0x22);
  EXPECT_EQ(KitGetPadCount(), 2);
  EXPECT_EQ(KitGetPadState(1), 0x11);
  EXPECT_EQ(KitGetPadState(2), 0);
  EXPECT_EQ(KitGetPadState(3), 0);
  EXPECT_EQ(KitGetPadState(0), 0);
}

TEST_F(KitFixture, TheDisplaySizeFollowsTheScript) {
  int width = -1, height = -1;
  EXPECT_EQ(KitGetDisplaySize(&width, &height), 0);
  // 1920 by 1080 is the default display size.
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  KitScript::SetDisplaySize(5120, 2880);
  EXPECT_EQ(KitGetDisplaySize(&width, &height), 0);
  EXPECT_EQ(width, 5120);
  EXPECT_EQ(height, 2880);
  // A zero size makes the query fail but is still written out as 0 by 0.
  KitScript::SetDisplaySize(0, 0);
  EXPECT_EQ(KitGetDisplaySize(&width, &height), -1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(KitGetDisplaySize(nullptr, &height), -1);
  EXPECT_EQ(KitGetDisplaySize(&width, nullptr), -1);
}

TEST_F(KitFixture, MouseFollowsTheScript) {
  // The mask 1|4 comes back as 5, and a null pointer for the position is accepted.
  KitScript::SetMouse(1 | 4, 12, 34);
  int x = -1, y = -1;
  EXPECT_EQ(KitGetMousePos(&x, &y), 0);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  EXPECT_EQ(KitGetMouseButtons(), 5);
  EXPECT_EQ(KitGetMousePos(nullptr, nullptr), 0);
}

// One key or button the script presses, and a read of it by the kit.
struct TapCase {
  // Names the case in test output.
  const char *read;
  // Presses or releases through the script.
  void (*set)(bool down);
  // Reads the same input through the kit.
  int (*get)();
  // What get returns while the input reads as down.
  int held;
};

void PrintTo(const TapCase &c, std::ostream *out) {
  *out << c.read;
}

constexpr int kPadButton = 1 << 5;

const TapCase kTapCases[] = {
    {"KitIsKeyDown", [](bool down) { KitScript::SetKey(KIT_KEY_X, down); },
     [] { return KitIsKeyDown(KIT_KEY_X); }, 1},
    {"KitGetKeyboardState",
     [](bool down) { KitScript::SetKey(KIT_KEY_X, down); },
     [] {
       // Zeroed first so that a failed call leaves X reading as up.
       std::array<unsigned char, 256> states{};
       KitGetKeyboardState(states.data());
       return int{states[KIT_KEY_X]};
     },
     1},
    {"KitGetMouseButtons",
     [](bool down) { KitScript::SetMouse(down ? 4 : 0, 3, 4); },
     [] { return KitGetMouseButtons(); }, 4},
    {"KitGetPadState",
     [](bool down) { KitScript::SetPadMask(2, down ? kPadButton : 0); },
     [] { return KitGetPadState(2); }, kPadButton},
};

class ScriptedTap : public KitFixture,
                    public ::testing::WithParamInterface<TapCase> {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    // The pad case reads pad 2, which reads as nothing unless at least two pads exist.
    KitScript::SetPadCount(2);
  }
  // What the kit reads on the frame after the next pump.
  static int NextFrame() {
    // The pump is what moves a pending tap into the frame being read.
    EXPECT_EQ(KitPumpMessages(), 0);
    return GetParam().get();
  }
};

TEST_P(ScriptedTap, ReadsAsHeldForOneFrameWhileAHoldReadsAsItIs) {
  const TapCase &input = GetParam();
  input.set(true);
  EXPECT_EQ(NextFrame(), input.held);
  input.set(true);
  input.set(false);
  EXPECT_EQ(NextFrame(), 0) << "a hold ends with its frame";
  input.set(true);
  input.set(false);
  EXPECT_EQ(input.get(), 0) << "the tap waits for the next frame";
  EXPECT_EQ(NextFrame(), input.held) << "the tap";
  EXPECT_EQ(input.get(), input.held) << "every read of the frame";
  EXPECT_EQ(NextFrame(), 0) << "the frame after the tap";
}

INSTANTIATE_TEST_SUITE_P(Reads, ScriptedTap, ::testing::ValuesIn(kTapCases),
                         [](const auto &info) {
                           return std::string(info.param.read);
                         });

// Even a tap on pad 2 reads 0 after the pump when only one pad exists.
TEST_F(KitFixture, TapsOnPadsNotThereReadAsNothing) {
  KitScript::SetPadCount(1);
  KitScript::SetPadMask(2, kPadButton);
  KitScript::SetPadMask(2, 0);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(2), 0);
}

// The notches sum to 3 minus 1, which is 2; an argument of 0 reads without clearing, 1 reads and
// resets, so the third read is 0.
TEST_F(KitFixture, WheelNotchesAddUpUntilReadWithReset) {
  KitScript::AddWheel(3);
  KitScript::AddWheel(-1);
  EXPECT_EQ(KitGetWheelDelta(0), 2);
  EXPECT_EQ(KitGetWheelDelta(1), 2);
  EXPECT_EQ(KitGetWheelDelta(0), 0);
}

// Frame 1's action already sees a count of 1, so the count rises before actions run. Frame 2's
// actions run in the order they were added, including "2c", which was added while frame 1 ran.
TEST_F(KitFixture, FrameActionsRunAfterTheirPresentInOrder) {
  std::vector<std::string> seen;
  KitScript::AtFrame(2, [&] { seen.push_back("2a"); });
  KitScript::AtFrame(1, [&] {
    seen.push_back("1 after " + std::to_string(KitScript::PresentedFrames()));
    KitScript::AtFrame(2, [&] { seen.push_back("2c"); });
  });
  KitScript::AtFrame(2, [&] { seen.push_back("2b"); });
  KitPresentFrame();
  EXPECT_EQ(seen, Calls{"1 after 1"});
  KitPresentFrame();
  KitPresentFrame();
  EXPECT_EQ(seen, (Calls{"1 after 1", "2a", "2b", "2c"}));
}

// After frame 1 runs, DropSchedule discards and counts the actions for frames 2 and 3, so it
// returns 2 and then 0, and ran stays at 1.
TEST_F(KitFixture, ActionsLeftByARunThatEndedEarlyAreDroppedAndCounted) {
  int ran = 0;
  for (int frame = 1; frame <= 3; ++frame)
    KitScript::AtFrame(frame, [&ran] { ++ran; });
  KitPresentFrame();
  EXPECT_EQ(KitScript::DropSchedule(), 2);
  EXPECT_EQ(KitScript::DropSchedule(), 0);
  KitPresentFrame();
  KitPresentFrame();
  EXPECT_EQ(ran, 1);
}

TEST_F(KitFixture, FrameActionsSeeTheProgramsTargetRestored) {
  int target = KitCreateRenderTarget(4, 4, 0);
  KitSetRenderTarget(target);
  bool refused = false;
  // The refused blit of the target onto itself shows that the program's target is current while
  // the action runs.
  KitScript::AtFrame(
      1, [&] { refused = KitBlitStretched(0, 0, 4, 4, target, 0) != 0; });
  KitPresentFrame();
  EXPECT_TRUE(refused);
}

TEST_F(KitFixture, AFrameActionCanCloseTheWindow) {
  KitScript::AtFrame(2, [] { KitScript::CloseWindow(); });
  int frames = 0;
  // The cap of 10 ends the loop even if the close never takes effect; the pump after the second
  // present returns -1.
  while (KitPumpMessages() == 0 && frames < 10) {
    KitPresentFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 2);
}

// Strings are logged quoted, printf after formatting, and key constants as their numeric values.
TEST_F(KitFixture, CallsAreLoggedWithTheirArguments) {
  KitScript::ClearCalls();
  KitSetWindowTitle("abc 0.02");
  KitSetScreenMode(800, 600, 32, 60);
  KitScreenPrintf("hp %d\n", 7);
  KitPresentFrame();
  KitIsKeyDown(KIT_KEY_X);
  EXPECT_EQ(
      KitScript::Calls(),
      (Calls{"KitSetWindowTitle(\"abc 0.02\")",
             "KitSetScreenMode(800,600,32,60)", "KitScreenPrintf(\"hp 7\n\")",
             "KitPresentFrame()", "KitIsKeyDown(45)"}));
  KitScript::ClearCalls();
  EXPECT_TRUE(KitScript::Calls().empty());
}

TEST_F(KitFixture, TheScreenLogCollectsEverythingPrinted) {
  KitScreenPrintf("a%d", 1);
  KitScreenPrintf("\n%s", "b");
  // The log joins the formatted text of every print, line breaks included.
  EXPECT_EQ(KitScript::ScreenLog(), "a1\nb");
}

// Everything set here returns to its default after Reset, and the frame-2 action is dropped.
// Afterwards the clock starts from 0 and two presents bring it to 32, that is 16 ms a frame.
TEST_F(KitFixture, ResetForgetsTheScript) {
  KitScript::SetKey(KIT_KEY_A, true);
  KitScript::SetPadCount(1);
  KitScript::SetMouse(1, 5, 5);
  KitScript::AddWheel(2);
  KitScript::SetWindowActive(false);
  KitScript::SetDisplaySize(640, 480);
  KitScript::CloseWindow();
  KitScript::SetTick(99);
  KitScript::SetCalendarSeconds(5);
  bool ran = false;
  KitScript::AtFrame(2, [&] { ran = true; });
  KitScreenPrintf("x");
  KitPresentFrame();
  KitScript::Reset();
  EXPECT_EQ(KitIsKeyDown(KIT_KEY_A), 0);
  EXPECT_EQ(KitGetPadCount(), 0);
  EXPECT_EQ(KitGetMouseButtons(), 0);
  EXPECT_EQ(KitGetWheelDelta(0), 0);
  EXPECT_EQ(KitIsWindowActive(), 1);
  int width = 0, height = 0;
  EXPECT_EQ(KitGetDisplaySize(&width, &height), 0);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  EXPECT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetMilliseconds(), 0);
  EXPECT_EQ(KitGetCalendarSeconds(), 0);
  EXPECT_EQ(KitScript::PresentedFrames(), 0);
  EXPECT_EQ(KitScript::ScreenLog(), "");
  KitPresentFrame();
  KitPresentFrame();
  EXPECT_FALSE(ran);
  EXPECT_EQ(KitGetMilliseconds(), 32);
}

TEST_F(KitFixture, CapturingNeedsAPath) {
  KitPresentFrame();
  // Capturing fails without a path and when the directory cannot be written.
  EXPECT_FALSE(KitScript::CapturePng(nullptr));
  EXPECT_FALSE(KitScript::CapturePng("/no/such/directory/frame.png"));
}

TEST_F(KitFixture, OnlyKeptFramesCanBeCaptured) {
  const std::string path = testing::TempDir() + "kept-frame.png";
  // With frames not kept the capture fails, and Reset turns keeping back on.
  KitScript::KeepFrames(false);
  KitPresentFrame();
  EXPECT_FALSE(KitScript::CapturePng(path.c_str()));
  KitScript::Reset();
  KitPresentFrame();
  EXPECT_TRUE(KitScript::CapturePng(path.c_str()));
  std::remove(path.c_str());
}

} // namespace
