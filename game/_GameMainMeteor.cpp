#include "_GameMain.h"

void EachFrameMeteor() {}
void FlushMeteorScreen() {}
