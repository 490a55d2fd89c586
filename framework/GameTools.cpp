/*
 * Draws text at a moving print cursor, with an optional outline, steps a full-screen curtain by
 * one queued level per frame, and saves and restores the scene-loop counter on a stack. Print
 * builds a request from the cursor and the current PrintSetting, and PrintFunc draws it.
 * FadeCurtain fills the curtain queue and CurtainEachFrame empties it one value per frame number.
 * The queue and the loop stack are made on first use.
 */
#include "GameTools.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Kit.h"
#include "Tools.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PrintSetting_st PrintSetting;
int PrintOriginX;
int PrintOriginY;
int PrintLineHeight;
int PrintCursorX;
int PrintCursorY;

double CurtainLevel;
int CurtainFrame = -1;
fifoList<double> *CurtainQueue;

int LoopCounter;
int LoopLength;
autoList<int> *LoopCounterStack;

namespace {

constexpr int PlaceLimit = 1000000000;
constexpr int LongestFade = 3600;
constexpr int CurtainPicture = 1;
constexpr int OutlineReach = 1;

void drawText(int x, int y, const char *text, int colour) {
  KitDrawText(x, y, text, colour, 0);
}

// Under the text, in all nine places a pixel around it, its own included.
void drawOutline(const PrintOrder_st *order) {
  for (int dx = -OutlineReach; dx <= OutlineReach; ++dx)
    for (int dy = -OutlineReach; dy <= OutlineReach; ++dy)
      drawText(order->x + dx, order->y + dy, order->text,
               order->setting.outlineColour);
}

void drawCurtainPicture(double alpha, bool dark) {
  DrawSetting.alpha = alpha;
  DrawSetting.alphaBlend = 1;
  if (dark)
    setBrightParam(0, 0, 0);
  DrawRect_LTRB(CurtainPicture, 0, 0, LogicalWidth, LogicalHeight);
  // Put back to its defaults so the curtain's alpha and blending do not carry into later drawing.
  DrawSetting = {};
}

autoList<int> *getLoopCounterStack() {
  if (LoopCounterStack == nullptr)
    LoopCounterStack = new autoList<int>();
  return LoopCounterStack;
}

} // namespace

void SetPrint(int x, int y, int lineHeight) {
  if (x < -PlaceLimit || x > PlaceLimit)
    errorExit(__FILE__, 163, "SetPrint");
  if (y < -PlaceLimit || y > PlaceLimit)
    errorExit(__FILE__, 164, "SetPrint");
  PrintOriginX = x;
  PrintOriginY = y;
  PrintLineHeight = lineHeight;
  // Each call starts the cursor at the origin again; the line height is stored unchecked.
  PrintCursorX = 0;
  PrintCursorY = 0;
}

int Print(const char *text) {
  // The request holds its own copy of the text, which is freed with the request as soon as
  // PrintFunc returns.
  auto *order = static_cast<PrintOrder_st *>(memAlloc(sizeof(PrintOrder_st)));
  *order = {PrintOriginX + PrintCursorX, PrintOriginY + PrintCursorY,
            strDup(text), PrintSetting};
  PrintFunc(order);
  memFree(order->text);
  memFree(order);
  // Only PrintCursorX moves, by the width measured for the whole text.
  int width = KitMeasureText(text, int(std::strlen(text)), 0);
  PrintCursorX += width;
  return width;
}

int PrintFunc(PrintOrder_st *order) {
  // The outline is drawn first so that the text in its own colour lands on top of it.
  if (order->setting.outline)
    drawOutline(order);
  drawText(order->x, order->y, order->text, order->setting.colour);
  return 0;
}

void ResetPrint() {
  PrintSetting = {KitMakeColor(255, 255, 255), 0, 0};
}

fifoList<double> *getCurtainQueue() {
  if (CurtainQueue == nullptr)
    CurtainQueue = new fifoList<double>();
  return CurtainQueue;
}

double readCurtainLevel(fifoList<double> *queue) {
  return queue->Dequeue();
}

void FadeCurtain(int frames, double target) {
  const int n = std::clamp(frames, 0, LongestFade);
  target = std::clamp(target, -1.0, 1.0);
  const double start = std::clamp(CurtainLevel, -1.0, 1.0);
  fifoList<double> *queue = getCurtainQueue();
  // Any fade still pending is dropped, and the new one starts from the level last shown.
  queue->Clear();
  // With no frames the target is the only entry, so the next step jumps straight to it.
  if (n == 0) {
    queue->Enqueue(target);
    return;
  }
  // This makes n + 1 levels: the start, n - 1 even steps, then the target. For frames 4 from 0 to
  // 1 the queue holds 0, 0.25, 0.5, 0.75, 1, so the first step repeats the current level and the
  // fifth step reaches the target.
  queue->Enqueue(start);
  for (int i = 1; i < n; ++i)
    queue->Enqueue(start + (double(i) / n) * (target - start));
  queue->Enqueue(target);
}

void CurtainEachFrame() {
  // CurtainFrame starts at -1, so frame 0 steps; a second call in the same frame does nothing.
  if (FrameCount <= CurtainFrame)
    return;
  CurtainFrame = FrameCount;
  fifoList<double> *queue = getCurtainQueue();
  // An empty queue keeps the last level, so the curtain stays as it is.
  double level = queue->IsEmpty() ? CurtainLevel : readCurtainLevel(queue);
  CurtainLevel = std::clamp(level, -1.0, 1.0);
  // Level 0 draws nothing; a negative level is drawn darkened at its magnitude.
  if (CurtainLevel != 0)
    drawCurtainPicture(std::fabs(CurtainLevel), CurtainLevel < 0);
}

void DrawCurtain(double level) {
  // Unlike CurtainEachFrame, this neither clamps nor stores the level, and 0 still draws at alpha
  // 0; anything below -1 is drawn fully dark.
  if (level >= 1)
    drawCurtainPicture(1, false);
  else if (level < -1)
    drawCurtainPicture(1, true);
  else if (level < 0)
    drawCurtainPicture(-level, true);
  else
    drawCurtainPicture(level, false);
}

void pushLoopCounter() {
  autoList<int> *stack = getLoopCounterStack();
  // The counter goes on first and the length second; popLoopCounter takes them off in the opposite
  // order.
  stack->AddElement(LoopCounter);
  stack->AddElement(LoopLength);
}

void popLoopCounter() {
  autoList<int> *stack = getLoopCounterStack();
  LoopLength = stack->UnaddElement();
  LoopCounter = stack->UnaddElement();
}
