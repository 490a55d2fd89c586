#include "_Game.h"

const char *GetGraphicalModeCaption(int) {
  return "";
}
