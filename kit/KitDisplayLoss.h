// What becomes of the game when its display goes away under it.
#pragma once

namespace kit {

// From now on, a broken connection to the X display ends the process at
// once, with a line on standard error and code 1.
void EndAtOnceWhenTheDisplayGoes();

} // namespace kit
