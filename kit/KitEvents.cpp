#include "KitEvents.h"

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

void Handle(const SDL_Event &event, EventState &state) {
  switch (event.type) {
  case SDL_QUIT:
    state.closed = true;
    break;
  case SDL_WINDOWEVENT:
    HandleWindowEvent(event.window, state);
    break;
  case SDL_MOUSEWHEEL:
    state.wheelNotches += WheelNotches(event.wheel);
    break;
  case SDL_CONTROLLERDEVICEADDED:
    PadAdded(event.cdevice.which);
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    PadRemoved(event.cdevice.which);
    break;
  }
}

} // namespace

EventState &CurrentEvents() {
  static EventState state;
  return state;
}

void StartEvents(bool focused) {
  CurrentEvents() = EventState();
  CurrentEvents().focused = focused;
}

void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    Handle(event, CurrentEvents());
}

} // namespace kit
