// Short-lived pictures that animate and move by themselves as tasks:
// particles, sparks, meteors; and the camera's view test.
#pragma once

struct taskList;

// The world pixel shown at the top-left corner of the logical screen.
extern double CameraX;
extern double CameraY;

struct CommonEffectSetting_st {
  // Nonzero: animate from the first picture up to this one, then end.
  int lastPicture;
  // With no last picture: cycle through this many pictures.
  int loopLength;
  int framesPerPicture;
  // Applied to the x and y speeds every frame.
  double friction;
  // The position is in screen pixels rather than world pixels.
  int screenFixed;
  int addBlend;
  // Corners of the visible area relative to the screen's top-left corner,
  // x in bits 0-11 and y in bits 12-23, each a signed 12-bit value.
  int areaMin;
  int areaMax;
  int bright;
  double brightR;
  double brightG;
  double brightB;
};

struct CommonEffect_st {
  int frame;
  int picture;
  CommonEffectSetting_st setting;
  double x, y, angle, zoom, alpha;
  double vx, vy, vangle, vzoom, valpha;
  double ax, ay, aangle, azoom, aalpha;
  int outOfView;
};

// The template every new effect copies.
extern CommonEffectSetting_st CommonEffectSetting;

// Packs an area corner the way the template holds it.
int PackAreaCorner(int x, int y);

void ResetCommonEffect();
void AddCommonEffect(int picture, double x, double y, double angle, double zoom,
                     double alpha, double vx, double vy, double vangle,
                     double vzoom, double valpha, double ax, double ay,
                     double aangle, double azoom, double aalpha,
                     taskList *list);
// Draws and moves the effect once; 0 when it has finished.
int EachFrameCommonEffect(void *effect);
// Frees a pool record: the release of every effect's task.
void ReleaseCell(void *record);
int IsInCamera(double x, double y, double margin);
