#include "KitPads.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

constexpr Sint16 kStickDeadZone = SDL_JOYSTICK_AXIS_MAX / 3;
constexpr Sint16 kTriggerPulled = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kFirstButtonBit = 4;

constexpr SDL_GameControllerButton kButtonOrder[] = {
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

constexpr SDL_GameControllerAxis kTriggerOrder[] = {
    SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// Never destroyed, like the session that closes them (see KitState).
std::vector<SDL_GameController *> &OpenPads() {
  static auto &pads = *new std::vector<SDL_GameController *>;
  return pads;
}

SDL_JoystickID InstanceOf(SDL_GameController *pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

bool IsOpen(SDL_JoystickID instance) {
  const auto &pads = OpenPads();
  return std::any_of(pads.begin(), pads.end(), [&](SDL_GameController *pad) {
    return InstanceOf(pad) == instance;
  });
}

bool Pressed(SDL_GameController *pad, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(pad, button) != 0;
}

Sint16 Axis(SDL_GameController *pad, SDL_GameControllerAxis axis) {
  return SDL_GameControllerGetAxis(pad, axis);
}

int DirectionBits(SDL_GameController *pad) {
  Sint16 x = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = Axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  bool down =
      Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone;
  bool left =
      Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone;
  bool right =
      Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone;
  bool up = Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickDeadZone;
  return (down ? 1 : 0) | (left ? 2 : 0) | (right ? 4 : 0) | (up ? 8 : 0);
}

int ButtonBits(SDL_GameController *pad) {
  int bits = 0;
  int bit = kFirstButtonBit;
  for (SDL_GameControllerButton button : kButtonOrder)
    bits |= (Pressed(pad, button) ? 1 : 0) << bit++;
  for (SDL_GameControllerAxis trigger : kTriggerOrder)
    bits |= (Axis(pad, trigger) > kTriggerPulled ? 1 : 0) << bit++;
  return bits;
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
  if (!SDL_IsGameController(deviceIndex) ||
      IsOpen(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
    return;
  if (SDL_GameController *pad = SDL_GameControllerOpen(deviceIndex))
    OpenPads().push_back(pad);
}

void PadRemoved(SDL_JoystickID instance) {
  auto &pads = OpenPads();
  auto found = std::find_if(pads.begin(), pads.end(), [&](auto *pad) {
    return InstanceOf(pad) == instance;
  });
  if (found == pads.end())
    return;
  SDL_GameControllerClose(*found);
  pads.erase(found);
}

int PadCount() {
  return static_cast<int>(OpenPads().size());
}

int PadMask(int pad) {
  if (pad < 1 || pad > PadCount())
    return 0;
  return PadMaskOf(OpenPads()[pad - 1]);
}

int PadMaskOf(SDL_GameController *pad) {
  return DirectionBits(pad) | ButtonBits(pad);
}

} // namespace kit
