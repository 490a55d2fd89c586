#include "Main.h"
#include "Resource.h"
#include "_GameMain.h"

namespace {

constexpr int BuiltInFloorCount = 2;

// Returns whether the floor was cleared.
bool playBuiltInFloor(int floor) {
  InitGame();
  Game.Floor = floor;
  Game.MapData = GetEtceteraCluster()->GetHandle(FirstFloorEntry + floor);
  Game.MapDataShared = 1;
  GameMain();
  bool cleared = Game.Cleared != 0;
  ReleaseGame();
  return cleared;
}

} // namespace

// Until the menus and the floor sequence arrive, the built-in floors are
// played in turn from the first, back to the first after leaving one;
// Escape or closing the window ends the program through the frame step.
void MainMenu() {
  int floor = 0;
  for (;;)
    floor = playBuiltInFloor(floor) ? (floor + 1) % BuiltInFloorCount : 0;
}
