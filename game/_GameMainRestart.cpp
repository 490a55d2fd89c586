#include "_GameMain.h"

void ResetBornPos() {}
void RestartPlayer() {}
void CreateRespawnPoint(int, int, int) {}
void DrawRespawnPoint() {}
void PauseGame() {}
void SaveDeathReplay() {}
