#pragma once

// SDL unloads the GL driver at SDL_Quit, and the leak checker, running at
// exit, can then no longer tell that the driver's own allocations belong to
// a system library. Keeping the driver mapped lets lsan.supp name it.
void KeepGraphicsDriversLoaded();
