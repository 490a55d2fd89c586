// Drawing pictures: every blit becomes a textured mesh, so that fractional
// positions, quads, blending and brightness all take one path.
#include "KitMesh.h"
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {
namespace {

constexpr int kNormalBlend = 0;
constexpr int kAlphaBlend = 1;
constexpr int kAddBlend = 2;
constexpr int kLargestChannel = 255;

bool AllFinite(const Corners &corners) {
  return std::all_of(corners.begin(), corners.end(), [](SDL_FPoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  });
}

// Far beyond any target, yet well within an int.
float WithinReach(float coordinate) {
  constexpr float kFarthest = 1 << 24;
  return std::clamp(coordinate, -kFarthest, kFarthest);
}

// The whole pixels the corners touch.
SDL_Rect Bounds(const Corners &corners) {
  auto [left, right] =
      std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  auto [top, bottom] =
      std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  const int x = int(std::floor(WithinReach(left)));
  const int y = int(std::floor(WithinReach(top)));
  return {x, y, int(std::ceil(WithinReach(right))) - x,
          int(std::ceil(WithinReach(bottom))) - y};
}

bool OutOfSight(const SDL_Rect &bounds) {
  SDL_Rect view;
  SDL_RenderGetViewport(CurrentSession().renderer, &view);
  return bounds.x + bounds.w <= 0 || bounds.y + bounds.h <= 0 ||
         bounds.x >= view.w || bounds.y >= view.h;
}

// Without one transparent texel in the texture, sampling cannot make a
// pixel anything but opaque, and blending would only cost.
bool WhollyOpaque(const HandleRecord &source, SDL_Point textureSize) {
  return source.opaque.x == 0 && source.opaque.y == 0 &&
         source.opaque.w == textureSize.x && source.opaque.h == textureSize.y;
}

SDL_BlendMode BlendFor(const HandleRecord &source, SDL_Point textureSize,
                       bool transparent) {
  switch (CurrentSession().blendMode) {
  case kAlphaBlend:
    return SDL_BLENDMODE_BLEND;
  case kAddBlend:
    return SDL_BLENDMODE_ADD;
  default:
    return transparent && source.alpha && !WhollyOpaque(source, textureSize)
               ? SDL_BLENDMODE_BLEND
               : SDL_BLENDMODE_NONE;
  }
}

// Geometry ignores a texture's colour modulation: brightness and the
// blend parameter travel in the vertex colours.
SDL_Color VertexColour() {
  const Session &session = CurrentSession();
  SDL_Color colour = session.brightness;
  colour.a = session.blendMode == kNormalBlend ? kLargestChannel
                                               : session.blendParameter;
  return colour;
}

// The record behind a handle that can be drawn into the current target.
HandleRecord *DrawableSource(int handle) {
  Session &session = CurrentSession();
  HandleRecord *source = session.handles.Find(handle);
  if (!session.running || !source || !source->IsDrawable() ||
      source->texture == TargetTexture(session.target))
    return nullptr;
  return source;
}

// What a picture drawn with a blend shows: the whole of it, or only the
// part that adds light when added.
struct Shown {
  SDL_Rect area;
  Corners corners;
};

Shown ShownPart(const HandleRecord &source, const Corners &corners,
                SDL_BlendMode blend) {
  if (blend != SDL_BLENDMODE_ADD || !source.lit)
    return {source.area, corners};
  SDL_Rect lit = source.lit->LitPartOf(source.area);
  return {lit, CornersOfPart(corners, source.area, lit)};
}

// Unscaled and unturned at whole pixels, every pixel samples the centre of
// a texel, where bilinear sampling gives what nearest gives for less work.
int SamplingFor(const Shown &shown) {
  const Corners &c = shown.corners;
  const bool pixelForPixel =
      c[0].x == std::floor(c[0].x) && c[0].y == std::floor(c[0].y) &&
      c[1].x == c[0].x + shown.area.w && c[1].y == c[0].y && c[2].x == c[1].x &&
      c[2].y == c[0].y + shown.area.h && c[3].x == c[0].x && c[3].y == c[2].y;
  return pixelForPixel ? kNearestSampling : CurrentSession().sampling;
}

// Drawn with a blend and sampled nearest, the fully transparent tiles of a
// target change nothing and no pixel samples across a tile's edge: only
// its drawn tiles need drawing, and no colour they owe is seen.
bool OnlyDrawnTilesShow(const HandleRecord &source, SDL_BlendMode blend,
                        int sampling) {
  return source.drawn && blend != SDL_BLENDMODE_NONE &&
         sampling == kNearestSampling;
}

void CollectDrawnParts(const HandleRecord &source, const Shown &shown,
                       std::vector<Shown> &parts) {
  for (const SDL_Rect &tiles : source.drawn->DrawnRects()) {
    SDL_Rect part;
    if (SDL_IntersectRect(&tiles, &shown.area, &part))
      parts.push_back({part, CornersOfPart(shown.corners, shown.area, part)});
  }
}

bool IsParallelogram(const Corners &c) {
  constexpr float kTolerance = 1e-3f;
  return std::fabs(c[0].x + c[2].x - c[1].x - c[3].x) < kTolerance &&
         std::fabs(c[0].y + c[2].y - c[1].y - c[3].y) < kTolerance;
}

// The part of a shown area whose every sampled texel is opaque: bilinear
// sampling reaches up to a texel beyond a pixel's own. Only an opaque
// blend of an evenly mapped picture may leave it unblended.
SDL_Rect OpaqueCore(const HandleRecord &source, const Shown &shown,
                    SDL_BlendMode blend, int sampling) {
  SDL_Rect core{0, 0, 0, 0};
  if (blend != SDL_BLENDMODE_BLEND || VertexColour().a != kLargestChannel ||
      !IsParallelogram(shown.corners) ||
      !SDL_IntersectRect(&source.opaque, &shown.area, &core))
    return {0, 0, 0, 0};
  const int reach = sampling == kBilinearSampling ? 1 : 0;
  core = {core.x + reach, core.y + reach, core.w - 2 * reach,
          core.h - 2 * reach};
  // The rasteriser skips only whole tiles of 64 x 64 pixels under an
  // opaque draw; a smaller core saves less than its extra draw costs.
  constexpr float kSmallestSide = 128;
  const Corners &c = shown.corners;
  const float across =
      std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) * core.w / shown.area.w;
  const float down =
      std::hypot(c[3].x - c[0].x, c[3].y - c[0].y) * core.h / shown.area.h;
  return across >= kSmallestSide && down >= kSmallestSide
             ? core
             : SDL_Rect{0, 0, 0, 0};
}

int Draw(HandleRecord &source, const Corners &corners, bool transparent) {
  if (!AllFinite(corners))
    return -1;
  SDL_Point textureSize{};
  SDL_QueryTexture(source.texture, nullptr, nullptr, &textureSize.x,
                   &textureSize.y);
  const SDL_BlendMode blend = BlendFor(source, textureSize, transparent);
  const Shown shown = ShownPart(source, corners, blend);
  const SDL_Rect bounds = Bounds(shown.corners);
  if (SDL_RectEmpty(&shown.area) || OutOfSight(bounds))
    return 0;
  const int sampling = SamplingFor(shown);
  // Every blit passes here: the buffers live on from draw to draw.
  static std::vector<Shown> parts;
  static MeshBatch batch;
  parts.clear();
  batch.Clear();
  SDL_Rect core{0, 0, 0, 0};
  if (OnlyDrawnTilesShow(source, blend, sampling)) {
    CollectDrawnParts(source, shown, parts);
  } else {
    PayOwedColoursBeforeReading(source.texture);
    parts.push_back(shown);
    core = OpaqueCore(source, shown, blend, sampling);
  }
  for (const Shown &part : parts)
    batch.Add(BuildMesh(part.corners, part.area, source.area, textureSize,
                        sampling == kBilinearSampling, VertexColour(), core));
  if (batch.vertices.empty())
    return 0;
  MarkDrawn(bounds);
  PrepareSampling(source.texture, sampling);
  return batch.Draw(CurrentSession().renderer, source.texture, blend) ? 0 : -1;
}

int BlitAt(float x, float y, int handle, int transparent) {
  HandleRecord *source = DrawableSource(handle);
  if (!source)
    return -1;
  return Draw(*source,
              RectangleCorners(x, y, x + source->width, y + source->height),
              transparent != 0);
}

int BlitStretched(float left, float top, float right, float bottom, int handle,
                  int transparent) {
  HandleRecord *source = DrawableSource(handle);
  if (!source)
    return -1;
  return Draw(*source, RectangleCorners(left, top, right, bottom),
              transparent != 0);
}

bool IsChannel(int value) {
  return value >= 0 && value <= kLargestChannel;
}

} // namespace
} // namespace kit

using namespace kit;

int KitSetBlend(int mode, int parameter) {
  seam::Trace("KitSetBlend", {mode, parameter});
  if (mode < kNormalBlend || mode > kAddBlend || !IsChannel(parameter))
    return -1;
  CurrentSession().blendMode = mode;
  CurrentSession().blendParameter = parameter;
  return 0;
}

int KitSetBrightness(int r, int g, int b) {
  seam::Trace("KitSetBrightness", {r, g, b});
  if (!IsChannel(r) || !IsChannel(g) || !IsChannel(b))
    return -1;
  CurrentSession().brightness = {Uint8(r), Uint8(g), Uint8(b), 255};
  return 0;
}

int KitBlitAt(int x, int y, int handle, int transparent) {
  seam::Trace("KitBlitAt", {x, y, handle, transparent});
  return BlitAt(float(x), float(y), handle, transparent);
}

int KitBlitAtF(float x, float y, int handle, int transparent) {
  seam::Trace("KitBlitAtF", {x, y, handle, transparent});
  return BlitAt(x, y, handle, transparent);
}

int KitBlitStretched(int left, int top, int right, int bottom, int handle,
                     int transparent) {
  seam::Trace("KitBlitStretched",
              {left, top, right, bottom, handle, transparent});
  return BlitStretched(float(left), float(top), float(right), float(bottom),
                       handle, transparent);
}

int KitBlitStretchedF(float left, float top, float right, float bottom,
                      int handle, int transparent) {
  seam::Trace("KitBlitStretchedF",
              {left, top, right, bottom, handle, transparent});
  return BlitStretched(left, top, right, bottom, handle, transparent);
}

int KitBlitQuadF(float x1, float y1, float x2, float y2, float x3, float y3,
                 float x4, float y4, int handle, int transparent) {
  seam::Trace("KitBlitQuadF",
              {x1, y1, x2, y2, x3, y3, x4, y4, handle, transparent});
  HandleRecord *source = DrawableSource(handle);
  if (!source)
    return -1;
  // Pixel centres to pixel edges.
  constexpr float half = 0.5f;
  Corners corners{{{x1 + half, y1 + half},
                   {x2 + half, y2 + half},
                   {x3 + half, y3 + half},
                   {x4 + half, y4 + half}}};
  return Draw(*source, corners, transparent != 0);
}
