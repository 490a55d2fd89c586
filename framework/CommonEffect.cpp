/*
 * Runs effects as tasks. AddCommonEffect copies the current template setting into a pool record.
 * Each run, EachFrameCommonEffect picks the animation picture and draws it through the quad chain
 * when its screen position lies in the setting's area, then steps the motion. An effect ends when
 * its animation runs out, after too many runs out of view, or once its alpha is zero or below.
 */
#include "CommonEffect.h"

#include "DrawPicture.h"
#include "Ground.h"
#include "MemAlloc.h"
#include "System.h"
#include "taskList.h"

#include <algorithm>
#include <cstring>

double CameraX;
double CameraY;
CommonEffectSetting_st CommonEffectSetting;

namespace {

constexpr int ScreenWidth = LogicalWidth;
constexpr int ScreenHeight = LogicalHeight;
constexpr int LongestStep = 1000000000;
// An effect ends on its 22nd consecutive run outside the visible area.
constexpr int OutOfViewRuns = 20;

// Sign-extends the low 12 bits: 0xF9C, the packing of -100, gives 3996 - 4096 = -100. Corners
// outside -2048..2047 wrap.
int signed12(int bits) {
  return (bits & 0x800) ? (bits & 0xFFF) - 0x1000 : bits & 0xFFF;
}
int cornerX(int packed) {
  return signed12(packed);
}
int cornerY(int packed) {
  return signed12(packed >> 12);
}

// The picture of this run, or -1 when the animation has run out.
int currentPicture(CommonEffect_st &e) {
  CommonEffectSetting_st &s = e.setting;
  if (s.lastPicture == 0 && s.loopLength == 0)
    return e.picture;
  // The clamped rate is written back into the effect's own copy, so a zero or negative rate acts
  // as one picture per run.
  s.framesPerPicture = std::clamp(s.framesPerPicture, 1, LongestStep);
  int step = e.frame / s.framesPerPicture;
  // With picture 10, 4 runs a picture and last picture 13, frames 12-15 show 13 and frame 16 gives
  // 14, which ends the effect. With a loop of 3 instead, frame 13 is step 3 and shows picture 10
  // again.
  if (s.lastPicture != 0) {
    int picture = e.picture + step;
    return picture > s.lastPicture ? -1 : picture;
  }
  return e.picture + step % s.loopLength;
}

bool inView(const CommonEffect_st &e, double sx, double sy) {
  const CommonEffectSetting_st &s = e.setting;
  return cornerX(s.areaMin) <= sx && sx <= cornerX(s.areaMax) &&
         cornerY(s.areaMin) <= sy && sy <= cornerY(s.areaMax);
}

void draw(const CommonEffect_st &e, int picture, double sx, double sy) {
  const CommonEffectSetting_st &s = e.setting;
  // Add blending wins over alpha blending. DrawSetting is cleared whole afterwards so these flags
  // do not reach the next draw.
  DrawSetting.alpha = e.alpha;
  if (s.addBlend)
    DrawSetting.addBlend = 1;
  else
    DrawSetting.alphaBlend = 1;
  if (s.bright)
    setBrightParam(s.brightR, s.brightG, s.brightB);
  DrawBegin(picture, sx, sy);
  DrawRotate(e.angle);
  DrawZoom_X(e.zoom);
  DrawEnd();
  std::memset(&DrawSetting, 0, sizeof DrawSetting);
}

// Positions move with the speeds of the previous frame; friction acts on
// the x and y speeds only.
void move(CommonEffect_st &e) {
  e.x += e.vx;
  e.y += e.vy;
  e.angle += e.vangle;
  e.zoom += e.vzoom;
  e.alpha += e.valpha;
  e.vangle += e.aangle;
  e.vzoom += e.azoom;
  e.valpha += e.aalpha;
  // Acceleration is added before friction: vx 2, ax 1 and friction 0.5 give 1.5.
  e.vx = (e.vx + e.ax) * e.setting.friction;
  e.vy = (e.vy + e.ay) * e.setting.friction;
}

} // namespace

int PackAreaCorner(int x, int y) {
  return (x & 0xFFF) | (y & 0xFFF) << 12;
}

void ResetCommonEffect() {
  std::memset(&CommonEffectSetting, 0, sizeof CommonEffectSetting);
  CommonEffectSetting.friction = 1.0;
  CommonEffectSetting.areaMin = PackAreaCorner(-ScreenWidth, -ScreenHeight);
  CommonEffectSetting.areaMax =
      PackAreaCorner(2 * ScreenWidth, 2 * ScreenHeight);
}

void AddCommonEffect(int picture, double x, double y, double angle, double zoom,
                     double alpha, double vx, double vy, double vangle,
                     double vzoom, double valpha, double ax, double ay,
                     double aangle, double azoom, double aalpha,
                     taskList *list) {
  // The template is copied by value, so later changes to CommonEffectSetting leave running effects
  // alone.
  auto *e = static_cast<CommonEffect_st *>(memAlloc(sizeof(CommonEffect_st)));
  *e = {0,      picture, CommonEffectSetting,
        x,      y,       angle,
        zoom,   alpha,   vx,
        vy,     vangle,  vzoom,
        valpha, ax,      ay,
        aangle, azoom,   aalpha,
        0};
  AddTask(list, EachFrameCommonEffect, e, ReleaseCell);
}

int EachFrameCommonEffect(void *effect) {
  CommonEffect_st &e = *static_cast<CommonEffect_st *>(effect);
  int picture = currentPicture(e);
  if (picture == -1)
    return 0;
  // The frame advances only after the picture is chosen, so the first run shows the first picture.
  ++e.frame;
  double sx = e.setting.screenFixed ? e.x : e.x - CameraX;
  double sy = e.setting.screenFixed ? e.y : e.y - CameraY;
  if (!inView(e, sx, sy)) {
    if (e.outOfView > OutOfViewRuns)
      return 0;
    ++e.outOfView;
  } else {
    e.outOfView = 0;
    draw(e, picture, sx, sy);
  }
  move(e);
  // Checked after the move, so the last draw still used the previous, positive alpha.
  return e.alpha > 0 ? 1 : 0;
}

void ReleaseCell(void *record) {
  memFree(record);
}

int IsInCamera(double x, double y, double margin) {
  if (margin < 0)
    errorExit(__FILE__, 182, "IsInCamera");
  double sx = x - CameraX, sy = y - CameraY;
  // Bounds are inclusive: with margin 10, a point 10 pixels left of the screen counts and one 11
  // pixels left does not.
  return -margin <= sx && sx <= margin + ScreenWidth && -margin <= sy &&
                 sy <= margin + ScreenHeight
             ? 1
             : 0;
}
