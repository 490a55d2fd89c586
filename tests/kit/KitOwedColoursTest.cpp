// The colour-keeping blend into a target with alpha is drawn only into the
// tiles that hold something. Whatever could see the other tiles must see
// them as if the blend had been drawn whole.
#include "KitPictureFixture.h"
#include "KitState.h"
#include "KitTargets.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Four by four tiles; the shape holds something in the first only.
constexpr int kSize = 128;
constexpr int kColoursSize = kSize / 4;
constexpr uint32_t kGrey = 0x404040;

struct Scene {
  int shape;
  int colours;
};

// A half-transparent square in the shape's first tile, against the edges
// it shares with the next tiles, takes its colours
// from a smaller target, green on the left and blue on the right. With
// `whole`, every tile counts as drawn, so the blend is drawn whole.
Scene BlendedScene(bool whole) {
  Scene scene{KitCreateRenderTarget(kSize, kSize, 1),
              KitCreateRenderTarget(kColoursSize, kColoursSize, 0)};
  Paint(scene.colours, {0, 0, kColoursSize / 2, kColoursSize}, kGreen);
  Paint(scene.colours, {kColoursSize / 2, 0, kColoursSize / 2, kColoursSize},
        kBlue);
  int square = MakePicture(TestPicture::Filled(16, 16, 0x80FFFFFF));
  EXPECT_EQ(KitSetRenderTarget(scene.shape), 0);
  EXPECT_EQ(KitBlitAt(16, 16, square, 1), 0);
  if (whole)
    kit::MarkAllDrawn(scene.shape);
  EXPECT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  EXPECT_EQ(KitBlendPictures(scene.shape, scene.colours, 255, 1, 4, 5, 6, 3),
            0);
  return scene;
}

void CopyShapeOpaque(const Scene &scene) {
  KitSetRenderTarget(KIT_BACK_BUFFER);
  KitBlitAt(0, 0, scene.shape, 0);
}

// Another target, white all over.
int WhiteTarget(bool alpha) {
  int target = KitCreateRenderTarget(kSize, kSize, alpha);
  PaintArgb(target, {0, 0, kSize, kSize}, kOpaqueWhite);
  return target;
}

struct SeerCase {
  const char *name;
  // Does something that may see the shape's empty tiles, then shows the
  // outcome on the back buffer.
  std::function<void(const Scene &)> see;
};

void PrintTo(const SeerCase &c, std::ostream *out) {
  *out << c.name;
}

FramePixels SeenAfterBlend(const SeerCase &seer, bool whole) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kGrey);
  seer.see(BlendedScene(whole));
  return PresentAndCapture();
}

class KitOwedColours : public KitFixture,
                       public ::testing::WithParamInterface<SeerCase> {};

TEST_P(KitOwedColours, AreSeenAsIfTheBlendWereDrawnWhole) {
  const FramePixels whole = SeenAfterBlend(GetParam(), true);
  TearDown();
  SetUp();
  const FramePixels owed = SeenAfterBlend(GetParam(), false);
  for (int y = 0; y < 2 * kSize; ++y)
    for (int x = 0; x < 2 * kSize; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      ASSERT_NEAR_COLOUR(owed.At(x, y), whole.At(x, y), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seers, KitOwedColours,
    ::testing::Values(
        SeerCase{"BlendedCopy",
                 [](const Scene &scene) { KitBlitAt(0, 0, scene.shape, 1); }},
        SeerCase{"OpaqueCopy", CopyShapeOpaque},
        SeerCase{"StretchedBlendedCopy",
                 [](const Scene &scene) {
                   KitSetSamplingMode(1);
                   KitBlitStretched(0, 0, 2 * kSize, 2 * kSize, scene.shape, 1);
                 }},
        SeerCase{"DrawingIntoTheColours",
                 [](const Scene &scene) {
                   KitSetRenderTarget(scene.colours);
                   KitDrawRect(0, 0, kColoursSize, kColoursSize,
                               KitMakeColor(255, 0, 0), 1);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"WritingIntoTheColours",
                 [](const Scene &scene) {
                   KitSetRenderTarget(scene.colours);
                   KitDrawText(0, 0, kFullBlock, KitMakeColor(255, 0, 0), 0);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"ClearingTheColours",
                 [](const Scene &scene) {
                   KitSetRenderTarget(scene.colours);
                   KitClearTarget(0);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"DeletingTheColours",
                 [](const Scene &scene) {
                   KitDeleteHandle(scene.colours, 0);
                   CopyShapeOpaque(scene);
                 }},
        // Half of what is drawn over an empty pixel is its old colour.
        SeerCase{"DrawingIntoTheShape",
                 [](const Scene &scene) {
                   int white = MakePicture(
                       TestPicture::Filled(kSize, kSize, kOpaqueWhite));
                   KitSetRenderTarget(scene.shape);
                   KitSetBlend(1, 128);
                   KitBlitAt(0, 0, white, 1);
                   KitSetBlend(0, 0);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"BlurringTheShape",
                 [](const Scene &scene) {
                   KitFilterPicture(scene.shape, 1, 16, 1000);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"BlendingAnotherShape",
                 [](const Scene &scene) {
                   int other = KitCreateRenderTarget(kSize, kSize, 1);
                   KitBlendPictures(other, scene.colours, 255, 1, 4, 5, 6, 3);
                   CopyShapeOpaque(scene);
                 }},
        SeerCase{"TheShapeAsColours",
                 [](const Scene &scene) {
                   int other = WhiteTarget(false);
                   KitBlendPictures(other, scene.shape, 255, 1, 4, 5, 6, 3);
                   KitBlitAt(0, 0, other, 0);
                 }},
        SeerCase{"TheShapeMixedPixelByPixel",
                 [](const Scene &scene) {
                   int other = WhiteTarget(true);
                   KitBlendPictures(other, scene.shape, 128, 1, 4, 5, 6, 3);
                   KitBlitAt(0, 0, other, 0);
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// The point of the debt: the usual blended copy of the shape, and its
// clearing for the next frame, never draw the rest.
TEST_F(KitFixture, ABlendedCopyLeavesTheRestOwed) {
  const Scene scene = BlendedScene(false);
  ASSERT_EQ(KitBlitAt(0, 0, scene.shape, 1), 0);
  EXPECT_EQ(kit::CurrentSession().owed.into, kit::TargetTexture(scene.shape));
  ASSERT_EQ(KitSetRenderTarget(scene.shape), 0);
  ASSERT_EQ(KitClearTarget(0), 0);
  EXPECT_EQ(kit::CurrentSession().owed.into, nullptr);
}

} // namespace
