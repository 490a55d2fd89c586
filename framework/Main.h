// The program's entry, its orderly end and the window size.
#pragma once

extern const char BuildText[];
// The part of the build text after its first ':'.
extern const char *const VersionText;

// The start-up; 0 when another instance runs, otherwise it never returns.
int WinMain();
[[noreturn]] void EndProc();
void SetScreenSize(int width, int height);
void DxPrv_SetScreenSize(int width, int height);

// The game's two screens that the start-up hands control to.
void OpeningMain();
void MainMenu();
// The game's first step of the orderly end, while everything still
// stands: it writes what it holds unsaved. A failure never calls it.
void SaveBeforeEnd();
