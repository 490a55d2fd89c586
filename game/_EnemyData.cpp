#include "_Enemy.h"

void CreateEnemy(int, int, int, autoList<Enemy_st *> *) {}
