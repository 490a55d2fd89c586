#include "KitMesh.h"
#include "KitOpaqueArea.h"
#include "KitPictureFixture.h"
#include "KitState.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface SurfaceOf(const TestPicture &picture) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width,
                                                 picture.height, 32,
                                                 SDL_PIXELFORMAT_ARGB8888),
                  SDL_FreeSurface);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      static_cast<uint32_t *>(surface->pixels)[y * surface->pitch / 4 + x] =
          picture.At(x, y);
  return surface;
}

// A white square whose rim fades out, as the menu's boxes are drawn.
TestPicture SoftSquare() {
  TestPicture square = TestPicture::Filled(64, 64, kHalfWhite);
  square.Fill(0, 0, 64, 2, kClear);
  square.Fill(0, 62, 64, 2, kClear);
  square.Fill(0, 0, 2, 64, kClear);
  square.Fill(62, 0, 2, 64, kClear);
  square.Fill(8, 8, 48, 48, kOpaqueWhite);
  return square;
}

struct OpaqueCase {
  const char *name;
  TestPicture picture;
  SDL_Rect expected;
};

void PrintTo(const OpaqueCase &c, std::ostream *out) {
  *out << c.name;
}

TestPicture WithHole() {
  TestPicture picture = TestPicture::Filled(10, 6, kOpaqueRed);
  picture.At(3, 2) = kHalfWhite;
  return picture;
}

TestPicture Ell() {
  TestPicture picture = TestPicture::Filled(8, 8, kClear);
  picture.Fill(0, 0, 2, 8, kOpaqueRed);
  picture.Fill(0, 5, 8, 3, kOpaqueRed);
  return picture;
}

class KitOpaqueAreas : public ::testing::TestWithParam<OpaqueCase> {};

TEST_P(KitOpaqueAreas, AreTheLargestRectangleOfOpaquePixels) {
  const OpaqueCase &c = GetParam();
  Surface surface = SurfaceOf(c.picture);
  SDL_Rect found = kit::LargestOpaqueRect(surface.get());
  EXPECT_EQ(found.x, c.expected.x);
  EXPECT_EQ(found.y, c.expected.y);
  EXPECT_EQ(found.w, c.expected.w);
  EXPECT_EQ(found.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KitOpaqueAreas,
    ::testing::Values(OpaqueCase{"WhollyOpaque",
                                 TestPicture::Filled(7, 5, kOpaqueBlue),
                                 {0, 0, 7, 5}},
                      OpaqueCase{"NowhereOpaque",
                                 TestPicture::Filled(7, 5, kHalfWhite),
                                 {0, 0, 0, 0}},
                      OpaqueCase{"SoftSquare", SoftSquare(), {8, 8, 48, 48}},
                      // Right of the hole: 6 x 6 beats the 10 x 3 below it.
                      OpaqueCase{"WithAHole", WithHole(), {4, 0, 6, 6}},
                      OpaqueCase{"Ell", Ell(), {0, 5, 8, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

// A picture opaque only in part, its other pixels wholly clear.
struct PartlyOpaqueCase {
  const char *name;
  SDL_Rect opaque;
};

void PrintTo(const PartlyOpaqueCase &c, std::ostream *out) {
  *out << c.name;
}

class KitPartlyOpaquePictures
    : public KitFixture,
      public ::testing::WithParamInterface<PartlyOpaqueCase> {};

// However much of its width or height is opaque, the rest of a picture
// must be blended: the ground shows through it.
TEST_P(KitPartlyOpaquePictures, ShowTheGroundThroughTheirClearPixels) {
  constexpr uint32_t kGround = 0x4080C0;
  const SDL_Rect &opaque = GetParam().opaque;
  TestPicture pixels = TestPicture::Filled(40, 30, kClear);
  pixels.Fill(opaque.x, opaque.y, opaque.w, opaque.h, kOpaqueRed);
  const int picture = MakePicture(pixels);
  const int target = KitCreateRenderTarget(pixels.width, pixels.height, 0);
  Paint(target, {0, 0, pixels.width, pixels.height}, kGround);
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  ASSERT_EQ(KitBlitAt(0, 0, picture, 1), 0);
  std::vector<uint32_t> expected;
  for (uint32_t pixel : pixels.pixels)
    expected.push_back(pixel == kClear ? 0xFF000000 | kGround : pixel);
  ExpectSamePixels(ReadTarget(target), expected, pixels.width);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KitPartlyOpaquePictures,
    ::testing::Values(PartlyOpaqueCase{"ClearRowsBelow", {0, 0, 40, 20}},
                      PartlyOpaqueCase{"ClearRowsAboveAndBelow",
                                       {0, 8, 40, 14}},
                      PartlyOpaqueCase{"ClearColumnsRight", {0, 0, 30, 30}},
                      // One clear column or row, at the picture's far edge.
                      PartlyOpaqueCase{"ClearLastColumn", {0, 0, 39, 30}},
                      PartlyOpaqueCase{"ClearLastRow", {0, 0, 40, 29}}),
    [](const auto &info) { return std::string(info.param.name); });

// With a core asked for, the mesh still covers the quad exactly once: the
// frame around the core and the core add up to the whole.
float TriangleArea(const SDL_Vertex &a, const SDL_Vertex &b,
                   const SDL_Vertex &c) {
  return 0.5f *
         std::fabs(
             (b.position.x - a.position.x) * (c.position.y - a.position.y) -
             (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

float AreaOf(const kit::Mesh &mesh, const int *indices, int count) {
  float area = 0;
  for (int i = 0; i < count; i += 3)
    area += TriangleArea(mesh.vertices[size_t(indices[i])],
                         mesh.vertices[size_t(indices[i + 1])],
                         mesh.vertices[size_t(indices[i + 2])]);
  return area;
}

TEST(KitCoredMeshes, CoverTheQuadOnceWithTheCoreApart) {
  // 64 texels drawn 4 times their size at a fractional place, so that
  // every edge gets a clamped strip.
  const kit::Corners corners{
      {{10.5f, 20.5f}, {266.5f, 20.5f}, {266.5f, 276.5f}, {10.5f, 276.5f}}};
  const SDL_Rect area{64, 0, 64, 64};
  const SDL_Rect core{73, 9, 46, 46};
  kit::Mesh mesh = kit::BuildMesh(corners, area, area, {192, 64}, true,
                                  {255, 255, 255, 255}, core);
  ASSERT_EQ(mesh.coreIndexCount, 6);
  const float coreArea =
      AreaOf(mesh, mesh.coreIndices.data(), mesh.coreIndexCount);
  EXPECT_NEAR(coreArea, 46 * 4 * 46 * 4, 1);
  EXPECT_NEAR(coreArea + AreaOf(mesh, mesh.indices.data(), mesh.indexCount),
              256 * 256, 1);
  for (int i = 0; i < mesh.coreIndexCount; ++i) {
    const SDL_FPoint texel =
        mesh.vertices[size_t(mesh.coreIndices[i])].tex_coord;
    EXPECT_GE(texel.x * 192, 73 - 1e-3f);
    EXPECT_LE(texel.x * 192, 119 + 1e-3f);
    EXPECT_GE(texel.y * 64, 9 - 1e-3f);
    EXPECT_LE(texel.y * 64, 55 + 1e-3f);
  }
}

// Meshes batched into one draw keep their own cores: each core's corners
// are among its own mesh's vertices, wherever the mesh lies in the batch.
TEST_F(KitFixture, ABatchOfCoredMeshesDrawsWhatItsMeshesDrawOneByOne) {
  const int picture = MakePicture(SoftSquare());
  const kit::HandleRecord &source =
      *kit::CurrentSession().handles.Find(picture);
  SDL_Point textureSize{};
  SDL_QueryTexture(source.texture, nullptr, nullptr, &textureSize.x,
                   &textureSize.y);
  std::vector<kit::Mesh> meshes;
  for (float left : {0.f, 80.f, 160.f})
    meshes.push_back(kit::BuildMesh(
        kit::RectangleCorners(left, 8, left + 64, 72), source.area, source.area,
        textureSize, false, {255, 255, 255, 255}, {8, 8, 48, 48}));
  auto drawn = [&](bool batched) {
    const int target = KitCreateRenderTarget(240, 80, 0);
    Paint(target, {0, 0, 240, 80}, 0x4080C0);
    EXPECT_EQ(KitSetRenderTarget(target), 0);
    SDL_Renderer *renderer = kit::CurrentSession().renderer;
    kit::MeshBatch batch;
    for (const kit::Mesh &mesh : meshes) {
      batch.Add(mesh);
      if (!batched) {
        EXPECT_TRUE(batch.Draw(renderer, source.texture, SDL_BLENDMODE_BLEND));
        batch.Clear();
      }
    }
    EXPECT_TRUE(batch.Draw(renderer, source.texture, SDL_BLENDMODE_BLEND));
    return ReadTarget(target);
  };
  ExpectSamePixels(drawn(true), drawn(false), 240);
}

class KitOpaqueCores : public KitFixture,
                       public ::testing::WithParamInterface<QuadCase> {
protected:
  // The picture drawn blended over a striped target of its own.
  std::vector<uint32_t> DrawOverStripes(int picture) {
    int target = KitCreateRenderTarget(320, 320, 0);
    for (int stripe = 0; stripe < 320; stripe += 20)
      Paint(target, {stripe, 0, 10, 320}, 0x4080C0);
    EXPECT_EQ(KitSetRenderTarget(target), 0);
    KitSetBrightness(255, 200, 100);
    BlitQuad(GetParam(), picture);
    KitSetBrightness(255, 255, 255);
    return ReadTarget(target);
  }

  void ExpectSameAsBlendedWhole(const TestPicture &pixels) {
    int picture = MakePicture(pixels);
    std::vector<uint32_t> drawn = DrawOverStripes(picture);
    // The same pixels in a render target, which the kit blends whole.
    std::vector<uint32_t> whole =
        DrawOverStripes(TargetHolding(picture, pixels.width, pixels.height, 1));
    ExpectSamePixels(drawn, whole, 320);
  }
};

// Drawn unblended where it is opaque, a picture must still show exactly
// what blending all of it shows, its rim mixed with what lies under it.
TEST_P(KitOpaqueCores, DrawWhatBlendingTheWholePictureDraws) {
  ExpectSameAsBlendedWhole(SoftSquare());
}

TEST_P(KitOpaqueCores, OfWhollyOpaquePicturesDrawAsBlended) {
  TestPicture quarters = TestPicture::Filled(64, 64, kOpaqueRed);
  quarters.Fill(32, 0, 32, 32, kOpaqueGreen);
  quarters.Fill(0, 32, 32, 32, kOpaqueBlue);
  ExpectSameAsBlendedWhole(quarters);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, KitOpaqueCores,
    ::testing::Values(
        // Three pixels a texel, edges on whole pixels: no pixel centre
        // lies on a texel's edge.
        QuadCase{
            "NearestTripled",
            0,
            {{{9.5f, 9.5f}, {201.5f, 9.5f}, {201.5f, 201.5f}, {9.5f, 201.5f}}}},
        QuadCase{
            "BilinearStretched",
            1,
            {{{3.3f, 5.7f}, {301.1f, 5.7f}, {301.1f, 298.2f}, {3.3f, 298.2f}}}},
        QuadCase{"BilinearTurned",
                 1,
                 {{{160, 5}, {315, 160}, {160, 315}, {5, 160}}}},
        QuadCase{"BilinearSheared",
                 1,
                 {{{40, 10}, {310, 30}, {280, 300}, {10, 280}}}},
        // Not a parallelogram: its two triangles map it unevenly.
        QuadCase{"BilinearSkewed",
                 1,
                 {{{40, 10}, {310, 30}, {300, 310}, {10, 280}}}},
        QuadCase{"BilinearSmall",
                 1,
                 {{{100.5f, 100.5f},
                   {164.5f, 100.5f},
                   {164.5f, 164.5f},
                   {100.5f, 164.5f}}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
