// Pads through SDL's virtual joysticks, which SDL maps as game controllers
// with the buttons and axes in SDL's own order.
#include "KitPads.h"
#include "KeepGraphicsDriversLoaded.h"
#include "Kit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr Sint16 kFull = SDL_JOYSTICK_AXIS_MAX;

class KitPad : public ::testing::Test {
protected:
  void SetUp() override {
    KeepGraphicsDriversLoaded();
    ASSERT_EQ(KitInit(), 0);
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_EQ(KitPumpMessages(), 0);
    ASSERT_EQ(KitGetPadCount(), 1);
    joystick_ =
        SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick_, nullptr);
  }
  void TearDown() override { KitShutdown(); }

  int MaskAfter(void (*change)(SDL_Joystick *, int), int which) {
    change(joystick_, which);
    EXPECT_EQ(KitPumpMessages(), 0);
    return KitGetPadState(1);
  }

  SDL_Joystick *joystick_ = nullptr;
};

struct ButtonCase {
  SDL_GameControllerButton button;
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
  EXPECT_EQ(mask, 1 << GetParam().bit);
}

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

TEST_F(KitPad, UnknownPadsReadAsNothingPressed) {
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadState(0), 0);
  EXPECT_EQ(KitGetPadState(2), 0);
}

TEST_F(KitPad, UnpluggedPadsAreForgotten) {
  int device = -1;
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
  ASSERT_GE(
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 21, 0), 0);
  kit::CloseAllPads();
  kit::OpenAllPads();
  EXPECT_EQ(kit::PadCount(), 1);
  ASSERT_EQ(KitPumpMessages(), 0);
  EXPECT_EQ(KitGetPadCount(), 1);
}

} // namespace
