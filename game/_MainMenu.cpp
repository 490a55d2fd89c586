#include "Engine.h"
#include "Main.h"

// Until the menu itself is built, a plain screen that runs frames; Escape
// or closing the window ends the program through the frame step.
void MainMenu() {
  for (;;)
    EachFrame();
}
