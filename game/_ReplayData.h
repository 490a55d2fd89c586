// The recording of attempts, the replay files and the map hash that ties
// a replay to its floor.
#pragma once

#include "autoList.h"

autoList<unsigned char> *GetHoldStream();
autoList<unsigned char> *GetPushStream();
autoList<unsigned char> *GetReplayMapHash();
// Takes the hash over, freeing the previous one.
void SetReplayMapHash(autoList<unsigned char> *hash);
void ResetReplayStreams();
void SwapReplayStreams();
autoList<unsigned char> *GetMapHash(autoList<unsigned char> *mapFile);
char *MakeReplayPath(int floor, int edited, int dead);
void SaveReplayFile(const char *path);
void LoadReplayFile(const char *path);
