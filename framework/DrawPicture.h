// Drawing pictures: a draw request made from the one-shot draw settings,
// drawn at once or queued on a task list, and the quad chain.
#pragma once

#include "Picture.h"

struct taskList;

struct DrawSetting_st {
  // Queue the request here instead of drawing it now.
  taskList *layer;
  // Resolve the picture in this cluster instead of the current one.
  PicCluster *picCluster;
  int nearest;
  // The picture value is a kit graphic handle of this size.
  int rawHandle;
  int rawWidth;
  int rawHeight;
  double alpha;
  int alphaBlend;
  // Ignored when alphaBlend is set.
  int addBlend;
  double brightR;
  double brightG;
  double brightB;
  int bright;
};

// A quad ('F') has the corners top-left, top-right, bottom-right and
// bottom-left; a rectangle ('R') left, top, right, bottom; a point ('S')
// x, y.
struct DrawShape_st {
  int kind;
  double coords[8];
};

constexpr int QuadShape = 'F';
constexpr int RectangleShape = 'R';
constexpr int PointShape = 'S';

struct DrawOrder_st {
  int picture;
  DrawShape_st *shape;
  DrawSetting_st setting;
};

// Every user clears it whole after its draw.
extern DrawSetting_st DrawSetting;
// Added to every coordinate when a request is drawn.
extern int DrawOffsetX;
extern int DrawOffsetY;
extern DrawShape_st *OpenQuad;
extern int OpenQuadPicture;
extern double OpenQuadX;
extern double OpenQuadY;

void DrawSimple(int picture, double x, double y);
void DrawRect_LTRB(int picture, double left, double top, double right,
                   double bottom);
void DrawRect_XYWH(int picture, double x, double y, double width,
                   double height);

// The quad chain: a quad of the picture's size centred on the origin,
// turned, scaled and moved, then centred on (x, y) and drawn by DrawEnd.
void DrawBegin(int picture, double x, double y);
void DrawSlide(double dx, double dy);
// Radians; clockwise on the screen.
void DrawRotate(double angle);
void DrawZoom_X(double factor);
void DrawEnd();

// Takes over the shape.
void drawPicCommon(int picture, DrawShape_st *shape);
// Task-list callbacks of queued requests: draws once (returns 0), frees.
int DrawPicFunc(void *order);
void releaseDrawOrder(void *order);

void SetBlend(int mode, double value);
void SetBright(double r, double g, double b);
void setBrightParam(double r, double g, double b);
