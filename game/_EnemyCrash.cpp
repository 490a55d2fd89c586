#include "_EnemyCrash.h"

autoList<Crash_st *> *GetCrashList() {
  return nullptr;
}
void ClearEnemyCrash() {}
void AddEnemyCrash(Enemy_st *) {}
int IsEnemyCrashed(int, int) {
  return 0;
}
