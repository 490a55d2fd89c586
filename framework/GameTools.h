// Printing, the screen curtain and the scene-loop counter.
#pragma once

#include "autoList.h"

struct PrintSetting_st {
  // Colour values of the kit (KitMakeColor).
  int colour;
  int outline;
  int outlineColour;
};

struct PrintOrder_st {
  int x;
  int y;
  // The request's own copy.
  char *text;
  PrintSetting_st setting;
};

extern PrintSetting_st PrintSetting;
// The print cursor: an origin, a line height and the place relative to
// the origin. A new line is PrintCursorY += PrintLineHeight with
// PrintCursorX := 0.
extern int PrintOriginX;
extern int PrintOriginY;
extern int PrintLineHeight;
extern int PrintCursorX;
extern int PrintCursorY;

void SetPrint(int x, int y, int lineHeight);
// Prints at the cursor and moves it right by the text's width, which it
// returns.
int Print(const char *text);
int PrintFunc(PrintOrder_st *order);
// White text without outline.
void ResetPrint();

// The curtain: 0 shows nothing, a positive level lays picture 1 over the
// screen at that alpha, a negative one the same darkened to black.
extern double CurtainLevel;
// FrameCount of the last step.
extern int CurtainFrame;
// Pending levels, one a frame.
extern fifoList<double> *CurtainQueue;

// Replaces the pending levels with a straight run, one a frame, from the
// current level to the target, reached on the frame after `frames` frames.
void FadeCurtain(int frames, double target);
// Steps and draws the curtain, at most once per frame number.
void CurtainEachFrame();
// Draws the level now; the curtain's own state stays.
void DrawCurtain(double level);
fifoList<double> *getCurtainQueue();
double readCurtainLevel(fifoList<double> *queue);

// A scene loop runs LoopCounter from 0 to LoopLength, one frame a value,
// between a push and a pop, so loops nest.
extern int LoopCounter;
extern int LoopLength;
extern autoList<int> *LoopCounterStack;

void pushLoopCounter();
void popLoopCounter();
