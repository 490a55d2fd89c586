// What the window's events have said since KitInit.
#pragma once

namespace kit {

struct EventState {
  bool closed = false;
  bool focused = false;
  int wheelNotches = 0;
};

void StartEvents(bool focused);
// Handles every pending event without waiting for more.
void DrainEvents();
EventState &CurrentEvents();

} // namespace kit
