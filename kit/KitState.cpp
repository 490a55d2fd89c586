#include "KitState.h"

namespace kit {

Settings &CurrentSettings() {
  static Settings settings;
  return settings;
}

Session &CurrentSession() {
  static Session session;
  return session;
}

ScreenLog &CurrentScreenLog() {
  static ScreenLog log;
  return log;
}

} // namespace kit
