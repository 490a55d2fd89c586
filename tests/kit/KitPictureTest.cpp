/*
 * Tests that a sub-picture cut from a picture or render target draws only its rectangle and keeps
 * working after its source is deleted. They also check that cuts of cuts add their offsets, that
 * bad rectangles and handles are refused, and that bilinear draws never sample past the cut's
 * edge. Each test builds a picture through the fixture, cuts it with KitCreateSubPicture, draws it
 * and reads pixels back from the frame PresentAndCapture returns.
 */
#include "KitPictureFixture.h"

#include <cmath>
#include <ostream>

namespace {

// 64 x 64: red, green across the top; blue, white across the bottom.
TestPicture FourCells() {
  // The red base shows only in the top-left quarter, because each Fill below overwrites a 32 by 32
  // quarter starting at its x,y.
  TestPicture sheet = TestPicture::Filled(64, 64, kOpaqueRed);
  sheet.Fill(32, 0, 32, 32, kOpaqueGreen);
  sheet.Fill(0, 32, 32, 32, kOpaqueBlue);
  sheet.Fill(32, 32, 32, 32, kOpaqueWhite);
  return sheet;
}

TEST_F(KitFixture, SubPicturesShowTheirRectangle) {
  int sheet = MakePicture(FourCells());
  // A cut at 32,0 of 32 by 32 is exactly the green quarter.
  int green = KitCreateSubPicture(32, 0, 32, 32, sheet);
  ASSERT_NE(green, KIT_NO_HANDLE);
  int width = 0, height = 0;
  ASSERT_EQ(KitGetPictureSize(green, &width, &height), 0);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  // Drawn at 100,100, the 32-pixel cut spans 100 to 131 on each axis, so 131 is the last green
  // pixel and 132 lies on the black background.
  ASSERT_EQ(KitBlitAt(100, 100, green, 1), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(100, 100), kGreen);
  EXPECT_EQ(frame.At(131, 131), kGreen);
  EXPECT_EQ(frame.At(132, 131), kBlack);
  EXPECT_EQ(frame.At(131, 132), kBlack);
}

TEST_F(KitFixture, SubPicturesOutliveTheirSource) {
  int sheet = MakePicture(FourCells());
  int blue = KitCreateSubPicture(0, 32, 32, 32, sheet);
  // The nonzero result of the next blit shows the sheet's handle is gone, yet the blue cut still
  // draws its pixels.
  ASSERT_EQ(KitDeleteHandle(sheet, 0), 0);
  EXPECT_NE(KitBlitAt(0, 0, sheet, 1), 0);
  ASSERT_EQ(KitBlitAt(10, 10, blue, 1), 0);
  // 20,20 lies inside 10 to 41, the span of the 32-pixel cut drawn at 10,10.
  EXPECT_EQ(PresentAndCapture().At(20, 20), kBlue);
  EXPECT_EQ(KitDeleteHandle(blue, 0), 0);
}

TEST_F(KitFixture, SubPicturesOfSubPicturesAddTheirPlaces) {
  int sheet = MakePicture(FourCells());
  int rightColumn = KitCreateSubPicture(32, 0, 32, 64, sheet);
  // Offsets add: 8,40 inside a column that starts at 32,0 is 40,40 on the sheet, and 16 by 16 from
  // there stays inside the white quarter, which spans 32 to 63.
  int white = KitCreateSubPicture(8, 40, 16, 16, rightColumn);
  ASSERT_NE(white, KIT_NO_HANDLE);
  ASSERT_EQ(KitBlitAt(0, 0, white, 1), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(0, 0), kWhite);
  EXPECT_EQ(frame.At(15, 15), kWhite);
  EXPECT_EQ(frame.At(16, 16), kBlack);
}

TEST_F(KitFixture, RenderTargetsCanBeCutToo) {
  int target = KitCreateRenderTarget(8, 8, 0);
  // Only the bottom-right 4 by 4 of the 8 by 8 target is painted, and that is exactly the part cut
  // next.
  Paint(target, {4, 4, 4, 4}, kRed);
  int corner = KitCreateSubPicture(4, 4, 4, 4, target);
  // However the stretch is measured, it covers 20,20, so red there shows the cut reads what was
  // painted into the target.
  ASSERT_EQ(KitBlitStretched(0, 0, 40, 40, corner, 0), 0);
  EXPECT_EQ(PresentAndCapture().At(20, 20), kRed);
}

struct CutCase {
  int x, y, width, height;
};

// Lets a failing case be named by its rectangle in test output.
void PrintTo(const CutCase &c, std::ostream *out) {
  *out << c.width << "x" << c.height << " at " << c.x << "," << c.y;
}

class KitBadCut : public KitFixture,
                  public ::testing::WithParamInterface<CutCase> {};

TEST_P(KitBadCut, IsRefused) {
  int sheet = MakePicture(TestPicture::Filled(64, 32, kOpaqueRed));
  const CutCase &c = GetParam();
  EXPECT_EQ(KitCreateSubPicture(c.x, c.y, c.width, c.height, sheet),
            KIT_NO_HANDLE);
}

// Against the 64 by 32 sheet, each case breaks one bound: a negative x or y, a zero width or
// height, 60 plus 5 past 64, 30 plus 3 past 32, or a width of 65.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, KitBadCut,
    ::testing::Values(CutCase{-1, 0, 8, 8}, CutCase{0, -1, 8, 8},
                      CutCase{0, 0, 0, 8}, CutCase{0, 0, 8, 0},
                      CutCase{60, 0, 5, 8}, CutCase{0, 30, 8, 3},
                      CutCase{0, 0, 65, 32}));

// Soft images, the never-issued handle 4242 and the back buffer are all refused.
TEST_F(KitFixture, OnlyPicturesAndTargetsCanBeCut) {
  int image = KitCreateSoftImage(8, 8);
  EXPECT_EQ(KitCreateSubPicture(0, 0, 4, 4, image), KIT_NO_HANDLE);
  EXPECT_EQ(KitCreateSubPicture(0, 0, 4, 4, 4242), KIT_NO_HANDLE);
  EXPECT_EQ(KitCreateSubPicture(0, 0, 4, 4, KIT_BACK_BUFFER), KIT_NO_HANDLE);
}

// A red cell between two green ones, drawn bilinear in every way that
// samples between texels: the green must never bleed in.
TEST_F(KitFixture, BilinearDrawsOfACutKeepToTheCut) {
  // Green on both sides of the red 16-to-31 strip means any sample taken past the cut's edge would
  // show green.
  TestPicture sheet = TestPicture::Filled(48, 16, kOpaqueGreen);
  sheet.Fill(16, 0, 16, 16, kOpaqueRed);
  int red = KitCreateSubPicture(16, 0, 16, 16, MakePicture(sheet));
  KitSetSamplingMode(1);
  // Fractional corners put pixel centres between texels, so the edges are sampled with weights
  // that fall on both sides of texel boundaries.
  ASSERT_EQ(KitBlitStretchedF(10.3f, 10.7f, 90.6f, 70.2f, red, 1), 0);
  ASSERT_EQ(KitBlitAtF(120.5f, 20.25f, red, 1), 0);
  ASSERT_EQ(KitBlitStretchedF(200, 10, 204, 14, red, 1), 0);
  // c and s rotate a half-size of 40 by 0.5 radians, so the four corners below form an 80 by 80
  // square turned 0.5 radians about 300,100.
  const float c = std::cos(0.5f) * 40, s = std::sin(0.5f) * 40;
  ASSERT_EQ(KitBlitQuadF(300 - c + s, 100 - s - c, 300 + c + s, 100 + s - c,
                         300 + c - s, 100 + s + c, 300 - c - s, 100 - s + c,
                         red, 1),
            0);
  FramePixels frame = PresentAndCapture();
  int redPixels = 0;
  // The 400 by 200 area holds all four draws.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      uint32_t pixel = frame.At(x, y);
      // Green sits in bits 8 to 15; a limit of 2 allows rounding but fails on any visible bleed.
      ASSERT_LE((pixel >> 8) & 0xFF, 2u) << "green at " << x << "," << y;
      redPixels += (pixel >> 16) > 0x80;
    }
  // The bound adds rough areas of the draws: about 80 by 60 for the first stretch, 16 by 16
  // unscaled, 16 for the 4 by 4 shrink, and 50 by 50 inside the rotated square.
  EXPECT_GT(redPixels, 80 * 60 + 16 * 16 + 16 + 50 * 50);
}

} // namespace
