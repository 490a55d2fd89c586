/*
 * Checks kit::BuildMesh, which turns four screen corners and a sheet cell into a grid of vertices.
 * With bilinear sampling, the cell's edges get extra strips of vertices in some draws, so a grid
 * has 2 lines each way plus one per strip, and 6 indices for each grid cell. The cases cover
 * whole-texture draws, whole and fractional pixel positions, nearest sampling, stretching,
 * shrinking, a corner cell, turning and mirroring, and check where the strips sit, which texels
 * they sample, and that the colour reaches every vertex.
 */
#include "KitMesh.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// A sheet of 3 x 3 cells of 32 x 32.
constexpr SDL_Point kSheet{96, 96};
// The centre cell, with other cells on all four sides.
constexpr SDL_Rect kMiddle{32, 32, 32, 32};
// The top-left cell, which touches the sheet's border on two sides.
constexpr SDL_Rect kCorner{0, 0, 32, 32};

// Corners in order: top-left, top-right, bottom-right, bottom-left.
kit::Corners Rectangle(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

struct MeshCase {
  const char *name;
  kit::Corners corners;
  SDL_Rect area;
  bool bilinear;
  // Mesh lines across and down: 2 plus one a clamped edge.
  int columns;
  int rows;
};

void PrintTo(const MeshCase &c, std::ostream *out) {
  *out << c.name;
}

class KitMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(KitMeshes, HaveEdgeStripsOnlyWhereSamplingCouldBleed) {
  const MeshCase &c = GetParam();
  kit::Mesh mesh =
      kit::BuildMesh(c.corners, c.area, c.area, kSheet, c.bilinear, kWhite);
  EXPECT_EQ(mesh.vertexCount, c.columns * c.rows);
  // For a 4 x 4 grid this is 16 vertices and 6 x 3 x 3 = 54 indices.
  EXPECT_EQ(mesh.indexCount, 6 * (c.columns - 1) * (c.rows - 1));
}

// 0.8 and 0.6 are a cosine and sine pair, since 0.64 + 0.36 = 1, so the turned square keeps its
// 32-pixel sides.
const float kCos = 0.8f, kSin = 0.6f;

// Whole-texture, whole-pixel, nearest and shrunk draws get no strips. Fractional positions add a
// line in each fractional direction. A fourfold stretch of the middle cell gets strips on both
// edges each way, giving 4 x 4, and the corner cell gets one strip each way.
INSTANTIATE_TEST_SUITE_P(
    Draws, KitMeshes,
    ::testing::Values(
        MeshCase{"WholeTextureStretched",
                 Rectangle(0, 0, 300, 100),
                 {0, 0, 96, 96},
                 true,
                 2,
                 2},
        MeshCase{"AtWholePixels", Rectangle(10, 20, 42, 52), kMiddle, true, 2,
                 2},
        MeshCase{"Nearest", Rectangle(10.3f, 20, 90, 52), kMiddle, false, 2, 2},
        MeshCase{"AtFractionalPixels",
                 Rectangle(10.25f, 20.25f, 42.25f, 52.25f), kMiddle, true, 3,
                 3},
        MeshCase{"FractionalAcrossOnly", Rectangle(10.25f, 20, 42.25f, 52),
                 kMiddle, true, 3, 2},
        MeshCase{"Stretched", Rectangle(0, 0, 128, 128), kMiddle, true, 4, 4},
        MeshCase{"Shrunk", Rectangle(0, 0, 16, 16), kMiddle, true, 2, 2},
        MeshCase{"CornerCellStretched", Rectangle(0, 0, 128, 128), kCorner,
                 true, 3, 3},
        MeshCase{"Turned",
                 {{{0, 0},
                   {32 * kCos, 32 * kSin},
                   {32 * kCos - 32 * kSin, 32 * kSin + 32 * kCos},
                   {-32 * kSin, 32 * kCos}}},
                 kMiddle,
                 true,
                 4,
                 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Stretched four times: the strip half a texel (two pixels) wide samples
// the edge texel's centre only.
TEST(KitMesh, StripsSampleTheEdgeTexelsCentre) {
  kit::Mesh mesh = kit::BuildMesh(Rectangle(0, 0, 128, 128), kMiddle, kMiddle,
                                  kSheet, true, kWhite);
  // Strips 2 pixels wide at each end of the 128-pixel draw.
  const float xs[] = {0, 2, 126, 128};
  // 32.5 and 63.5 are the centres of the first and last texels of the cell at 32..64, divided by
  // the sheet's 96 to make texture coordinates.
  const float us[] = {32.5f, 32.5f, 63.5f, 63.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(mesh.vertices[i].position.x, xs[i]);
    EXPECT_FLOAT_EQ(mesh.vertices[i].tex_coord.x, us[i] / 96);
    // vertices[4 * i] walks down the first column of the 4-wide grid, so the same values hold
    // vertically.
    EXPECT_FLOAT_EQ(mesh.vertices[4 * i].tex_coord.y, us[i] / 96);
  }
}

TEST(KitMesh, MirroredDrawsClampTheirOwnEdges) {
  kit::Mesh mesh = kit::BuildMesh(Rectangle(128, 0, 0, 128), kMiddle, kMiddle,
                                  kSheet, true, kWhite);
  ASSERT_EQ(mesh.vertexCount, 16);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 128);
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 126);
  // Mirrored, the second vertex sits left of the first at 126, yet it still samples the cell's
  // first texel centre.
  EXPECT_FLOAT_EQ(mesh.vertices[1].tex_coord.x, 32.5f / 96);
}

TEST(KitMesh, CarriesTheColourToEveryVertex) {
  const SDL_Color tint{10, 20, 30, 40};
  // The left edge at 0.5 adds a strip, so the loop also checks the strip's vertices.
  kit::Mesh mesh = kit::BuildMesh(Rectangle(0.5f, 0, 9, 9), kMiddle, kMiddle,
                                  kSheet, true, tint);
  for (int i = 0; i < mesh.vertexCount; ++i) {
    EXPECT_EQ(mesh.vertices[i].color.r, 10);
    EXPECT_EQ(mesh.vertices[i].color.a, 40);
  }
}

} // namespace
