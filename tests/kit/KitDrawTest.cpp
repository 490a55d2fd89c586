/*
 * Checks the kit's drawing calls against captured frames and read-back render targets. Each test
 * builds pictures from TestPicture through MakePicture, sets sampling, blend or brightness state,
 * blits, and then compares pixels from PresentAndCapture or ReadTarget, often within a tolerance.
 * Parameterised suites run one body over sampling modes, sub-pixel positions, blend cases and quad
 * shapes. The later tests pass out-of-range state or undrawable blits and expect a non-zero
 * return, then check that a following draw is unaffected and that a new session resets blend and
 * brightness.
 */
#include "KitMesh.h"
#include "KitPictureFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Each channel starts at a different level (32, 64, 128), so a blend that mixes channels wrongly
// shows.
constexpr uint32_t kBackdrop = 0x204080;

// 10 x 6, each pixel a colour of its own.
TestPicture Gradient() {
  // Red rises by 25 per column and green by 40 per row, so every pixel differs and a sample
  // shifted by one pixel shows in the comparisons below.
  TestPicture picture = TestPicture::Filled(10, 6, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      picture.At(x, y) =
          0xFF000000 | uint32_t(x * 25) << 16 | uint32_t(y * 40) << 8 | 0x80;
  return picture;
}

class KitShapes : public KitFixture,
                  public ::testing::WithParamInterface<int> {};

// Drawn at (20, 30) as a point, as a rectangle of its own size and as an
// unrotated quad, 100 pixels apart.
TEST_P(KitShapes, PointRectangleAndQuadLandOnTheSamePixels) {
  int picture = MakePicture(Gradient());
  KitSetSamplingMode(GetParam());
  ASSERT_EQ(KitBlitAtF(20, 30, picture, 1), 0);
  // KitBlitStretchedF takes two corners, not a size: 120 to 130 by 30 to 36 is the picture's own
  // 10 x 6.
  ASSERT_EQ(KitBlitStretchedF(120, 30, 130, 36, picture, 1), 0);
  // The quad's corners sit half a pixel below the point's, yet the test requires the quad to cover
  // the same pixels, 220 to 229 across, so quad corners are measured from pixel centres at whole
  // coordinates.
  ASSERT_EQ(KitBlitQuadF(219.5f, 29.5f, 229.5f, 29.5f, 229.5f, 35.5f, 219.5f,
                         35.5f, picture, 1),
            0);
  FramePixels frame = PresentAndCapture();
  // The window reaches two pixels past the picture on each side, so a draw that grows or shifts
  // fails here as well as one that changes colour.
  for (int y = 28; y < 38; ++y)
    for (int x = 18; x < 32; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      ASSERT_EQ(frame.At(x + 100, y), frame.At(x, y));
      ASSERT_EQ(frame.At(x + 200, y), frame.At(x, y));
    }
  // Even bilinear sampling must give the exact corner texels at an unscaled whole-pixel place; the
  // alpha byte is masked off because captured frame pixels are compared as 24-bit colours.
  EXPECT_EQ(frame.At(20, 30), Gradient().At(0, 0) & 0xFFFFFF);
  EXPECT_EQ(frame.At(29, 35), Gradient().At(9, 5) & 0xFFFFFF);
  // Column 19 and row 36 lie just outside the 10 x 6 picture.
  EXPECT_EQ(frame.At(19, 30), kBlack);
  EXPECT_EQ(frame.At(30, 36), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Sampling, KitShapes, ::testing::Values(0, 1),
                         [](const auto &info) {
                           return info.param ? "Bilinear" : "Nearest";
                         });

struct PlaceCase {
  float x;
  int firstColumn;
};

void PrintTo(const PlaceCase &c, std::ostream *out) {
  *out << c.x;
}

class KitFractionalPlace : public KitFixture,
                           public ::testing::WithParamInterface<PlaceCase> {};

// Nearest sampling: a pixel is drawn when its centre lies on the picture.
TEST_P(KitFractionalPlace, CoversThePixelsWhoseCentresItCovers) {
  int picture = MakePicture(TestPicture::Filled(4, 4, kOpaqueWhite));
  KitSetSamplingMode(0);
  // With pixel centres at half pixels, x = 10.4 covers centres 10.5 to 13.5, while x = 10.6 misses
  // 10.5 and reaches 14.5, so the run starts at 11; x = -0.4 still covers centre 0.5.
  ASSERT_EQ(KitBlitAtF(GetParam().x, 10, picture, 1), 0);
  FramePixels frame = PresentAndCapture();
  const int first = GetParam().firstColumn;
  EXPECT_EQ(frame.At(first - 1, 11), kBlack);
  EXPECT_EQ(frame.At(first, 11), kWhite);
  EXPECT_EQ(frame.At(first + 3, 11), kWhite);
  EXPECT_EQ(frame.At(first + 4, 11), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Places, KitFractionalPlace,
                         ::testing::Values(PlaceCase{10.f, 10},
                                           PlaceCase{10.4f, 10},
                                           PlaceCase{10.6f, 11},
                                           PlaceCase{-0.4f, 0}));

struct BlendCase {
  const char *name;
  uint32_t picture;
  int mode;
  int parameter;
  int transparent;
  uint32_t expected;
};

void PrintTo(const BlendCase &c, std::ostream *out) {
  *out << c.name;
}

class KitBlending : public KitFixture,
                    public ::testing::WithParamInterface<BlendCase> {};

TEST_P(KitBlending, MixesThePictureIntoTheTarget) {
  const BlendCase &c = GetParam();
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kBackdrop);
  int picture = MakePicture(TestPicture::Filled(8, 8, c.picture));
  ASSERT_EQ(KitSetBlend(c.mode, c.parameter), 0);
  ASSERT_EQ(KitBlitAt(10, 10, picture, c.transparent), 0);
  // Half alpha is 128/255, about 0.5. Normal mode lifts red from 32 to about 143. Alpha mode
  // multiplies 128/255 in again for about 0.25, giving 32 + 223 x 0.25 = 88. Additive adds 255 x
  // 0.25 = 64 to each channel, giving 0x6080C0. The tolerance of 2 absorbs the rounding.
  EXPECT_NEAR_COLOUR(PresentAndCapture().At(14, 14), c.expected, 2);
}

// Backdrop (32, 64, 128); white at half alpha unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Modes, KitBlending,
    ::testing::Values(
        BlendCase{"NormalUsesThePicturesAlpha", 0x80FFFFFF, 0, 0, 1, 0x8F9FBF},
        BlendCase{"NormalOpaqueCopyIgnoresIt", 0x80FFFFFF, 0, 0, 0, 0xFFFFFF},
        BlendCase{"AlphaMultipliesTheParameterIn", 0x80FFFFFF, 1, 128, 1,
                  0x5870A0},
        BlendCase{"AlphaOfAnOpaquePicture", 0xFFFFFFFF, 1, 64, 1, 0x5870A0},
        BlendCase{"AlphaZeroLeavesTheTarget", 0xFFFFFFFF, 1, 0, 1, kBackdrop},
        BlendCase{"AdditiveAddsTheScaledPicture", 0x80FFFFFF, 2, 128, 1,
                  0x6080C0},
        BlendCase{"AdditiveSaturates", 0xFFFFFFFF, 2, 255, 1, 0xFFFFFF}),
    [](const auto &info) { return std::string(info.param.name); });

// Three 40 x 40 frames side by side: the outer two lit all over, the
// middle one black but for a dot and a pixel on its edge to the third.
TestPicture MostlyBlackFrame() {
  TestPicture sheet = TestPicture::Filled(120, 40, 0xFF000000);
  sheet.Fill(0, 0, 40, 40, 0xFF305070);
  sheet.Fill(80, 0, 40, 40, 0xFF705030);
  // The dot at (57, 22) is inside the middle frame, columns 40 to 79, and (79, 30) is its last
  // column, bordering the third frame.
  sheet.At(57, 22) = kOpaqueWhite;
  sheet.At(79, 30) = kOpaqueRed;
  return sheet;
}

class KitAddedPictures : public KitFixture,
                         public ::testing::WithParamInterface<QuadCase> {
protected:
  // The middle frame drawn additively into a grey target of its own.
  std::vector<uint32_t> DrawMiddleFrameOf(int sheet) {
    // A fresh target for each call, so both draws compared below start from the same grey.
    int target = KitCreateRenderTarget(200, 200, 0);
    Paint(target, {0, 0, 200, 200}, 0x202020);
    int frame = KitCreateSubPicture(40, 0, 40, 40, sheet);
    EXPECT_EQ(KitSetRenderTarget(target), 0);
    // Additive at 200 for this draw, then back to 0, 0, so the blend does not carry into the
    // second call's draw.
    KitSetBlend(2, 200);
    BlitQuad(GetParam(), frame);
    KitSetBlend(0, 0);
    return ReadTarget(target);
  }
};

// A picture drawn additively is drawn only where it adds light. A render
// target holding the same pixels is drawn whole, since the kit cannot know
// where its pixels are lit: the two must add the same light.
TEST_P(KitAddedPictures, AddTheSameLightAsTheWholeFrame) {
  int sheet = MakePicture(MostlyBlackFrame());
  std::vector<uint32_t> drawn = DrawMiddleFrameOf(sheet);
  // The same sheet held in a render target; the comparison needs both paths to give equal pixels.
  std::vector<uint32_t> whole =
      DrawMiddleFrameOf(TargetHolding(sheet, 120, 40, 0));
  ExpectSamePixels(drawn, whole, 200);
  const auto lit =
      std::count_if(drawn.begin(), drawn.end(),
                    [](uint32_t pixel) { return pixel != 0xFF202020u; });
  // Black sheet pixels add no light, so only pixels reached by the dot, the edge pixel or
  // filtering around them differ from the grey.
  EXPECT_GE(lit, 2) << "the dot and the edge pixel show";
}

// The turned case is a square of side 100, from (100, 10) to (170.7, 80.7), at 45 degrees. The
// 40-pixel frame is therefore scaled 2.5 times, and every edge is sampled off the pixel grid.
INSTANTIATE_TEST_SUITE_P(
    Geometry, KitAddedPictures,
    ::testing::Values(
        QuadCase{
            "NearestUnscaled",
            0,
            {{{9.5f, 9.5f}, {49.5f, 9.5f}, {49.5f, 49.5f}, {9.5f, 49.5f}}}},
        QuadCase{
            "BilinearStretched",
            1,
            {{{3.3f, 5.7f}, {131.1f, 5.7f}, {131.1f, 128.2f}, {3.3f, 128.2f}}}},
        QuadCase{
            "BilinearTurned",
            1,
            {{{100, 10}, {170.7f, 80.7f}, {100, 151.4f}, {29.3f, 80.7f}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KitFixture, BrightnessTintsEveryChannel) {
  int picture = MakePicture(TestPicture::Filled(8, 8, kOpaqueWhite));
  // Brightness (255, 128, 0) scales white channel by channel to 0xFF8000. Setting 255 again before
  // the second blit leaves that blit white.
  ASSERT_EQ(KitSetBrightness(255, 128, 0), 0);
  ASSERT_EQ(KitBlitStretchedF(0, 0, 16, 16, picture, 1), 0);
  ASSERT_EQ(KitSetBrightness(255, 255, 255), 0);
  ASSERT_EQ(KitBlitAtF(20, 0, picture, 1), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_NEAR_COLOUR(frame.At(8, 8), 0xFF8000, 1);
  EXPECT_EQ(frame.At(24, 4), kWhite);
}

TEST_F(KitFixture, BrightnessAndAlphaGoTogether) {
  int picture = MakePicture(TestPicture::Filled(8, 8, kOpaqueWhite));
  ASSERT_EQ(KitSetBrightness(0, 0, 0), 0);
  // Black brightness blended at 64/255 over white leaves 255 x (1 - 0.25) = 191, or 0xBF.
  ASSERT_EQ(KitSetBlend(1, 64), 0);
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kWhite);
  ASSERT_EQ(KitBlitAt(0, 0, picture, 1), 0);
  EXPECT_NEAR_COLOUR(PresentAndCapture().At(4, 4), 0xBFBFBF, 1);
}

// Clockwise by a quarter turn about (200, 200): the red left half goes up.
TEST_F(KitFixture, QuadsTurnThePicture) {
  TestPicture halves = TestPicture::Filled(40, 20, kOpaqueRed);
  halves.Fill(20, 0, 20, 20, kOpaqueGreen);
  int picture = MakePicture(halves);
  // Taking the corners as the picture's top-left, top-right, bottom-right and bottom-left, the
  // picture's width runs down from y 179.5 to 219.5 and its height leftward from x 209.5 to 189.5,
  // so red fills the upper half.
  ASSERT_EQ(KitBlitQuadF(209.5f, 179.5f, 209.5f, 219.5f, 189.5f, 219.5f, 189.5f,
                         179.5f, picture, 1),
            0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(200, 185), kRed);
  EXPECT_EQ(frame.At(200, 215), kGreen);
  EXPECT_EQ(frame.At(185, 200), kBlack);
  // Column 189 lies on the left edge and stays black, while 190 is the first drawn column.
  EXPECT_EQ(frame.At(189, 180), kBlack);
  EXPECT_EQ(frame.At(190, 180), kRed);
}

TEST_F(KitFixture, DrawsIntoTargetsWithAlphaLeaveTheirTransparency) {
  // The last argument 1 gives a target that starts fully transparent, as pixel 5, outside both
  // blits, still reading 0 shows.
  int clear = KitCreateRenderTarget(16, 16, 1);
  int picture = MakePicture(TestPicture::Filled(4, 4, 0x80FF0000));
  ASSERT_EQ(KitSetRenderTarget(clear), 0);
  ASSERT_EQ(KitBlitAt(0, 0, picture, 1), 0);
  // Additive blending adds colour but not alpha: the second square gets the same red as the first,
  // yet its alpha stays 0.
  ASSERT_EQ(KitSetBlend(2, 255), 0);
  ASSERT_EQ(KitBlitAt(8, 8, picture, 1), 0);
  std::vector<uint32_t> pixels = ReadTarget(clear);
  EXPECT_NEAR_COLOUR(pixels[0], 0x80800000, 2);
  EXPECT_NEAR_COLOUR(pixels[9 * 16 + 9], 0x00800000, 2);
  EXPECT_EQ(pixels[5], 0u);
}

TEST_F(KitFixture, DrawsOutOfSightDoNothingButSucceed) {
  int picture = MakePicture(TestPicture::Filled(32, 32, kOpaqueWhite));
  // Each place puts the 32 x 32 picture wholly off the 800 x 600 frame, including coordinates as
  // far out as 1e30.
  for (auto [x, y] : {std::pair{800.f, 0.f},
                      {-32.f, 0.f},
                      {0.f, 600.f},
                      {0.f, -32.f},
                      {1e30f, 0.f},
                      {0.f, -1e30f}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(KitBlitAtF(x, y, picture, 1), 0);
  }
  // At (-31, -31), only the picture's last pixel reaches the frame, landing on (0, 0).
  EXPECT_EQ(KitBlitAtF(-31.f, -31.f, picture, 1), 0);
  EXPECT_EQ(PresentAndCapture().At(0, 0), kWhite);
}

TEST_F(KitFixture, BlendAndBrightnessOutsideTheirRangesAreRefused) {
  // Each pair lies just outside modes 0 to 2 or parameters 0 to 255, the ranges the blend cases
  // above use.
  for (auto [mode, parameter] : {std::pair{3, 0}, {-1, 0}, {0, 256}, {1, -1}}) {
    SCOPED_TRACE(std::to_string(mode) + "," + std::to_string(parameter));
    EXPECT_NE(KitSetBlend(mode, parameter), 0);
  }
  EXPECT_NE(KitSetBrightness(256, 0, 0), 0);
  EXPECT_NE(KitSetBrightness(0, -1, 0), 0);
  EXPECT_NE(KitSetBrightness(0, 0, 1000), 0);
  int picture = MakePicture(TestPicture::Filled(4, 4, kOpaqueWhite));
  ASSERT_EQ(KitBlitAt(0, 0, picture, 1), 0);
  EXPECT_EQ(PresentAndCapture().At(1, 1), kWhite) << "nothing changed";
}

TEST_F(KitFixture, BlitsOfWhatCannotBeDrawnAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int picture = MakePicture(TestPicture::Filled(4, 4, kOpaqueWhite));
  int image = KitCreateSoftImage(4, 4);
  int target = KitCreateRenderTarget(4, 4, 0);
  EXPECT_NE(KitBlitAtF(nan, 0, picture, 1), 0);
  EXPECT_NE(KitBlitStretchedF(0, 0, 10, nan, picture, 1), 0);
  EXPECT_NE(KitBlitQuadF(0, 0, 4, 0, 4, 4, 0, nan, picture, 1), 0);
  // A soft image is not drawable, and 4242 names no picture.
  EXPECT_NE(KitBlitAt(0, 0, image, 1), 0);
  EXPECT_NE(KitBlitAt(0, 0, 4242, 1), 0);
  // With target set as the render target, drawing it, or a sub-picture cut from it, onto itself is
  // refused.
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  EXPECT_NE(KitBlitQuadF(0, 0, 4, 0, 4, 4, 0, 4, target, 1), 0);
  EXPECT_NE(KitBlitAt(0, 0, KitCreateSubPicture(0, 0, 2, 2, target), 1), 0);
}

TEST_F(KitFixture, ANewSessionDrawsNormallyAgain) {
  // Blend 1 at 0 and black brightness would hide a white draw, so white after KitShutdown and
  // KitInit shows both were reset.
  ASSERT_EQ(KitSetBlend(1, 0), 0);
  ASSERT_EQ(KitSetBrightness(0, 0, 0), 0);
  KitShutdown();
  ASSERT_EQ(KitInit(), 0);
  int picture = MakePicture(TestPicture::Filled(4, 4, kOpaqueWhite));
  ASSERT_EQ(KitBlitAt(0, 0, picture, 1), 0);
  EXPECT_EQ(PresentAndCapture().At(1, 1), kWhite);
}

} // namespace
