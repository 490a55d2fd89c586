// The one rule of every input counter: n >= 1 while held for n frames,
// -1 on the frame of the release, 0 while idle.
#pragma once

inline void stepCounter(int &counter, bool pressed) {
  if (pressed)
    counter = counter <= 0 ? 1 : counter + 1;
  else
    counter = counter > 0 ? -1 : 0;
}
