// Cases that run the game's screens on its own resource files.
#pragma once

#include "FrameworkTest.h"

// A running kit in a working folder that links the four resource files.
class OnGameResources : public KitRunning {
protected:
  void SetUp() override;
  // The pictures, tracks and sounds hold the handles of this case's kit;
  // the next case starts another.
  void TearDown() override;
  // Links the resource files into the current folder, for cases that
  // change folder first.
  static void linkResources();
  // A scenario that goes wrong would otherwise play on for ever: after the
  // frame the process ends with code 3, saying what did not end.
  static void giveUpAfter(int frame, const char *what);
};
