/*
 * Checks the kit's pixel filters at two levels: kit::GaussianBlur and kit::SelectChannels run
 * directly on pixel arrays, while KitFilterPicture and KitBlendPictures run on render targets read
 * back with ReadTarget. Blur tests use a single white dot or a black-to-white edge and compare
 * values along a row or column. Channel tests compare whole pixels after one picture's channels
 * are mixed into another. The last test in each group passes values or handles the call refuses
 * and expects a non-zero return.
 */
#include "KitPictureFixture.h"
#include "KitPixelMath.h"

#include <numeric>

namespace {

using Pixels = std::vector<uint32_t>;

// 41 pixels wide, so a dot at 20 has 20 pixels on each side: room for a radius-8 kernel and the
// empty column beyond it.
constexpr int kSide = 41;
constexpr int kCentre = 20;

Pixels Dot() {
  Pixels pixels(kSide * kSide, 0);
  pixels[kCentre * kSide + kCentre] = 0xFFFFFFFF;
  return pixels;
}

int BlueAt(const Pixels &pixels, int x, int y) {
  // Only the blue byte is read; the dot is white, so every colour channel spreads alike.
  return int(pixels[size_t(y) * kSide + x] & 0xFF);
}

TEST(KitBlur, SpreadsADotEvenlyAndKeepsItsSum) {
  Pixels pixels = Dot();
  // Radius 8 and sigma 4: a Gaussian summing to one puts about 1/(2 pi 16), or 0.01, of the dot's
  // 255 at the centre, near 2.5, hence a peak between 0 and 10.
  kit::GaussianBlur(pixels.data(), kSide, kSide, 8, 4.0);
  const int peak = BlueAt(pixels, kCentre, kCentre);
  EXPECT_LT(peak, 10);
  EXPECT_GT(peak, 0);
  for (int d = 1; d <= 8; ++d) {
    EXPECT_LE(BlueAt(pixels, kCentre + d, kCentre),
              BlueAt(pixels, kCentre + d - 1, kCentre));
    EXPECT_EQ(BlueAt(pixels, kCentre + d, kCentre),
              BlueAt(pixels, kCentre - d, kCentre));
    EXPECT_EQ(BlueAt(pixels, kCentre, kCentre + d),
              BlueAt(pixels, kCentre + d, kCentre));
  }
  EXPECT_EQ(BlueAt(pixels, kCentre + 9, kCentre), 0) << "beyond the kernel";
  int sum = 0;
  for (uint32_t pixel : pixels)
    sum += int(pixel & 0xFF);
  // Each pixel rounds on its own, so the blue sum may drift from 255; 40 is the allowed drift.
  EXPECT_NEAR(sum, 255, 40);
}

TEST(KitBlur, LeavesEvenColourAsItIs) {
  Pixels pixels(64 * 48, 0x80336699);
  // All four channels, alpha included, keep their even value, so the weights sum to one and the
  // borders do not darken.
  kit::GaussianBlur(pixels.data(), 64, 48, 8, 4.0);
  for (uint32_t pixel : pixels)
    ASSERT_EQ(pixel, 0x80336699u);
}

TEST(KitBlur, ANarrowKernelOrNoSpreadChangesNothing) {
  for (auto [radius, sigma] : {std::pair{0, 4.0}, {8, 0.0}}) {
    Pixels pixels = Dot();
    kit::GaussianBlur(pixels.data(), kSide, kSide, radius, sigma);
    EXPECT_EQ(pixels, Dot());
  }
}

struct SelectCase {
  kit::ChannelSources sources;
  int ratio;
  uint32_t expected;
};

TEST(KitChannelSelect, TakesTheChannelsNamed) {
  const uint32_t first = 0x11223344, second = 0x55667788;
  // Sources 0 to 3 pick red, green, blue and alpha of the pixel being changed, and 4 to 7 the same
  // channels of the second pixel, listed in output order red, green, blue, alpha; {6, 5, 4, 7}
  // swaps red and blue of the second. Ratio 128 moves halfway, so red 0x22 towards 0x66 gives
  // 0x44, while ratio 0 leaves the first pixel as it is.
  const SelectCase cases[] = {
      {{4, 5, 6, 3}, 255, 0x11667788}, {{0, 1, 2, 3}, 255, first},
      {{6, 5, 4, 7}, 255, 0x55887766}, {{3, 3, 3, 0}, 255, 0x22111111},
      {{4, 5, 6, 3}, 0, first},        {{4, 5, 6, 3}, 128, 0x11445566}};
  for (const SelectCase &c : cases) {
    uint32_t pixel = first;
    kit::SelectChannels(&pixel, &second, 1, c.sources, c.ratio);
    EXPECT_EQ(pixel, c.expected) << Hex(c.expected);
  }
}

// A 64 x 64 target, black on the left and white on the right, blurred
// with a kernel of the width; its pixels.
Pixels BlurredEdge(int width) {
  int target = KitCreateRenderTarget(64, 64, 0);
  Paint(target, {32, 0, 32, 64}, kWhite);
  EXPECT_EQ(KitFilterPicture(target, 1, width, 1000), 0);
  return ReadTarget(target);
}

int RedAt(const Pixels &pixels, int x) {
  return int((pixels[10 * 64 + x] >> 16) & 0xFF);
}

TEST_F(KitFixture, BlurringATargetSoftensItsEdges) {
  Pixels pixels = BlurredEdge(16);
  EXPECT_EQ(RedAt(pixels, 20), 0);
  EXPECT_GT(RedAt(pixels, 28), 0);
  // Column 31 is the last black column before the edge at 32, so a wide blur leaves it near half
  // of 255.
  EXPECT_NEAR(RedAt(pixels, 31), 128, 30);
  EXPECT_LT(RedAt(pixels, 35), 255);
  EXPECT_EQ(RedAt(pixels, 44), 255);
  EXPECT_EQ(pixels[10 * 64 + 44] >> 24, 0xFFu) << "still opaque";
}

// A kernel with a sigma of one pixel runs on the target itself: a copy
// shrunk any further would lose what it keeps.
TEST_F(KitFixture, ANarrowBlurSpreadsAboutAPixel) {
  Pixels pixels = BlurredEdge(4);
  // Values mirror about the edge between columns 31 and 32: 76 + 179 = 255, and 14 at column 30
  // fades to 0 one pixel further out.
  EXPECT_EQ(RedAt(pixels, 29), 0);
  EXPECT_NEAR(RedAt(pixels, 30), 14, 3);
  EXPECT_NEAR(RedAt(pixels, 31), 76, 3);
  EXPECT_NEAR(RedAt(pixels, 32), 179, 3);
  EXPECT_EQ(RedAt(pixels, 34), 255);
}

TEST_F(KitFixture, FiltersAreRefusedForWhatIsNoTarget) {
  int target = KitCreateRenderTarget(8, 8, 0);
  int picture = MakePicture(TestPicture::Filled(8, 8, kOpaqueWhite));
  // Kind 2, a negative width, a plain picture and the back buffer are each refused.
  EXPECT_NE(KitFilterPicture(target, 2, 16, 1000), 0);
  EXPECT_NE(KitFilterPicture(target, 1, -1, 1000), 0);
  EXPECT_NE(KitFilterPicture(picture, 1, 16, 1000), 0);
  EXPECT_NE(KitFilterPicture(KIT_BACK_BUFFER, 1, 16, 1000), 0);
}

// A target of size x size, green on its left half and blue on its right.
int GreenAndBlueHalves(int size) {
  int colours = KitCreateRenderTarget(size, size, 0);
  Paint(colours, {0, 0, size / 2, size}, kGreen);
  Paint(colours, {size / 2, 0, size / 2, size}, kBlue);
  return colours;
}

// A shape on a transparent target takes the colours of another target and
// keeps its own outline.
TEST_F(KitFixture, ChannelBlendKeepsTheShapeAndTakesTheColour) {
  // The last argument 1 leaves the shape target transparent outside the painted square.
  int shape = KitCreateRenderTarget(16, 16, 1);
  int colours = GreenAndBlueHalves(16);
  PaintArgb(shape, {4, 4, 8, 8}, 0x80FFFFFF);
  // Sources 4, 5 and 6 take red, green and blue from the colours target, and 3 keeps the shape's
  // own alpha, at the full ratio of 255.
  ASSERT_EQ(KitBlendPictures(shape, colours, 255, 1, 4, 5, 6, 3), 0);
  Pixels pixels = ReadTarget(shape);
  EXPECT_EQ(pixels[5 * 16 + 5], 0x8000FF00u);
  EXPECT_EQ(pixels[5 * 16 + 10], 0x800000FFu);
  // Outside the square, alpha stays 0 but the colour is still taken, so the whole target is
  // written, not just the shape.
  EXPECT_EQ(pixels[1 * 16 + 1], 0x0000FF00u);
  EXPECT_EQ(ReadTarget(colours)[0], kOpaqueGreen) << "the source stays";
}

// Colours from a smaller target are stretched over the shape.
TEST_F(KitFixture, ChannelBlendStretchesSmallerColoursOverTheShape) {
  int shape = KitCreateRenderTarget(16, 16, 1);
  PaintArgb(shape, {0, 0, 16, 16}, 0x80FFFFFF);
  // The 4 x 4 colours stretch four times: column 1 falls in the green half, 14 in the blue, and 7
  // lies on the seam, where the two are mixed.
  ASSERT_EQ(KitBlendPictures(shape, GreenAndBlueHalves(4), 255, 1, 4, 5, 6, 3),
            0);
  Pixels pixels = ReadTarget(shape);
  EXPECT_EQ(pixels[8 * 16 + 1], 0x8000FF00u);
  EXPECT_EQ(pixels[8 * 16 + 14], 0x800000FFu);
  EXPECT_NEAR_COLOUR(pixels[8 * 16 + 7], 0x80008080u, 40)
      << "mixed where the halves meet";
}

// Any other choice of channels or a part ratio is mixed pixel by pixel.
TEST_F(KitFixture, ChannelBlendAtAPartRatioMixesTheColours) {
  int shape = KitCreateRenderTarget(16, 16, 1);
  int colours = KitCreateRenderTarget(16, 16, 0);
  PaintArgb(shape, {4, 4, 8, 8}, 0x80FFFFFF);
  Paint(colours, {0, 0, 16, 16}, kGreen);
  ASSERT_EQ(KitBlendPictures(shape, colours, 128, 1, 4, 5, 6, 3), 0);
  // Ratio 128 moves white halfway to green: red and blue go from 255 to 127, and green stays 255.
  EXPECT_EQ(ReadTarget(shape)[5 * 16 + 5], 0x807FFF7Fu);
  // Sources 5, 5, 5 put the colours' green, 255, into all three colour channels.
  ASSERT_EQ(KitBlendPictures(shape, colours, 255, 1, 5, 5, 5, 3), 0);
  EXPECT_EQ(ReadTarget(shape)[5 * 16 + 5], 0x80FFFFFFu);
}

TEST_F(KitFixture, ChannelBlendsOutsideTheirRulesAreRefused) {
  int a = KitCreateRenderTarget(16, 16, 1);
  int b = KitCreateRenderTarget(16, 16, 0);
  int small = KitCreateRenderTarget(8, 16, 0);
  // A smaller colours target is refused at a part ratio and with repeated channels, though the
  // stretch test above accepts one at 255 with 4, 5, 6, 3.
  EXPECT_NE(KitBlendPictures(a, small, 128, 1, 4, 5, 6, 3), 0);
  EXPECT_NE(KitBlendPictures(a, small, 255, 1, 4, 5, 5, 3), 0);
  // A fourth argument of 0, a ratio of 256, sources 8 and -1, and the unknown handle 4242 are each
  // refused.
  EXPECT_NE(KitBlendPictures(a, b, 255, 0, 4, 5, 6, 3), 0);
  EXPECT_NE(KitBlendPictures(a, b, 256, 1, 4, 5, 6, 3), 0);
  EXPECT_NE(KitBlendPictures(a, b, 255, 1, 4, 5, 8, 3), 0);
  EXPECT_NE(KitBlendPictures(a, b, 255, 1, -1, 5, 6, 3), 0);
  EXPECT_NE(KitBlendPictures(a, 4242, 255, 1, 4, 5, 6, 3), 0);
}

} // namespace
