/*
 * Turns each draw call into an order holding a shape, a picture and a copy of the one-shot
 * DrawSetting. drawPicCommon either draws the order at once and frees it, or queues it on the
 * setting's layer to be drawn by DrawPicFunc and freed by releaseDrawOrder. Drawing applies only
 * the flags that are set, blits the shape with the draw offsets, and then restores those flags.
 * The quad chain builds one shape in OpenQuad between DrawBegin and DrawEnd, so only one chain can
 * be open at a time.
 */
#include "DrawPicture.h"

#include "Kit.h"
#include "taskList.h"

#include <algorithm>
#include <cmath>

DrawSetting_st DrawSetting;
int DrawOffsetX;
int DrawOffsetY;
// The open chain's shape, held here until DrawEnd hands it to drawPicCommon.
DrawShape_st *OpenQuad;
int OpenQuadPicture;
double OpenQuadX;
double OpenQuadY;

namespace {

constexpr int NormalBlend = 0;
constexpr int AlphaBlend = 1;
constexpr int AddBlend = 2;
constexpr int NearestSampling = 0;
constexpr int BilinearSampling = 1;
constexpr int FullChannel = 255;
constexpr int SizeLimit = 1000000000;
constexpr double CoordinateLimit = 1000000000.0;
constexpr double DimmestBright = -0.5;
constexpr double BrightestBright = 2.0;

// value clamped to 0..1 and scaled to 0..255, rounded; -1 for a value that
// is not a number.
int toChannel(double value) {
  // For example, 0.5 gives 128 after rounding, and 2.0 clamps to 255.
  double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
  double scaled = clamped * FullChannel + 0.5;
  return scaled >= 0 && scaled < FullChannel + 1 ? int(scaled) : -1;
}

bool isBrightFactor(double value) {
  // SetBright accepts -0.5 to 2.0, but toChannel then clamps, so every factor below 0 acts as 0
  // and every one above 1 as 255.
  return value >= DimmestBright && value <= BrightestBright;
}

bool isChannel(int value) {
  return value >= 0 && value <= FullChannel;
}

void ResetBlend() {
  if (KitSetBlend(NormalBlend, 0) != 0)
    errorExit(__FILE__, 66, "ResetBlend");
}

void ResetBright() {
  if (KitSetBrightness(FullChannel, FullChannel, FullChannel) != 0)
    errorExit(__FILE__, 93, "ResetBright");
}

DrawShape_st *newShape(int kind) {
  auto *shape = static_cast<DrawShape_st *>(memAlloc(sizeof(DrawShape_st)));
  shape->kind = kind;
  return shape;
}

void freeDrawOrder(DrawOrder_st *order) {
  memFree(order->shape);
  memFree(order);
}

// Only the flags that are set touch the kit.
void applySetting(const DrawSetting_st &setting) {
  // Each flag applied here is undone by restoreSetting, which sets normal blend, bilinear sampling
  // and full brightness rather than any earlier kit state.
  if (setting.picCluster != nullptr)
    PicClusterOverride = setting.picCluster;
  if (setting.alphaBlend)
    SetBlend(AlphaBlend, setting.alpha);
  else if (setting.addBlend)
    SetBlend(AddBlend, setting.alpha);
  if (setting.nearest)
    KitSetSamplingMode(NearestSampling);
  if (setting.bright)
    SetBright(setting.brightR, setting.brightG, setting.brightB);
}

void restoreSetting(const DrawSetting_st &setting) {
  if (setting.picCluster != nullptr)
    PicClusterOverride = nullptr;
  if (setting.alphaBlend || setting.addBlend)
    ResetBlend();
  if (setting.nearest)
    KitSetSamplingMode(BilinearSampling);
  if (setting.bright)
    ResetBright();
}

float placed(double coordinate, double offset) {
  return float(coordinate + offset);
}

// Quads are given by pixel centres, half a pixel from the corners that
// points and rectangles name.
void blitQuad(const double *c, int graphic, double ox, double oy) {
  ox -= 0.5;
  oy -= 0.5;
  if (KitBlitQuadF(placed(c[0], ox), placed(c[1], oy), placed(c[2], ox),
                   placed(c[3], oy), placed(c[4], ox), placed(c[5], oy),
                   placed(c[6], ox), placed(c[7], oy), graphic, 1) != 0)
    errorExit(__FILE__, 178, "DrawPicFunc");
}

void blitRectangle(const double *c, int graphic, double ox, double oy) {
  if (KitBlitStretchedF(placed(c[0], ox), placed(c[1], oy), placed(c[2], ox),
                        placed(c[3], oy), graphic, 1) != 0)
    errorExit(__FILE__, 218, "DrawPicFunc");
}

void blitPoint(const double *c, int graphic, double ox, double oy) {
  if (KitBlitAtF(placed(c[0], ox), placed(c[1], oy), graphic, 1) != 0)
    errorExit(__FILE__, 252, "DrawPicFunc");
}

void blitShape(const DrawShape_st *shape, int graphic) {
  // Offsets are read when the order is drawn, so a queued order uses the offsets in force when its
  // list runs.
  const double ox = DrawOffsetX, oy = DrawOffsetY;
  switch (shape->kind) {
  case QuadShape:
    return blitQuad(shape->coords, graphic, ox, oy);
  case RectangleShape:
    return blitRectangle(shape->coords, graphic, ox, oy);
  case PointShape:
    return blitPoint(shape->coords, graphic, ox, oy);
  default:
    errorExit(__FILE__, 259, "DrawPicFunc");
  }
}

void requireOpenQuad(int line, const char *operation) {
  if (OpenQuad == nullptr)
    errorExit(__FILE__, line, operation);
}

template <typename Move> void moveOpenQuad(Move move) {
  double *c = OpenQuad->coords;
  // Coordinates are x, y pairs, so all four corners are moved alike.
  for (int corner = 0; corner < 4; ++corner)
    move(c[2 * corner], c[2 * corner + 1]);
}

} // namespace

void drawPicCommon(int picture, DrawShape_st *shape) {
  auto *order = static_cast<DrawOrder_st *>(memAlloc(sizeof(DrawOrder_st)));
  order->picture = picture;
  order->shape = shape;
  // Copied by value, so the caller may clear DrawSetting right after the call even when the order
  // is queued.
  order->setting = DrawSetting;
  if (order->setting.layer != nullptr) {
    AddTask(order->setting.layer, DrawPicFunc, order, releaseDrawOrder);
    return;
  }
  DrawPicFunc(order);
  // An order drawn at once is freed here; a queued one is freed by releaseDrawOrder through the
  // task list.
  freeDrawOrder(order);
}

int DrawPicFunc(void *request) {
  const auto *order = static_cast<const DrawOrder_st *>(request);
  const DrawSetting_st &setting = order->setting;
  applySetting(setting);
  int graphic =
      setting.rawHandle ? order->picture : GetPicHandle(order->picture);
  blitShape(order->shape, graphic);
  restoreSetting(setting);
  return 0;
}

void releaseDrawOrder(void *request) {
  freeDrawOrder(static_cast<DrawOrder_st *>(request));
}

void SetBlend(int mode, double value) {
  // A value outside 0..1 is clamped. Only a value that is not a number gives -1 and stops the
  // program.
  int parameter = toChannel(value);
  if (!isChannel(parameter))
    errorExit(__FILE__, 61, "SetBlend");
  if (KitSetBlend(mode, parameter) != 0)
    errorExit(__FILE__, 62, "SetBlend");
}

void SetBright(double r, double g, double b) {
  if (!isBrightFactor(r))
    errorExit(__FILE__, 73, "SetBright");
  if (!isBrightFactor(g))
    errorExit(__FILE__, 74, "SetBright");
  if (!isBrightFactor(b))
    errorExit(__FILE__, 75, "SetBright");
  int red = toChannel(r), green = toChannel(g), blue = toChannel(b);
  if (!isChannel(red))
    errorExit(__FILE__, 85, "SetBright");
  if (!isChannel(green))
    errorExit(__FILE__, 86, "SetBright");
  if (!isChannel(blue))
    errorExit(__FILE__, 87, "SetBright");
  if (KitSetBrightness(red, green, blue) != 0)
    errorExit(__FILE__, 89, "SetBright");
}

void setBrightParam(double r, double g, double b) {
  // Only records the factors; applySetting checks and applies them when the order is drawn.
  DrawSetting.bright = 1;
  DrawSetting.brightR = r;
  DrawSetting.brightG = g;
  DrawSetting.brightB = b;
}

void DrawRect_LTRB(int picture, double left, double top, double right,
                   double bottom) {
  if (!(left >= -CoordinateLimit && left <= CoordinateLimit - 1))
    errorExit(__FILE__, 323, "DrawRect_LTRB");
  if (!(top >= -CoordinateLimit && top <= CoordinateLimit - 1))
    errorExit(__FILE__, 324, "DrawRect_LTRB");
  // Right must be at least one unit past left, so a zero or negative width fails, and
  // DrawRect_XYWH inherits this rule.
  if (!(right >= left + 1 && right <= CoordinateLimit))
    errorExit(__FILE__, 325, "DrawRect_LTRB");
  if (!(bottom >= top + 1 && bottom <= CoordinateLimit))
    errorExit(__FILE__, 326, "DrawRect_LTRB");
  DrawShape_st *shape = newShape(RectangleShape);
  double corners[] = {left, top, right, bottom};
  std::copy(corners, corners + 4, shape->coords);
  drawPicCommon(picture, shape);
}

void DrawRect_XYWH(int picture, double x, double y, double width,
                   double height) {
  DrawRect_LTRB(picture, x, y, x + width, y + height);
}

void DrawSimple(int picture, double x, double y) {
  if (!(x >= -CoordinateLimit && x <= CoordinateLimit))
    errorExit(__FILE__, 346, "DrawSimple");
  if (!(y >= -CoordinateLimit && y <= CoordinateLimit))
    errorExit(__FILE__, 347, "DrawSimple");
  DrawShape_st *shape = newShape(PointShape);
  shape->coords[0] = x;
  shape->coords[1] = y;
  drawPicCommon(picture, shape);
}

void DrawBegin(int picture, double x, double y) {
  if (OpenQuad != nullptr)
    errorExit(__FILE__, 376, "DrawBegin");
  int width, height;
  // A raw handle has no picture to measure, so its size comes from the setting.
  if (DrawSetting.rawHandle) {
    width = DrawSetting.rawWidth;
    height = DrawSetting.rawHeight;
    if (width < 1 || width > SizeLimit)
      errorExit(__FILE__, 388, "DrawBegin");
    if (height < 1 || height > SizeLimit)
      errorExit(__FILE__, 389, "DrawBegin");
  } else {
    width = GetPicWidth(picture);
    height = GetPicHeight(picture);
  }
  // A 100 by 50 picture gives the corners (-50, -25), (50, -25), (50, 25) and (-50, 25).
  const double hw = width / 2.0, hh = height / 2.0;
  OpenQuad = newShape(QuadShape);
  const double corners[] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
  std::copy(corners, corners + 8, OpenQuad->coords);
  OpenQuadPicture = picture;
  OpenQuadX = x;
  OpenQuadY = y;
}

void DrawSlide(double dx, double dy) {
  requireOpenQuad(416, "DrawSlide");
  moveOpenQuad([&](double &x, double &y) {
    x += dx;
    y += dy;
  });
}

void DrawRotate(double angle) {
  requireOpenQuad(431, "DrawRotate");
  // With an angle of pi/2, the corner (50, -25) goes to (25, 50). The top-right corner ends at the
  // bottom-right, turning clockwise with y pointing down.
  const double c = std::cos(angle), s = std::sin(angle);
  moveOpenQuad([&](double &x, double &y) {
    const double turnedX = x * c - y * s;
    y = x * s + y * c;
    x = turnedX;
  });
}

void DrawZoom_X(double factor) {
  requireOpenQuad(451, "DrawZoom_X");
  // Scales about the quad's centre, so a DrawSlide made earlier is scaled too: sliding 10 and then
  // zooming by 2 moves the quad by 20.
  moveOpenQuad([&](double &x, double &y) {
    x *= factor;
    y *= factor;
  });
}

void DrawEnd() {
  requireOpenQuad(478, "DrawEnd");
  moveOpenQuad([](double &x, double &y) {
    x += OpenQuadX;
    y += OpenQuadY;
  });
  DrawShape_st *quad = OpenQuad;
  // Cleared before drawing so a new chain may start at once; the shape now belongs to the order.
  OpenQuad = nullptr;
  drawPicCommon(OpenQuadPicture, quad);
}
