// The textured mesh of one blit: the picture's corners on the target, the
// part of the texture it shows, and strips along the edges where bilinear
// sampling would otherwise reach past that part.
#pragma once

#include <SDL.h>

#include <array>

namespace kit {

// Top-left, top-right, bottom-right, bottom-left, in target pixels.
using Corners = std::array<SDL_FPoint, 4>;

struct Mesh {
  std::array<SDL_Vertex, 16> vertices;
  std::array<int, 54> indices;
  int vertexCount = 0;
  int indexCount = 0;
};

// `area` is the part of a texture of `textureSize` drawn, within the part
// `picture` that the picture shows.
Mesh BuildMesh(const Corners &corners, const SDL_Rect &area,
               const SDL_Rect &picture, SDL_Point textureSize, bool bilinear,
               SDL_Color colour);

// Where `part` of a picture showing `whole` lands when the whole lands on
// `corners`.
Corners CornersOfPart(const Corners &corners, const SDL_Rect &whole,
                      const SDL_Rect &part);

} // namespace kit
