/*
 * Turns SDL events into the kit's input state. DrainEvents polls each pending event and Handle
 * routes it by type: quit and window close set closed, focus events set focused, and wheel notches
 * add up. Keys, mouse buttons, pad buttons and pad axes update the shared Presses through the key
 * map and pad table. The state is one static record that StartEvents resets and CurrentEvents
 * returns.
 */
#include "KitEvents.h"

#include "KitKeyMap.h"
#include "KitPads.h"

#include <SDL.h>

namespace kit {
namespace {

void HandleWindowEvent(const SDL_WindowEvent &event, EventState &state) {
  switch (event.event) {
  case SDL_WINDOWEVENT_CLOSE:
    state.closed = true;
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    state.focused = true;
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    state.focused = false;
    break;
  }
}

// Notches away from the user count up whatever the system's scroll setting.
int WheelNotches(const SDL_MouseWheelEvent &event) {
  return event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
}

void HandleKey(const SDL_KeyboardEvent &event, Presses &presses) {
  // A key that maps to scan code 0 is ignored.
  if (int scanCode = PcScanCode(event.keysym.scancode))
    presses.SetKey(scanCode, event.state == SDL_PRESSED);
}

void HandleMouseButton(const SDL_MouseButtonEvent &event, Presses &presses) {
  // SDL_BUTTON gives the button's SDL mask bit, which MouseMaskOf maps to the kit's bit. Only that
  // bit is passed, set on press and cleared on release. Buttons other than left, right and middle
  // map to 0.
  unsigned bit = MouseMaskOf(SDL_BUTTON(event.button));
  presses.SetMouse(bit, event.state == SDL_PRESSED ? bit : 0);
}

void SetPadBits(SDL_JoystickID instance, unsigned concerned, unsigned down,
                Presses &presses) {
  // Events from a controller whose instance has no pad number, shown as 0, are dropped.
  if (int pad = PadNumber(instance))
    presses.SetPad(pad, concerned, down);
}

void HandlePadButton(const SDL_ControllerButtonEvent &event, Presses &presses) {
  unsigned bit = PadButtonBit(event.button);
  SetPadBits(event.which, bit, event.state == SDL_PRESSED ? bit : 0, presses);
}

void HandlePadAxis(const SDL_ControllerAxisEvent &event, Presses &presses) {
  // Every place the axis governs is passed as concerned, together with the bits its value sets.
  SetPadBits(event.which, PadAxisPlaces(event.axis),
             PadAxisBits(event.axis, event.value), presses);
}

void HandlePadRemoved(SDL_JoystickID instance, Presses &presses) {
  // A numbered pad that goes away has its presses forgotten, so none of them stay held.
  if (int pad = PadRemoved(instance))
    presses.ForgetPad(pad);
}

void Handle(const SDL_Event &event, EventState &state) {
  switch (event.type) {
  // Also SIGINT and SIGTERM, which SDL catches from its start unless they
  // were inherited ignored: a shell starts background jobs so, and they
  // stay ignored as the shell asked.
  case SDL_QUIT:
    state.closed = true;
    break;
  case SDL_WINDOWEVENT:
    HandleWindowEvent(event.window, state);
    break;
  case SDL_MOUSEWHEEL:
    // Notches add up between reads, and turns in opposite directions cancel.
    state.wheelNotches += WheelNotches(event.wheel);
    break;
  case SDL_CONTROLLERDEVICEADDED:
    PadAdded(event.cdevice.which);
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    HandlePadRemoved(event.cdevice.which, state.presses);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    HandleKey(event.key, state.presses);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    HandleMouseButton(event.button, state.presses);
    break;
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP:
    HandlePadButton(event.cbutton, state.presses);
    break;
  case SDL_CONTROLLERAXISMOTION:
    HandlePadAxis(event.caxis, state.presses);
    break;
  }
}

} // namespace

int MouseMaskOf(unsigned sdlButtons) {
  // SDL's left, right and middle masks become the kit's bits 1, 2 and 4. For example, left and
  // middle held together give 5.
  return ((sdlButtons & SDL_BUTTON_LMASK) ? 1 : 0) |
         ((sdlButtons & SDL_BUTTON_RMASK) ? 2 : 0) |
         ((sdlButtons & SDL_BUTTON_MMASK) ? 4 : 0);
}

EventState &CurrentEvents() {
  // One record serves every caller and lasts until the process ends.
  static EventState state;
  return state;
}

void StartEvents(bool focused) {
  // The whole record is reset before focus is set, so this order of the two lines is needed.
  CurrentEvents() = EventState();
  CurrentEvents().focused = focused;
}

void DrainEvents() {
  SDL_Event event;
  // Polls until the queue is empty, handling every pending event in arrival order.
  while (SDL_PollEvent(&event))
    Handle(event, CurrentEvents());
}

} // namespace kit
