/*
 * Keeps the open game controllers in a list where a pad's position plus one is its number, and
 * turns a pad's state into one bit mask. Pads join through PadAdded, which OpenAllPads calls for
 * every device index, and leave through PadRemoved. Removing a pad shifts the number of every
 * later pad down by one. PadMaskOf reads the buttons in the order of kMaskButtons, then asks
 * PadAxisBits for each axis. PadButtonBit and PadAxisBits expose the same mapping for a single
 * button or axis value.
 */
#include "KitPads.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kit {
namespace {

// A stick must lean past a third of its range to count as a direction, and a trigger must be
// pulled past half.
constexpr Sint16 kStickDeadZone = SDL_JOYSTICK_AXIS_MAX / 3;
constexpr Sint16 kTriggerPulled = SDL_JOYSTICK_AXIS_MAX / 2;
// These equal the bits of the first four kMaskButtons entries, so the d-pad and the left stick set
// the same bits.
constexpr int kDownBit = 1, kLeftBit = 2, kRightBit = 4, kUpBit = 8;

// In the order of the mask's bits: the directions, then the buttons.
constexpr SDL_GameControllerButton kMaskButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

// The triggers follow the buttons.
constexpr int kLeftTriggerBit = 1 << std::size(kMaskButtons);
// With 15 entries in kMaskButtons, the triggers take bits 15 and 16.
constexpr int kRightTriggerBit = kLeftTriggerBit << 1;

// Never destroyed, like the session that closes them (see KitState).
std::vector<SDL_GameController *> &OpenPads() {
  static auto &pads = *new std::vector<SDL_GameController *>;
  return pads;
}

SDL_JoystickID InstanceOf(SDL_GameController *pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

// lowBit past the dead zone below the centre, highBit past it above.
int StickBits(Sint16 value, int lowBit, int highBit) {
  if (value < -kStickDeadZone)
    return lowBit;
  return value > kStickDeadZone ? highBit : 0;
}

int TriggerBit(Sint16 value, int bit) {
  return value > kTriggerPulled ? bit : 0;
}

} // namespace

void OpenAllPads() {
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    PadAdded(index);
}

void CloseAllPads() {
  for (SDL_GameController *pad : OpenPads())
    SDL_GameControllerClose(pad);
  OpenPads().clear();
}

// SDL also announces the pads present at start, which are open by then.
void PadAdded(int deviceIndex) {
  // A device that is not a game controller, or whose instance is already open, is ignored, so a
  // pad announced again at start is not opened twice.
  if (!SDL_IsGameController(deviceIndex) ||
      PadNumber(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != 0)
    return;
  if (SDL_GameController *pad = SDL_GameControllerOpen(deviceIndex))
    OpenPads().push_back(pad);
}

int PadRemoved(SDL_JoystickID instance) {
  int pad = PadNumber(instance);
  if (pad == 0)
    return 0;
  auto &pads = OpenPads();
  // Numbers are 1-based, so the entry sits at pad - 1. Erasing it renumbers later pads: removing
  // pad 2 of 3 makes pad 3 into pad 2.
  SDL_GameControllerClose(pads[pad - 1]);
  pads.erase(pads.begin() + (pad - 1));
  return pad;
}

int PadNumber(SDL_JoystickID instance) {
  const auto &pads = OpenPads();
  auto found = std::find_if(pads.begin(), pads.end(), [&](auto *pad) {
    return InstanceOf(pad) == instance;
  });
  // Index plus one, so that 0 can mean not open.
  return found == pads.end() ? 0 : static_cast<int>(found - pads.begin()) + 1;
}

int PadCount() {
  return static_cast<int>(OpenPads().size());
}

int PadMask(int pad) {
  // Zero, negatives and numbers past the count all give an empty mask.
  if (pad < 1 || pad > PadCount())
    return 0;
  return PadMaskOf(OpenPads()[pad - 1]);
}

int PadMaskOf(SDL_GameController *pad) {
  int mask = 0;
  for (SDL_GameControllerButton button : kMaskButtons)
    if (SDL_GameControllerGetButton(pad, button))
      mask |= PadButtonBit(button);
  // Every axis is asked, but only the left stick and the triggers map to bits, so the right stick
  // adds nothing.
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
    mask |=
        PadAxisBits(axis, SDL_GameControllerGetAxis(
                              pad, static_cast<SDL_GameControllerAxis>(axis)));
  return mask;
}

int PadButtonBit(int button) {
  for (size_t bit = 0; bit < std::size(kMaskButtons); ++bit)
    if (kMaskButtons[bit] == button)
      return 1 << bit;
  return 0;
}

int PadAxisBits(int axis, Sint16 value) {
  switch (axis) {
  case SDL_CONTROLLER_AXIS_LEFTX:
    return StickBits(value, kLeftBit, kRightBit);
  case SDL_CONTROLLER_AXIS_LEFTY:
    // A negative value on SDL's y axis is up.
    return StickBits(value, kUpBit, kDownBit);
  case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    return TriggerBit(value, kLeftTriggerBit);
  case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    return TriggerBit(value, kRightTriggerBit);
  }
  return 0;
}

int PadAxisPlaces(int axis) {
  // Asking at both extremes yields every bit the axis can set. For a trigger that is its bit
  // alone, since the minimum sets nothing.
  return PadAxisBits(axis, SDL_JOYSTICK_AXIS_MIN) |
         PadAxisBits(axis, SDL_JOYSTICK_AXIS_MAX);
}

} // namespace kit
