#include "_Replay.h"

void SaveReplayConfirm(int, int) {}
