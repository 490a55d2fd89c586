/*
 * Tests how each frame step turns scripted keyboard, pad and mouse states from the platform kit
 * into the game's input counters. For these counters, a positive value counts frames held, -1
 * marks the first frame after a release, and 0 means idle. The Input fixture runs frames through
 * EachFrame. Its run helper applies one scripted value per step, so each probe result describes
 * the frame that consumed that value. The tests cover the inactive window, the repeat and lock
 * rules, the choice of pad in use, the mapping of virtual buttons, the mouse wheel and buttons,
 * the scaling of the mouse position, and index checks that stop the program.
 */
#include "FrameworkTest.h"

#include "Engine.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Mouse.h"
#include "Pad.h"

#include <cstring>
#include <ostream>
#include <vector>

namespace {

// Fixture on top of a running kit. Tests that change kit state do so through KitScript and then
// step frames with EachFrame.
class Input : public KitRunning {
protected:
  // Runs one frame step per entry, applying it first; returns what the
  // probe reads after each step.
  template <typename Apply, typename Probe>
  std::vector<int> run(const std::vector<int> &script, Apply apply,
                       Probe probe) {
    std::vector<int> seen;
    for (int value : script) {
      // The value is applied before the frame step, so the probe sees its effect. With the two
      // calls swapped, every result would lag one entry behind the script.
      apply(value);
      EachFrame();
      seen.push_back(probe());
    }
    return seen;
  }

  // Holds or releases Z once per entry and returns Z's counter after each step.
  std::vector<int> keyZ(const std::vector<int> &held) {
    return run(
        held, [](int down) { KitScript::SetKey(KIT_KEY_Z, down); },
        [] { return GetKeyInput(KIT_KEY_Z); });
  }
};

TEST_F(Input, KeyCounterCountsHeldFramesAndMarksTheRelease) {
  // Three held frames count 1, 2, 3. The first released frame reads -1 and the next one reads 0.
  EXPECT_EQ(keyZ({1, 1, 1, 0, 0}), (std::vector<int>{1, 2, 3, -1, 0}));
  // A press right after a release starts again at 1 and does not resume the earlier count.
  EXPECT_EQ(keyZ({1, 0, 1}), (std::vector<int>{1, -1, 1}));
}

// Every device is held down before the window loses focus, so the test can check that each one
// reports a release.
TEST_F(Input, InactiveWindowReleasesEverythingAndSkipsThePlatform) {
  KitScript::SetKey(KIT_KEY_Z, true);
  KitScript::SetPadCount(1);
  KitScript::SetPadMask(1, 1 << 4);
  KitScript::SetMouse(1, 10, 10);
  KitScript::AddWheel(3);
  // One active frame makes Z read 1 before focus goes.
  EachFrame();
  ASSERT_EQ(GetKeyInput(KIT_KEY_Z), 1);
  // Z stays held throughout. The first inactive frame reports a release (-1) and the second
  // reports idle (0). Once focus returns, the still-held key counts as a new press (1).
  std::vector<int> seen = run(
      {0, 0, 1}, [](int active) { KitScript::SetWindowActive(active); },
      [] { return GetKeyInput(KIT_KEY_Z); });
  EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1})) << "a new press";
  KitScript::SetWindowActive(false);
  // Clearing the call log leaves only what the next inactive frame does.
  KitScript::ClearCalls();
  EachFrame();
  // Pad button 4 and the left mouse button both read as just released, and the wheel steps added
  // earlier are dropped.
  EXPECT_EQ(GetPadInput(0, 4), -1);
  EXPECT_EQ(MouseLeftCounter, -1);
  EXPECT_EQ(MouseWheel, 0);
  // rfind(prefix, 0) returns 0 only when the call begins with that prefix, so each check fails if
  // any platform reader was called.
  for (const std::string &call : KitScript::Calls())
    EXPECT_TRUE(call.rfind("KitGetKeyboardState", 0) != 0 &&
                call.rfind("KitGetPadState", 0) != 0 &&
                call.rfind("KitGetMouseButtons", 0) != 0)
        << call;
}

// A repeat is reported on the first held frame (1) and then on 18, 22, 26, 30 and so on. Idle (0),
// release (-1) and the frames in between report nothing.
TEST(InputRepeat, RepeatsOnPressThenEveryFourthFrameFromTheEighteenth) {
  for (int counter : {1, 18, 22, 26, 30})
    EXPECT_TRUE(IsRepeatPush(counter)) << counter;
  for (int counter : {0, -1, 2, 17, 19, 20, 21, 23})
    EXPECT_FALSE(IsRepeatPush(counter)) << counter;
}

// Counter 18 is a repeat frame and counter 19 is not. These globals are shared, so the test puts
// InputLock and the counter back to 0 at the end.
TEST(InputRepeat, AButtonPushCountsOnlyWhileInputIsUnlocked) {
  VirtualButtonCounters[VB_Z] = 18;
  InputLock = 0;
  EXPECT_TRUE(IsButtonPushed(VB_Z));
  InputLock = 1;
  EXPECT_FALSE(IsButtonPushed(VB_Z));
  InputLock = 0;
  VirtualButtonCounters[VB_Z] = 19;
  EXPECT_FALSE(IsButtonPushed(VB_Z));
  VirtualButtonCounters[VB_Z] = 0;
}

// Kit pads are numbered from 1 and game pads from 0. Pad 1 is held from the first frame, so it
// never goes from nothing to something and is never chosen. Pads 2 and 3 are pressed in the same
// step, and the lower one, game index 1, wins.
TEST_F(Input, PadInUseIsTheFirstToGoFromNothingToSomethingAfterFrameTen) {
  KitScript::SetPadCount(3);
  KitScript::SetPadMask(1, 1 << 5); // held from the start: never chooses
  for (int i = 0; i < 12; ++i)
    EachFrame();
  EXPECT_EQ(PadInUse, -1);
  KitScript::SetPadMask(2, 1);
  KitScript::SetPadMask(3, 1);
  EachFrame();
  EXPECT_EQ(PadInUse, 1) << "the lower of two pads pressed at one step";
}

// The press arrives at frame step 3, before the tenth. It is still counted: steps 3 through 15
// give 13.
TEST_F(Input, PadButtonBeforeFrameTenDoesNotChoose) {
  KitScript::SetPadCount(1);
  KitScript::AtFrame(3, [] { KitScript::SetPadMask(1, 1); });
  for (int i = 0; i < 15; ++i)
    EachFrame();
  EXPECT_EQ(PadInUse, -1);
  EXPECT_EQ(GetPadInput(0, 0), 13) << "held since the third frame step";
}

// pressFrame is the frame step at which pad 1's button 0 goes down; padInUse is the expected
// choice.
struct PadChoiceCase {
  int pressFrame;
  int padInUse;
};

// Names each parameter in the test output by its press frame.
void PrintTo(const PadChoiceCase &c, std::ostream *out) {
  *out << "pressed on frame " << c.pressFrame;
}

class PadChoice : public Input,
                  public ::testing::WithParamInterface<PadChoiceCase> {};

TEST_P(PadChoice, APressChoosesFromTheEleventhFrameOn) {
  KitScript::SetPadCount(1);
  KitScript::AtFrame(GetParam().pressFrame,
                     [] { KitScript::SetPadMask(1, 1); });
  for (int i = 0; i < 15; ++i)
    EachFrame();
  EXPECT_EQ(PadInUse, GetParam().padInUse);
}

// A press at step 10 leaves no pad chosen, while a press at step 11 chooses game pad 0.
INSTANTIATE_TEST_SUITE_P(Frames, PadChoice,
                         ::testing::Values(PadChoiceCase{10, -1},
                                           PadChoiceCase{11, 0}));

// No pad is chosen on the first frame, so the virtual buttons read game pad 0, which is kit pad 1.
// VB_B is mapped to the same pad button as VB_C, so it counts too, and VB_V stays idle.
TEST_F(Input, VirtualButtonsReadPadZeroUntilAPadIsChosen) {
  KitScript::SetPadCount(2);
  KitScript::SetPadMask(1, 1 << PadButtonMap[VB_C]);
  EachFrame();
  EXPECT_EQ(VirtualButtonCounters[VB_C], 1);
  EXPECT_EQ(VirtualButtonCounters[VB_B], 1) << "B takes C's pad button";
  EXPECT_EQ(VirtualButtonCounters[VB_V], 0);
}

// A map entry of -1 means the slot has no pad button. Even with every pad bit set, VB_A stays 0
// until its key is pressed.
TEST_F(Input, SlotWithoutPadButtonFollowsItsKeyAlone) {
  KitScript::SetPadCount(1);
  PadButtonMap[VB_A] = -1;
  KitScript::SetPadMask(1, ~0);
  EachFrame();
  EXPECT_EQ(VirtualButtonCounters[VB_A], 0);
  KitScript::SetKey(KIT_KEY_A, true);
  EachFrame();
  EXPECT_EQ(VirtualButtonCounters[VB_A], 1);
}

// Wheel steps are clamped to plus or minus 1000000000. The button mask 4|2 holds middle and right,
// so left stays 0.
TEST_F(Input, WheelIsClampedAndMouseButtonsAreCounted) {
  KitScript::AddWheel(1500000000);
  KitScript::SetMouse(4 | 2, 0, 0);
  EachFrame();
  EXPECT_EQ(MouseWheel, 1000000000);
  EXPECT_EQ(MouseMiddleCounter, 1);
  EXPECT_EQ(MouseRightCounter, 1);
  EXPECT_EQ(MouseLeftCounter, 0);
  KitScript::AddWheel(-1500000000);
  EachFrame();
  EXPECT_EQ(MouseWheel, -1000000000);
  EachFrame();
  EXPECT_EQ(MouseWheel, 0) << "the count resets after each reading";
}

struct MouseCase {
  int buttons;
  int left, middle, right;
};

void PrintTo(const MouseCase &c, std::ostream *out) {
  *out << "buttons " << c.buttons;
}

class MouseButton : public Input,
                    public ::testing::WithParamInterface<MouseCase> {};

// Each single-bit mask moves only its own counter: bit 1 is left, bit 2 is right and bit 4 is
// middle.
TEST_P(MouseButton, AloneCountsOnlyItsOwnCounter) {
  KitScript::SetMouse(GetParam().buttons, 0, 0);
  EachFrame();
  EXPECT_EQ(MouseLeftCounter, GetParam().left);
  EXPECT_EQ(MouseMiddleCounter, GetParam().middle);
  EXPECT_EQ(MouseRightCounter, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButton,
                         ::testing::Values(MouseCase{1, 1, 0, 0},
                                           MouseCase{2, 0, 0, 1},
                                           MouseCase{4, 0, 1, 0}));

// A 1600 x 1200 window is halved onto the 800 x 600 logical screen, so 799 becomes 399 and 599
// becomes 299.
TEST_F(Input, MousePositionIsScaledToTheLogicalScreen) {
  WindowWidth = 1600;
  WindowHeight = 1200;
  KitScript::SetMouse(0, 799, 599);
  UpdateMousePos();
  EXPECT_EQ(MouseX, 399);
  EXPECT_EQ(MouseY, 299);
}

struct MousePlace {
  const char *name;
  int windowWidth, windowHeight;
  int x, y;
  int logicalX, logicalY;
};

// A held button reports positions beyond the window; one pixel off any
// side stays off the logical screen at every window size.
const MousePlace MousePlaces[] = {
    {"left at 800 x 600", 800, 600, -1, 300, -1, 300},
    {"above at 800 x 600", 800, 600, 400, -1, 400, -1},
    {"right at 800 x 600", 800, 600, 800, 300, 800, 300},
    {"below at 800 x 600", 800, 600, 400, 600, 400, 600},
    {"left at 1600 x 1200", 1600, 1200, -1, 600, -1, 300},
    {"above at 1600 x 1200", 1600, 1200, 800, -1, 400, -1},
    {"right at 1600 x 1200", 1600, 1200, 1600, 600, 800, 300},
    {"below at 1600 x 1200", 1600, 1200, 800, 1200, 400, 600},
    {"the last pixel at 1600 x 1200", 1600, 1200, 1599, 1199, 799, 599},
    {"far left and above at 1600 x 1200", 1600, 1200, -3, -3, -2, -2},
    {"left and above at 1000 x 700", 1000, 700, -1, -1, -1, -1},
    {"right and below at 400 x 300", 400, 300, 400, 300, 800, 600},
    {"the last pixel at 400 x 300", 400, 300, 399, 299, 798, 598},
};

// The mapping rounds toward negative infinity. At 1600 wide, -3 maps to -2 and -1 stays -1 rather
// than 0. At 400 wide the scale is doubled, so 399 maps to 798 and 400 maps to 800.
TEST_F(Input, AMouseOffTheWindowStaysOffTheLogicalScreen) {
  for (const MousePlace &c : MousePlaces) {
    SCOPED_TRACE(c.name);
    WindowWidth = c.windowWidth;
    WindowHeight = c.windowHeight;
    KitScript::SetMouse(1, c.x, c.y);
    UpdateMousePos();
    EXPECT_EQ(MouseX, c.logicalX);
    EXPECT_EQ(MouseY, c.logicalY);
  }
}

// Key indices outside 0 to 255 fail, as do pad 16 and button 32. Each failure names the file,
// check and function where the program stops.
TEST(InputDeath, BadIndicesFail) {
  EXPECT_FAILURE(GetKeyInput(256), "Keyboard.cpp", 30, "GetKeyInput");
  EXPECT_FAILURE(GetKeyInput(-1), "Keyboard.cpp", 30, "GetKeyInput");
  EXPECT_FAILURE(GetPadInput(16, 0), "Pad.cpp", 66, "GetPadInput");
  EXPECT_FAILURE(GetPadInput(0, 32), "Pad.cpp", 67, "GetPadInput");
}

// The kit reports 20 pads but only 16 are kept. Kit pad 16 becomes game pad 15, and kit pad 17 is
// ignored.
TEST_F(Input, OnlyTheFirstSixteenPadsAreUsed) {
  KitScript::SetPadCount(20);
  KitScript::SetPadMask(16, 1);
  KitScript::SetPadMask(17, 1);
  EachFrame();
  EXPECT_EQ(PadCount, 16);
  EXPECT_EQ(GetPadInput(15, 0), 1);
}

} // namespace
