#include "_GameMain.h"

void DrawWall() {}
void ResetWallLight() {}
void SetFloor1Theme() {}
void SetFloor2Theme() {}
void DrawBackTiles(double) {}
void DrawBackImageA(double) {}
void DrawBackImageB(double) {}
void DrawBackImageC(double) {}
void DrawBackImageD(double) {}
