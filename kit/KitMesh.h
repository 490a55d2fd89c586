// The textured mesh of one blit: the picture's corners on the target, the
// part of the texture it shows, and strips along the edges where bilinear
// sampling would otherwise reach past that part.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

namespace kit {

// Top-left, top-right, bottom-right, bottom-left, in target pixels.
using Corners = std::array<SDL_FPoint, 4>;

Corners RectangleCorners(float left, float top, float right, float bottom);

// `indices` cover what must be blended; `coreIndices` an opaque core
// that may be drawn without blending, when one was asked for.
struct Mesh {
  std::array<SDL_Vertex, 20> vertices;
  std::array<int, 72> indices;
  std::array<int, 6> coreIndices;
  int vertexCount = 0;
  int indexCount = 0;
  int coreIndexCount = 0;
};

// `area` is the part of a texture of `textureSize` drawn, within the part
// `picture` that the picture shows. A non-empty `core`, in texels inside
// the area, is cut out of the mesh, clear of its clamped edges, into the
// core indices.
Mesh BuildMesh(const Corners &corners, const SDL_Rect &area,
               const SDL_Rect &picture, SDL_Point textureSize, bool bilinear,
               SDL_Color colour, const SDL_Rect &core = {});

// Meshes of one texture gathered into one draw.
struct MeshBatch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<int> coreIndices;

  void Add(const Mesh &mesh);
  void Clear();
  // Draws what `indices` name blended as asked, then the cores without
  // blending; true unless the renderer refused.
  bool Draw(SDL_Renderer *renderer, SDL_Texture *texture,
            SDL_BlendMode blend) const;

private:
  bool DrawIndexed(SDL_Renderer *renderer, SDL_Texture *texture,
                   const std::vector<int> &drawn, SDL_BlendMode blend) const;
};

// Where `part` of a picture showing `whole` lands when the whole lands on
// `corners`.
Corners CornersOfPart(const Corners &corners, const SDL_Rect &whole,
                      const SDL_Rect &part);

} // namespace kit
