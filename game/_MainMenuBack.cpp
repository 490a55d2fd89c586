/*
 * Keeps the menus' moving background. A list of boxes drift with randomly nudged speeds, wrap
 * through a field larger than the screen, and ease their colour and zoom toward targets that are
 * now and then drawn again. Beneath them a picture slides very slowly toward the screen's
 * bottom-right. InitMenuBack needs MenuRandom already made, DrawMenuBack advances and draws one
 * frame, and ReleaseMenuBack frees the boxes and the banner layer. The fade helpers run a fixed
 * number of background frames so a curtain fade has time to finish.
 */
#include "_MainMenu.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Music.h"
#include "_GameTools.h"
#include "taskList.h"

#include <algorithm>

autoList<WallBox_st *> *MenuBoxes;
RandomState_st *MenuRandom;
double MenuPictureX;
double MenuPictureY;
double MenuPictureTargetX;
double MenuPictureTargetY;
double MenuBoxSpin;
taskList *BannerLayer;

namespace {

constexpr int BoxCount = 100;
constexpr int BoxPicture = 53;
constexpr int DriftingPicture = 54;
constexpr double MostSpeed = 2;
constexpr double SpeedNudge = 0.01;
constexpr double ColourKeep = 0.97;
constexpr double TargetChance = 0.01;
constexpr double StartZoom = 10;
constexpr double DriftKeep = 0.9999;
constexpr double StartSpin = 0.01;
constexpr double RestSpin = 0.001;
constexpr double SpinKeep = 0.9999;

// Boxes roam a field of 1200 x 1000 pixels around the screen.
constexpr double FieldLeft = -200;
constexpr double FieldTop = -200;
constexpr double FieldRight = 1000;
constexpr double FieldBottom = 800;

constexpr int MenuFadeFrames = 30;
constexpr int FadeOutLoop = 40;

double draw() {
  return rndReal(MenuRandom);
}

// -1 to 1.
double drawSigned() {
  return 2 * draw() - 1;
}

// Moves value toward target, keeping the fraction keep of the distance. For example, value 0,
// target 1 and keep 0.97 give 0.03.
double ease(double value, double target, double keep) {
  return target + (value - target) * keep;
}

WallBox_st *newBox() {
  auto *box = new WallBox_st();
  box->x = LogicalWidth * draw();
  box->y = LogicalHeight * draw();
  box->vx = MostSpeed * drawSigned();
  box->vy = MostSpeed * drawSigned();
  box->red = draw();
  box->green = draw();
  box->blue = draw();
  box->targetRed = draw();
  box->targetGreen = draw();
  box->targetBlue = draw();
  box->zoom = StartZoom;
  // Boxes start at zoom 10 and shrink toward a target between 1 and 5.
  box->targetZoom = 3 * draw() + 1;
  return box;
}

// Speed is at most 2 pixels a frame, so one wrap is always enough. For example, x = -201 becomes
// 999.
void wrap(WallBox_st *box) {
  const double width = FieldRight - FieldLeft;
  const double height = FieldBottom - FieldTop;
  if (box->x < FieldLeft)
    box->x += width;
  if (box->y < FieldTop)
    box->y += height;
  if (box->x > FieldRight)
    box->x -= width;
  if (box->y > FieldBottom)
    box->y -= height;
}

// Each target changes now and then, taking a fresh draw when it does.
void maybeRetarget(double &target, double scale, double offset) {
  // Each call takes one draw for the 1% chance and, on a hit, a second draw for the new target.
  if (draw() < TargetChance)
    target = scale * draw() + offset;
}

void moveBox(WallBox_st *box) {
  box->x += box->vx;
  box->y += box->vy;
  wrap(box);
  // The position moves first; only then is the speed nudged by up to ±0.01 and clamped to ±2.
  box->vx =
      std::clamp(box->vx + SpeedNudge * drawSigned(), -MostSpeed, MostSpeed);
  box->vy =
      std::clamp(box->vy + SpeedNudge * drawSigned(), -MostSpeed, MostSpeed);
  box->red = ease(box->red, box->targetRed, ColourKeep);
  box->green = ease(box->green, box->targetGreen, ColourKeep);
  box->blue = ease(box->blue, box->targetBlue, ColourKeep);
  box->zoom = ease(box->zoom, box->targetZoom, ColourKeep);
  maybeRetarget(box->targetRed, 1, 0);
  maybeRetarget(box->targetGreen, 1, 0);
  maybeRetarget(box->targetBlue, 1, 0);
  maybeRetarget(box->targetZoom, 4, 1);
}

void drawBox(const WallBox_st *box) {
  setBrightParam(box->red, box->green, box->blue);
  DrawBegin(BoxPicture, box->x, box->y);
  DrawZoom_X(box->zoom);
  // The rotation angle grows with x + y, so boxes in different places turn differently. Resetting
  // DrawSetting afterwards keeps the tint and zoom from carrying over into the next draw.
  DrawRotate((box->x + box->y) * MenuBoxSpin);
  DrawEnd();
  DrawSetting = {};
}

void drawDriftingPicture() {
  DrawSimple(DriftingPicture, MenuPictureX, MenuPictureY);
  // With keep 0.9999 the picture moves very slowly. After 10000 frames about 37% of the distance
  // is still left.
  MenuPictureX = ease(MenuPictureX, MenuPictureTargetX, DriftKeep);
  MenuPictureY = ease(MenuPictureY, MenuPictureTargetY, DriftKeep);
}

void deleteBox(WallBox_st *box) {
  delete box;
}

} // namespace

void InitMenuBack() {
  MenuBoxes = new autoList<WallBox_st *>();
  for (int i = 0; i < BoxCount; ++i)
    MenuBoxes->AddElement(newBox());
  MenuBoxSpin = StartSpin;
  MenuPictureX = MenuPictureY = 0;
  // The target lines the picture's bottom-right corner up with the screen's.
  MenuPictureTargetX = LogicalWidth - GetPicWidth(DriftingPicture);
  MenuPictureTargetY = LogicalHeight - GetPicHeight(DriftingPicture);
  BannerLayer = newTaskList();
}

void ReleaseMenuBack() {
  releaseList(MenuBoxes, deleteBox);
  MenuBoxes = nullptr;
  deleteTaskList(BannerLayer);
  BannerLayer = nullptr;
}

void DrawMenuBack() {
  drawDriftingPicture();
  for (int i = 0; i < MenuBoxes->count; ++i) {
    WallBox_st *box = MenuBoxes->GetElement(i);
    moveBox(box);
    drawBox(box);
  }
  // The boxes' rotation per unit of position eases from 0.01 toward 0.001.
  MenuBoxSpin = ease(MenuBoxSpin, RestSpin, SpinKeep);
}

void RunMenuFadeLoop() {
  RunFadeLoop(DrawMenuBack);
}

void RunFadeLoop(void (*drawBack)()) {
  pushLoopCounter();
  LoopLength = FadeOutLoop;
  // The counter runs from 0 to 40 inclusive, which is 41 frames. The loop sits between
  // pushLoopCounter and popLoopCounter.
  for (LoopCounter = 0; LoopCounter <= LoopLength; ++LoopCounter) {
    drawBack();
    EachFrame();
  }
  popLoopCounter();
}

void FadeOutMenu(int keepMusic) {
  if (!keepMusic)
    MusicFade(MenuFadeFrames, 0);
  FadeCurtain(MenuFadeFrames, -1);
  RunMenuFadeLoop();
}

void ResumeMenuMusic() {
  MusicPlay(1.0, MenuTrack);
  FadeCurtain(MenuFadeFrames, 0);
  InputLock = 1;
}
