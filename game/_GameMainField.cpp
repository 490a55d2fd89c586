#include "_GameMain.h"

PicCluster *GrayPicCluster;

void DrawField(int) {}
void DrawGraphicalCell(MCell_st *, int, int) {}
void DrawAutoTile(MCell_st *, int, int, int, int, int) {}
int IsSolidNeighbor(MCell_st *, int, int) {
  return 0;
}
int IsInnerWall(MCell_st *) {
  return 0;
}
void DrawPlayer() {}
