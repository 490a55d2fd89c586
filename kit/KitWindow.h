// Window settings shared between start-up and the settings operations.
#pragma once

namespace kit {

// Shows or hides the mouse cursor as the settings say.
void ApplyCursor();

} // namespace kit
