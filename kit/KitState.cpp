#include "KitState.h"

namespace kit {

// The kit's state is never destroyed: a process that ends while the kit
// runs ends the session through KitStartup's routine, in its order, never
// member by member at static destruction.

Settings &CurrentSettings() {
  static Settings &settings = *new Settings;
  return settings;
}

Session &CurrentSession() {
  static Session &session = *new Session;
  return session;
}

ScreenLog &CurrentScreenLog() {
  static ScreenLog &log = *new ScreenLog;
  return log;
}

} // namespace kit
