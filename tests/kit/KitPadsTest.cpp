// Pads through SDL's virtual joysticks, which SDL maps as game controllers
// with the buttons and axes in SDL's own order.
#include "KitPads.h"
#include "KeepGraphicsDriversLoaded.h"
#include "Kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Case values are fractions of this maximum, so thresholds are probed at full, half, a third and a
// quarter of a push.
constexpr Sint16 kFull = SDL_JOYSTICK_AXIS_MAX;

// A game controller with all of SDL's buttons and axes; its device index.
int AttachPad() {
  // The axis and button counts equal SDL's enum maxima, so each SDL_GameControllerAxis or
  // SDL_GameControllerButton value is a valid virtual index on the pad; SDL returns a negative
  // index on failure.
  return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                   SDL_CONTROLLER_AXIS_MAX,
                                   SDL_CONTROLLER_BUTTON_MAX, 0);
}

// Each test starts with the kit initialised and exactly one virtual pad known to it; TearDown
// shuts the kit down, which ends the pads a test attached.
class KitPad : public ::testing::Test {
protected:
  void SetUp() override {
    KeepGraphicsDriversLoaded();
    ASSERT_EQ(KitInit(), 0);
    int device = AttachPad();
    ASSERT_GE(device, 0) << SDL_GetError();
    // The kit learns of the new pad only when its messages are pumped, so the count is checked
    // after the pump.
    ASSERT_EQ(KitPumpMessages(), 0);
    ASSERT_EQ(KitGetPadCount(), 1);
    // SDL_JoystickFromInstanceID finds only an open joystick, so a null here means the pump did
    // not open the pad; the handle is what the tests drive virtual controls through.
    joystick_ =
        SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick_, nullptr);
  }
  void TearDown() override { KitShutdown(); }

  SDL_JoystickID Instance() const { return SDL_JoystickInstanceID(joystick_); }

  // Applies one change to the virtual pad, pumps so the kit sees its events, and returns the mask
  // of pad 1; pads are numbered from 1.
  int MaskAfter(void (*change)(SDL_Joystick *, int), int which) {
    change(joystick_, which);
    EXPECT_EQ(KitPumpMessages(), 0);
    return KitGetPadState(1);
  }

  SDL_Joystick *joystick_ = nullptr;
};

struct ButtonCase {
  SDL_GameControllerButton button;
  // The bit the button sets in the pad mask.
  int bit;
};

void PrintTo(const ButtonCase &c, std::ostream *out) {
  *out << SDL_GameControllerGetStringForButton(c.button) << " bit " << c.bit;
}

class KitPadButton : public KitPad,
                     public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(KitPadButton, SetsItsBit) {
  int mask = MaskAfter(
      [](SDL_Joystick *joystick, int button) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
      },
      GetParam().button);
  // The whole mask is compared, so the button must set its own bit and no other.
  EXPECT_EQ(mask, 1 << GetParam().bit);
}

// D-pad down, left, right and up take bits 0 to 3, face buttons 4 to 7, shoulders 8 and 9, back
// 10, start 11, stick clicks 12 and 13, guide 14.
INSTANTIATE_TEST_SUITE_P(
    Buttons, KitPadButton,
    ::testing::Values(ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
                      ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
                      ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2},
                      ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_UP, 3},
                      ButtonCase{SDL_CONTROLLER_BUTTON_A, 4},
                      ButtonCase{SDL_CONTROLLER_BUTTON_B, 5},
                      ButtonCase{SDL_CONTROLLER_BUTTON_X, 6},
                      ButtonCase{SDL_CONTROLLER_BUTTON_Y, 7},
                      ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8},
                      ButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
                      ButtonCase{SDL_CONTROLLER_BUTTON_BACK, 10},
                      ButtonCase{SDL_CONTROLLER_BUTTON_START, 11},
                      ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSTICK, 12},
                      ButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSTICK, 13},
                      ButtonCase{SDL_CONTROLLER_BUTTON_GUIDE, 14}));

// value as the game controller reports it.
struct AxisCase {
  SDL_GameControllerAxis axis;
  Sint16 value;
  // The mask expected after the axis is set, zero where the push stays under the threshold.
  int mask;
};

void PrintTo(const AxisCase &c, std::ostream *out) {
  *out << SDL_GameControllerGetStringForAxis(c.axis) << " " << c.value
       << " mask " << c.mask;
}

bool IsTrigger(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
         axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL spreads a virtual trigger's whole axis range over 0..max.
Sint16 VirtualAxisValue(const AxisCase &c) {
  // A trigger's 0..max value is spread over the raw range: kFull / 2 + 100 = 16483 gives 2 * 16483
  // - 32767 - 1 = 198, and 0 gives -32768, the raw minimum.
  int raw = IsTrigger(c.axis) ? 2 * c.value - kFull - 1 : c.value;
  return static_cast<Sint16>(raw);
}

class KitPadAxis : public KitPad,
                   public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KitPadAxis, CountsPastItsThreshold) {
  SDL_JoystickSetVirtualAxis(joystick_, GetParam().axis,
                             VirtualAxisValue(GetParam()));
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(1), GetParam().mask);
}

// Left stick Y down, X left, X right and Y up share the D-pad's bits 0 to 3; a quarter push counts
// for nothing and a half push counts, the right stick counts for nothing, and the triggers take
// bits 15 and 16 past a third of their range.
INSTANTIATE_TEST_SUITE_P(
    Axes, KitPadAxis,
    ::testing::Values(
        AxisCase{SDL_CONTROLLER_AXIS_LEFTY, kFull, 1 << 0},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTX, -kFull, 1 << 1},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTX, kFull, 1 << 2},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTY, -kFull, 1 << 3},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTX, kFull / 4, 0},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTY, -kFull / 4, 0},
        AxisCase{SDL_CONTROLLER_AXIS_LEFTX, kFull / 2, 1 << 2},
        AxisCase{SDL_CONTROLLER_AXIS_RIGHTX, kFull, 0},
        AxisCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFull, 1 << 15},
        AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull, 1 << 16},
        AxisCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFull / 3, 0},
        AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull / 2 + 100, 1 << 16}));

// A button pressed and let go, or an axis pushed to `value` and back.
struct PadTapCase {
  bool isAxis;
  // A button or an axis index, as isAxis says; value is used only for an axis.
  int control;
  Sint16 value;
  int mask;
};

void PrintTo(const PadTapCase &c, std::ostream *out) {
  *out << (c.isAxis ? "axis " : "button ") << c.control << " mask " << c.mask;
}

// Events are built by hand and pushed straight into SDL's queue, so the kit sees them without the
// virtual pad's own state changing.
SDL_Event AxisEvent(SDL_JoystickID pad, int axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = pad;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

SDL_Event ButtonEvent(SDL_JoystickID pad, int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = pad;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event TapEvent(SDL_JoystickID pad, const PadTapCase &c, bool down) {
  if (c.isAxis)
    return AxisEvent(pad, c.control, down ? c.value : 0);
  return ButtonEvent(pad, c.control, down);
}

// The device index a pad has now, needed by SDL_JoystickDetachVirtual; -1 when no device has that
// instance.
int DeviceOf(SDL_JoystickID instance) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    if (SDL_JoystickGetDeviceInstanceID(index) == instance)
      return index;
  return -1;
}

void Push(SDL_Event event) {
  // SDL_PushEvent returns 1 when the event is queued; this assert stops only this helper, though
  // the test still fails.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushTap(SDL_JoystickID pad, const PadTapCase &c) {
  // Press and release are both queued before the next pump, so the kit meets them in one pump.
  Push(TapEvent(pad, c, true));
  Push(TapEvent(pad, c, false));
}

class KitPadTap : public KitPad,
                  public ::testing::WithParamInterface<PadTapCase> {};

// A press and release inside one pump must still read as held for that frame, only on the pad it
// came from, and be gone after the next pump.
TEST_P(KitPadTap, BetweenTwoPumpsReadsAsHeldForOneFrame) {
  PushTap(Instance(), GetParam());
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(1), GetParam().mask);
  EXPECT_EQ(KitGetPadState(2), 0);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, KitPadTap,
    ::testing::Values(
        PadTapCase{false, SDL_CONTROLLER_BUTTON_A, 0, 1 << 4},
        PadTapCase{false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 1 << 1},
        PadTapCase{false, SDL_CONTROLLER_BUTTON_GUIDE, 0, 1 << 14},
        PadTapCase{false, SDL_CONTROLLER_BUTTON_PADDLE1, 0, 0},
        PadTapCase{true, SDL_CONTROLLER_AXIS_LEFTY, -kFull, 1 << 3},
        PadTapCase{true, SDL_CONTROLLER_AXIS_LEFTX, kFull, 1 << 2},
        PadTapCase{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull, 1 << 16},
        PadTapCase{true, SDL_CONTROLLER_AXIS_RIGHTY, kFull, 0}));

TEST_F(KitPad, AStickLetGoThroughItsRangeReadsReleasedAtOnce) {
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, kFull);
  ASSERT_EQ(KitPumpMessages(), 0);
  ASSERT_EQ(KitGetPadState(1), 1 << 2);
  // A half-push event, above the threshold, is queued ahead of the virtual axis dropping to 0, so
  // the stick passes the threshold on its way back; it must not read as a tap.
  Push(AxisEvent(Instance(), SDL_CONTROLLER_AXIS_LEFTX, kFull / 2));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(1), 0);
}

TEST_F(KitPad, ATapStaysWithItsPadWhenAnEarlierPadIsUnplugged) {
  int device = AttachPad();
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_EQ(KitPumpMessages(), 0);
  ASSERT_EQ(KitGetPadCount(), 2);
  // The tap is tied to the second pad's instance, and the first pad is unplugged before the pump,
  // so the second pad becomes pad 1 and must carry the B bit.
  PushTap(SDL_JoystickGetDeviceInstanceID(device),
          PadTapCase{false, SDL_CONTROLLER_BUTTON_B, 0, 1 << 5});
  ASSERT_EQ(SDL_JoystickDetachVirtual(DeviceOf(Instance())), 0);
  ASSERT_EQ(KitPumpMessages(), 0);
  ASSERT_EQ(KitGetPadCount(), 1);
  EXPECT_EQ(KitGetPadState(1), 1 << 5);
}

TEST_F(KitPad, UnknownPadsReadAsNothingPressed) {
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  ASSERT_EQ(KitPumpMessages(), 0);
  // With one pad, 0 and 2 are out of range and read as nothing pressed, even with a button held.
  EXPECT_EQ(KitGetPadState(0), 0);
  EXPECT_EQ(KitGetPadState(2), 0);
}

TEST_F(KitPad, UnpluggedPadsAreForgotten) {
  int device = -1;
  // The last virtual device found is the one detached.
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    if (SDL_JoystickIsVirtual(index))
      device = index;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadCount(), 0);
}

TEST_F(KitPad, PadsPresentAtStartAreOpenedOnce) {
  KitShutdown();
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(KitGetPadCount(), 0);
  // The pad is attached without a pump, then opened directly by OpenAllPads; the pump that follows
  // still brings its arrival event, which must not open it a second time.
  ASSERT_GE(
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21, 0), 0);
  kit::CloseAllPads();
  kit::OpenAllPads();
  EXPECT_EQ(kit::PadCount(), 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadCount(), 1);
}

} // namespace
