#include "KitMesh.h"

#include <cmath>

namespace kit {
namespace {

// Far below anything visible: a clamp this close to unneeded is skipped.
constexpr float kSlack = 1e-4f;

// One axis of the picture: where the first and the last texel edge land
// on the target, and the texels between them.
struct Axis {
  float startEdge;
  float endEdge;
  int start;
  int length;
  // Whether the part's edges are the picture's own, inside the texture.
  bool startInside;
  bool endInside;
};

struct EdgeClamps {
  bool start = false;
  bool end = false;
};

// Where the mesh lines run across the picture (fractions of its size) and
// which texel each of them samples.
struct MeshLines {
  std::array<float, 4> at{};
  std::array<float, 4> texel{};
  int count = 0;
};

// From an edge of the drawn picture to the centre of the first pixel
// inside it, `inside` lying beyond that pixel.
float InsetOfFirstPixel(float edge, float inside) {
  float centre = std::ceil(edge - 0.5f);
  return inside > edge ? centre + 0.5f - edge : edge - (centre - 0.5f);
}

// Bilinear sampling reaches half a texel past the edge texel; that is a
// neighbour's texel unless the edge is the texture's own, which sampling
// clamps. Past the edge of a part inside its picture lies the picture's
// own next texel. An axis-aligned picture needs no clamp where its first
// pixel inside lies at least half a texel in.
EdgeClamps ClampsAlong(const Axis &axis, bool axisAligned) {
  EdgeClamps clamps{axis.startInside, axis.endInside};
  if (!axisAligned)
    return clamps;
  float halfTexel =
      0.5f * std::fabs(axis.endEdge - axis.startEdge) / axis.length - kSlack;
  clamps.start &= InsetOfFirstPixel(axis.startEdge, axis.endEdge) < halfTexel;
  clamps.end &= InsetOfFirstPixel(axis.endEdge, axis.startEdge) < halfTexel;
  return clamps;
}

// A clamped edge gets a strip half a texel wide that samples the edge
// texel only, as clamping to the edge would.
MeshLines LinesAcross(const Axis &axis, EdgeClamps clamps) {
  const float half = 0.5f / axis.length;
  const float first = float(axis.start);
  const float last = float(axis.start + axis.length);
  MeshLines lines;
  auto add = [&](float at, float texel) {
    lines.at[lines.count] = at;
    lines.texel[lines.count++] = texel;
  };
  add(0.f, clamps.start ? first + 0.5f : first);
  if (clamps.start)
    add(half, first + 0.5f);
  if (clamps.end)
    add(1.f - half, last - 0.5f);
  add(1.f, clamps.end ? last - 0.5f : last);
  return lines;
}

bool IsAxisAligned(const Corners &c) {
  return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x &&
         c[1].x == c[2].x;
}

SDL_FPoint PointOn(const Corners &corners, float across, float down) {
  auto mix = [&](float SDL_FPoint::*axis) {
    float top =
        corners[0].*axis + (corners[1].*axis - corners[0].*axis) * across;
    float bottom =
        corners[3].*axis + (corners[2].*axis - corners[3].*axis) * across;
    return top + (bottom - top) * down;
  };
  return {mix(&SDL_FPoint::x), mix(&SDL_FPoint::y)};
}

// A cell's corners: top-left, top-right, bottom-right, bottom-left.
using CellCorners = std::array<int, 4>;

CellCorners CornersOfCell(int columns, int column, int row) {
  const int topLeft = row * columns + column;
  const int bottomLeft = topLeft + columns;
  return {topLeft, topLeft + 1, bottomLeft + 1, bottomLeft};
}

void AddQuad(std::array<int, 4> quad, int *indices, int &count) {
  for (int corner : {0, 1, 2, 0, 2, 3})
    indices[count++] = quad[size_t(corner)];
}

// The cell with the core inside: a frame of four quads around the core,
// each sharing its corners with the core and the cell, so that every pixel
// is drawn once.
void AddFramedCore(Mesh &mesh, CellCorners cell, CellCorners core) {
  for (int side = 0; side < 4; ++side) {
    const int next = (side + 1) % 4;
    AddQuad({cell[size_t(side)], cell[size_t(next)], core[size_t(next)],
             core[size_t(side)]},
            mesh.indices.data(), mesh.indexCount);
  }
  AddQuad(core, mesh.coreIndices.data(), mesh.coreIndexCount);
}

// Where a span of texels starts and how many it holds.
struct Span {
  int start;
  int length;
};

// The cell between two mesh lines whose texels hold the span; -1 if none.
int CellHolding(const MeshLines &lines, float first, float last) {
  for (int cell = 0; cell + 1 < lines.count; ++cell)
    if (lines.texel[size_t(cell)] <= first &&
        last <= lines.texel[size_t(cell) + 1])
      return cell;
  return -1;
}

Axis AxisOf(float startEdge, float endEdge, Span drawn, Span picture,
            int textureLength) {
  const int pictureEnd = picture.start + picture.length;
  return {startEdge,
          endEdge,
          drawn.start,
          drawn.length,
          drawn.start == picture.start && picture.start > 0,
          drawn.start + drawn.length == pictureEnd &&
              pictureEnd < textureLength};
}

} // namespace

Mesh BuildMesh(const Corners &corners, const SDL_Rect &area,
               const SDL_Rect &picture, SDL_Point textureSize, bool bilinear,
               SDL_Color colour, const SDL_Rect &core) {
  const Axis acrossAxis = AxisOf(corners[0].x, corners[1].x, {area.x, area.w},
                                 {picture.x, picture.w}, textureSize.x);
  const Axis downAxis = AxisOf(corners[0].y, corners[3].y, {area.y, area.h},
                               {picture.y, picture.h}, textureSize.y);
  const bool aligned = IsAxisAligned(corners);
  const EdgeClamps none;
  const MeshLines across = LinesAcross(
      acrossAxis, bilinear ? ClampsAlong(acrossAxis, aligned) : none);
  const MeshLines down =
      LinesAcross(downAxis, bilinear ? ClampsAlong(downAxis, aligned) : none);
  Mesh mesh;
  auto addVertex = [&](float atAcross, float atDown, float texelAcross,
                       float texelDown) {
    mesh.vertices[size_t(mesh.vertexCount)] = {
        PointOn(corners, atAcross, atDown),
        colour,
        {texelAcross / textureSize.x, texelDown / textureSize.y}};
    return mesh.vertexCount++;
  };
  for (int row = 0; row < down.count; ++row)
    for (int column = 0; column < across.count; ++column)
      addVertex(across.at[column], down.at[row], across.texel[column],
                down.texel[row]);
  const bool cored = !SDL_RectEmpty(&core);
  const int coreColumn =
      cored ? CellHolding(across, float(core.x), float(core.x + core.w)) : -1;
  const int coreRow =
      cored ? CellHolding(down, float(core.y), float(core.y + core.h)) : -1;
  for (int row = 0; row + 1 < down.count; ++row)
    for (int column = 0; column + 1 < across.count; ++column) {
      const CellCorners cell = CornersOfCell(across.count, column, row);
      if (column != coreColumn || row != coreRow) {
        AddQuad(cell, mesh.indices.data(), mesh.indexCount);
        continue;
      }
      // Between clamped edges the texels run evenly across the area.
      auto atAcross = [&](int x) { return float(x - area.x) / area.w; };
      auto atDown = [&](int y) { return float(y - area.y) / area.h; };
      const int left = core.x, right = core.x + core.w;
      const int top = core.y, bottom = core.y + core.h;
      AddFramedCore(
          mesh, cell,
          {addVertex(atAcross(left), atDown(top), float(left), float(top)),
           addVertex(atAcross(right), atDown(top), float(right), float(top)),
           addVertex(atAcross(right), atDown(bottom), float(right),
                     float(bottom)),
           addVertex(atAcross(left), atDown(bottom), float(left),
                     float(bottom))});
    }
  return mesh;
}

Corners RectangleCorners(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

void MeshBatch::Add(const Mesh &mesh) {
  const int base = int(vertices.size());
  for (int i = 0; i < mesh.indexCount; ++i)
    indices.push_back(base + mesh.indices[size_t(i)]);
  for (int i = 0; i < mesh.coreIndexCount; ++i)
    coreIndices.push_back(base + mesh.coreIndices[size_t(i)]);
  vertices.insert(vertices.end(), mesh.vertices.begin(),
                  mesh.vertices.begin() + mesh.vertexCount);
}

void MeshBatch::Clear() {
  vertices.clear();
  indices.clear();
  coreIndices.clear();
}

bool MeshBatch::Draw(SDL_Renderer *renderer, SDL_Texture *texture,
                     SDL_BlendMode blend) const {
  return DrawIndexed(renderer, texture, indices, blend) &&
         DrawIndexed(renderer, texture, coreIndices, SDL_BLENDMODE_NONE);
}

bool MeshBatch::DrawIndexed(SDL_Renderer *renderer, SDL_Texture *texture,
                            const std::vector<int> &drawn,
                            SDL_BlendMode blend) const {
  if (drawn.empty())
    return true;
  SDL_SetTextureBlendMode(texture, blend);
  return SDL_RenderGeometry(renderer, texture, vertices.data(),
                            int(vertices.size()), drawn.data(),
                            int(drawn.size())) == 0;
}

Corners CornersOfPart(const Corners &corners, const SDL_Rect &whole,
                      const SDL_Rect &part) {
  const float left = float(part.x - whole.x) / whole.w;
  const float right = float(part.x + part.w - whole.x) / whole.w;
  const float top = float(part.y - whole.y) / whole.h;
  const float bottom = float(part.y + part.h - whole.y) / whole.h;
  return {PointOn(corners, left, top), PointOn(corners, right, top),
          PointOn(corners, right, bottom), PointOn(corners, left, bottom)};
}

} // namespace kit
