// Drawing pictures: every blit becomes a textured mesh, so that fractional
// positions, quads, blending and brightness all take one path.
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {
namespace {

constexpr int kNormalBlend = 0;
constexpr int kAlphaBlend = 1;
constexpr int kAddBlend = 2;
constexpr int kLargestChannel = 255;

// Top-left, top-right, bottom-right, bottom-left, in target pixels.
using Corners = std::array<SDL_FPoint, 4>;

// Where the mesh lines run across the picture (fractions of its size) and
// which texel each of them samples.
struct MeshLines {
  std::array<float, 4> at{};
  std::array<float, 4> texel{};
  int count = 0;
};

// Two lines: the picture's edges. Four, for bilinear draws of a part of
// a texture: a strip half a texel wide along each edge samples the edge
// texel only, as clamping to the edge would, so the neighbouring cells of
// a sheet never bleed in.
MeshLines LinesAcross(int start, int length, bool clamped) {
  if (!clamped)
    return {{0.f, 1.f}, {float(start), float(start + length)}, 2};
  const float half = 0.5f / length;
  const float first = start + 0.5f;
  const float last = start + length - 0.5f;
  return {{0.f, half, 1.f - half, 1.f}, {first, first, last, last}, 4};
}

SDL_FPoint PointOn(const Corners &corners, float across, float down) {
  auto mix = [&](float SDL_FPoint::*axis) {
    float top = corners[0].*axis + (corners[1].*axis - corners[0].*axis) *
                                       across;
    float bottom = corners[3].*axis + (corners[2].*axis - corners[3].*axis) *
                                          across;
    return top + (bottom - top) * down;
  };
  return {mix(&SDL_FPoint::x), mix(&SDL_FPoint::y)};
}

struct Mesh {
  std::array<SDL_Vertex, 16> vertices;
  std::array<int, 54> indices;
  int vertexCount = 0;
  int indexCount = 0;
};

void AddCellIndices(Mesh &mesh, int columns, int column, int row) {
  const int topLeft = row * columns + column;
  const int cell[] = {topLeft,     topLeft + 1,           topLeft + columns + 1,
                      topLeft, topLeft + columns + 1, topLeft + columns};
  for (int index : cell)
    mesh.indices[mesh.indexCount++] = index;
}

Mesh BuildMesh(const Corners &corners, const MeshLines &across,
               const MeshLines &down, SDL_FPoint textureSize,
               SDL_Color colour) {
  Mesh mesh;
  for (int row = 0; row < down.count; ++row)
    for (int column = 0; column < across.count; ++column) {
      SDL_Vertex &vertex = mesh.vertices[mesh.vertexCount++];
      vertex.position = PointOn(corners, across.at[column], down.at[row]);
      vertex.color = colour;
      vertex.tex_coord = {across.texel[column] / textureSize.x,
                          down.texel[row] / textureSize.y};
    }
  for (int row = 0; row + 1 < down.count; ++row)
    for (int column = 0; column + 1 < across.count; ++column)
      AddCellIndices(mesh, across.count, column, row);
  return mesh;
}

bool IsWholeNumber(float value) {
  return value == std::floor(value);
}

// Unscaled and unrotated at whole pixels, every pixel samples a texel
// centre, and nothing can bleed in.
bool IsPixelAligned(const Corners &corners, const SDL_Rect &area) {
  return corners[0].y == corners[1].y && corners[3].y == corners[2].y &&
         corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
         corners[1].x - corners[0].x == area.w &&
         corners[3].y - corners[0].y == area.h && IsWholeNumber(corners[0].x) &&
         IsWholeNumber(corners[0].y);
}

bool NeedsEdgeClamp(const HandleRecord &source, SDL_FPoint textureSize,
                    const Corners &corners) {
  const SDL_Rect &area = source.area;
  bool wholeTexture = area.w == textureSize.x && area.h == textureSize.y;
  return CurrentSession().sampling == kBilinearSampling && !wholeTexture &&
         !IsPixelAligned(corners, area);
}

bool AllFinite(const Corners &corners) {
  return std::all_of(corners.begin(), corners.end(), [](SDL_FPoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  });
}

bool OutOfSight(const Corners &corners) {
  SDL_Rect view;
  SDL_RenderGetViewport(CurrentSession().renderer, &view);
  auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x,
                                    corners[3].x});
  auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y,
                                    corners[3].y});
  return right <= 0 || bottom <= 0 || left >= view.w || top >= view.h;
}

SDL_BlendMode BlendFor(const HandleRecord &source, bool transparent) {
  switch (CurrentSession().blendMode) {
  case kAlphaBlend:
    return SDL_BLENDMODE_BLEND;
  case kAddBlend:
    return SDL_BLENDMODE_ADD;
  default:
    return transparent && source.alpha ? SDL_BLENDMODE_BLEND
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

int Draw(HandleRecord &source, const Corners &corners, bool transparent) {
  if (!AllFinite(corners))
    return -1;
  if (OutOfSight(corners))
    return 0;
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(source.texture, nullptr, nullptr, &textureWidth,
                   &textureHeight);
  SDL_FPoint textureSize{float(textureWidth), float(textureHeight)};
  bool clamped = NeedsEdgeClamp(source, textureSize, corners);
  Mesh mesh = BuildMesh(corners, LinesAcross(source.area.x, source.area.w, clamped),
                        LinesAcross(source.area.y, source.area.h, clamped),
                        textureSize, VertexColour());
  PrepareSampling(source.texture, CurrentSession().sampling);
  SDL_SetTextureBlendMode(source.texture, BlendFor(source, transparent));
  return SDL_RenderGeometry(CurrentSession().renderer, source.texture,
                            mesh.vertices.data(), mesh.vertexCount,
                            mesh.indices.data(), mesh.indexCount) == 0
             ? 0
             : -1;
}

Corners RectangleCorners(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

int BlitAt(float x, float y, int handle, int transparent) {
  HandleRecord *source = DrawableSource(handle);
  if (!source)
    return -1;
  return Draw(*source,
              RectangleCorners(x, y, x + source->width, y + source->height),
              transparent != 0);
}

int BlitStretched(float left, float top, float right, float bottom,
                  int handle, int transparent) {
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
