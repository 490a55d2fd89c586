#include "_FloorMaster.h"
#include "_GameMain.h"
#include "_Map.h"
#include "Resource.h"
void FloorMasterMain(int start, int, int) {
  for (int f = start; f < 2; ++f) {
  InitGame();
  Game.Floor = f;
  Game.MapData = GetEtceteraCluster()->GetHandle(FirstFloorEntry + f);
  Game.MapDataShared = 1;
  GameMain();
  bool c = Game.Cleared;
  ReleaseGame();
  if (!c) return;
  }
}
