#include "_ReplayData.h"

autoList<unsigned char> *GetHoldStream() {
  return nullptr;
}
autoList<unsigned char> *GetPushStream() {
  return nullptr;
}
autoList<unsigned char> *GetReplayMapHash() {
  return nullptr;
}
void SetReplayMapHash(autoList<unsigned char> *) {}
void ResetReplayStreams() {}
void SwapReplayStreams() {}
autoList<unsigned char> *GetMapHash(autoList<unsigned char> *) {
  return nullptr;
}
char *MakeReplayPath(int, int, int) {
  return nullptr;
}
void SaveReplayFile(const char *) {}
void LoadReplayFile(const char *) {}
