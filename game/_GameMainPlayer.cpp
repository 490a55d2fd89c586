#include "_GameMain.h"

void MovePlayer() {}
void PlayerWallProc() {}
