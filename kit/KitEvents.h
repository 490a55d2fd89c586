// What the window's events have said since KitInit.
#pragma once

#include "KitPresses.h"

namespace kit {

struct EventState {
  bool closed = false;
  bool focused = false;
  int wheelNotches = 0;
  Presses presses;
};

void StartEvents(bool focused);
// Handles every pending event without waiting for more.
void DrainEvents();
EventState &CurrentEvents();
// The kit's mouse bits (1 left, 2 right, 4 middle) of SDL's button mask.
int MouseMaskOf(unsigned sdlButtons);

} // namespace kit
