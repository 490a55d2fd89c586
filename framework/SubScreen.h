// Off-screen drawing surfaces. A record is made at once; its surface is
// made on first use and deleted around a window-size change.
#pragma once

#include "autoList.h"

struct SubScreen_st {
  int width;
  int height;
  int alpha;
  // The kit's render target, -1 while not made.
  int handle;
};
TOLVO_TYPE_NAME(SubScreen_st, "struct SubScreen_st");

// The kit handle of the current drawing target; -2 is the back buffer.
extern int CurrDrawScreen;

SubScreen_st *CreateSubScreen(int width, int height, int alpha);
int GetHandle(SubScreen_st *screen);
void ChangeDrawScreen(SubScreen_st *screen);
void ChangeDrawScreen(int handle);
void ReleaseSubScreen(SubScreen_st *screen);
void UnloadAllSubScreenHandle();
autoList<SubScreen_st *> *getSubScreenList();
