#include "KitDisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace kit {
namespace {

// Xlib's own handler ends the process through exit, whose handlers end
// the session, and ending the session waits for the dead display's answer
// for ever, spinning a core. Nothing can be shown or saved through a lost
// display, so the process ends at once.
int EndAtOnce(Display *) {
  const char *display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "Sorry! The display at DISPLAY=%s went away; the game "
               "has ended.\n",
               display ? display : "");
  std::_Exit(1);
}

} // namespace

void EndAtOnceWhenTheDisplayGoes() {
  XSetIOErrorHandler(EndAtOnce);
}

} // namespace kit
