/*
 * Checks the frames the kit presents by capturing them. It covers the window size and the black
 * start, clearing, the screen log drawn in nine-pixel cells, and the font's metrics. It also
 * covers screen mode changes and window centring, sampling modes on a stretched checker, the alpha
 * of copies, and mirroring by reversed corners. Each case paints its sources with Paint, draws
 * with the kit's calls, then reads pixels from PresentAndCapture.
 */
#include "KitFixture.h"
#include "KitState.h"

#include <ostream>

namespace {

// Holds when each of the three colour channels lies in 0x40..0xC0, so a blend of black and white
// counts as grey: 0x808080 passes, while 0xFF8080 fails on its top channel.
bool IsGrey(uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    uint32_t channel = (colour >> shift) & 0xFF;
    if (channel < 0x40 || channel > 0xC0)
      return false;
  }
  return true;
}

TEST_F(KitFixture, FramesAreWindowSizedAndStartBlack) {
  FramePixels frame = PresentAndCapture();
  ASSERT_EQ(frame.Width(), 800);
  ASSERT_EQ(frame.Height(), 600);
  // Two corners and the centre of the 800 x 600 frame.
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
    EXPECT_EQ(frame.At(x, y), kBlack) << x << "," << y;
}

TEST_F(KitFixture, NothingIsCapturedBeforeTheFirstFrame) {
  // Capturing before any present gives an empty frame of width 0.
  EXPECT_EQ(CaptureFrame().Width(), 0);
}

TEST_F(KitFixture, PresentingRestoresTheProgramsTarget) {
  int target = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  ASSERT_EQ(KitPresentFrame(), 0);
  kit::Session &session = kit::CurrentSession();
  // After the present, the renderer draws into the texture of the target the program chose, not
  // the back buffer.
  EXPECT_EQ(SDL_GetRenderTarget(session.renderer),
            session.handles.Find(target)->texture);
}

TEST_F(KitFixture, ClearingEmptiesOnlyTheCurrentTarget) {
  int red = KitCreateRenderTarget(4, 4, 0);
  Paint(red, {0, 0, 4, 4}, kRed);
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kRed);
  ASSERT_EQ(KitSetRenderTarget(red), 0);
  ASSERT_EQ(KitClearTarget(0), 0);
  ASSERT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  // The cleared target covers 0..100 and shows black at 50,50, while 150,150 lies outside the copy
  // and still shows the red back buffer.
  ASSERT_EQ(KitBlitStretched(0, 0, 100, 100, red, 0), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(50, 50), kBlack);
  EXPECT_EQ(frame.At(150, 150), kRed);
}

TEST_F(KitFixture, TheScreenLogIsDrawnOverTheFrameInNinePixelCells) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kRed);
  KitScreenPrintf("%s %s\n%s", kFullBlock, kFullBlock, kFullBlock);
  FramePixels frame = PresentAndCapture();
  // Cells are 9 pixels wide and 16 high. x 4, 13, 22 and 31 fall in the first row's first four
  // cells: block, space, block, then past the line's end. y 24 lies in the second row.
  EXPECT_EQ(frame.At(4, 8), kWhite);
  EXPECT_EQ(frame.At(13, 8), kRed);
  EXPECT_EQ(frame.At(22, 8), kWhite);
  EXPECT_EQ(frame.At(31, 8), kRed);
  EXPECT_EQ(frame.At(4, 16 + 8), kWhite);
  EXPECT_EQ(frame.At(400, 300), kRed);
}

TEST_F(KitFixture, TheLogStaysOnLaterFramesAndGoesWithShutdown) {
  KitScreenPrintf("%s", kFullBlock);
  ASSERT_EQ(KitPresentFrame(), 0);
  // The log drawn on the first present is still drawn on the second, and after a restart it is
  // gone.
  EXPECT_EQ(PresentAndCapture().At(4, 8), kWhite);
  KitShutdown();
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(PresentAndCapture().At(4, 8), kBlack);
}

TEST_F(KitFixture, TheFontAdvancesNinePixelsAGlyph) {
  kit::Font &font = kit::CurrentSession().font;
  EXPECT_EQ(font.Advance(), 9);
  EXPECT_EQ(font.Measure(""), 0);
  EXPECT_EQ(font.Measure("abc"), 27);
  // Two accented letters and a t are three glyphs in five UTF-8 bytes, so Measure counts glyphs: 3
  // x 9 = 27.
  EXPECT_EQ(font.Measure("\u00e9t\u00e9"), 27);
  EXPECT_EQ(font.Height(), 16);
}

TEST_F(KitFixture, ScreenModeAfterInitResizesTheFrameWithABlackBuffer) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kRed);
  ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.Width(), 640);
  EXPECT_EQ(frame.Height(), 480);
  // The buffer painted red before the change comes back black.
  EXPECT_EQ(frame.At(320, 240), kBlack);
  int width = 0, height = 0;
  SDL_GetWindowSize(kit::CurrentSession().window, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
}

// A grown window would otherwise keep its corner and run off its display.
TEST_F(KitFixture, AResizedWindowIsCentredOnItsDisplay) {
  SDL_Window *window = kit::CurrentSession().window;
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display),
            0);
  SDL_SetWindowPosition(window, display.x, display.y);
  ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
  int x = -1, y = -1;
  SDL_GetWindowPosition(window, &x, &y);
  // On a 1920 x 1080 display at the origin, this is x = (1920 - 640) / 2 = 640 and y = (1080 -
  // 480) / 2 = 300.
  EXPECT_EQ(x, display.x + (display.w - 640) / 2);
  EXPECT_EQ(y, display.y + (display.h - 480) / 2);
}

TEST_F(KitFixture, ScreenModeKeepsTheBackBufferSelected) {
  ASSERT_EQ(KitSetScreenMode(320, 200, 32, 60), 0);
  int red = KitCreateRenderTarget(1, 1, 0);
  Paint(red, {0, 0, 1, 1}, kRed);
  // No target is selected before the copy, so it lands in the back buffer only if the mode change
  // left that selected; 319,199 is its last pixel.
  ASSERT_EQ(KitBlitStretched(0, 0, 320, 200, red, 0), 0);
  EXPECT_EQ(PresentAndCapture().At(319, 199), kRed);
}

TEST_F(KitFixture, ImpossibleScreenModesChangeNothing) {
  for (auto [width, height] : {std::pair{0, 480}, {640, 0}, {-640, -480}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    EXPECT_NE(KitSetScreenMode(width, height, 32, 60), 0);
  }
  // After the refused modes the frame is still 800 wide.
  EXPECT_EQ(PresentAndCapture().Width(), 800);
}

// A 2 x 2 checker stretched to 200 x 200.
class KitSampling : public KitFixture {
protected:
  // Paints white into the top-left and bottom-right texels of a 2 x 2 target and leaves the others
  // black. It then stretches the target over 0..200, so each texel covers a 100 x 100 quarter.
  FramePixels StretchChecker(int mode) {
    int checker = KitCreateRenderTarget(2, 2, 0);
    Paint(checker, {0, 0, 1, 1}, kWhite);
    Paint(checker, {1, 1, 1, 1}, kWhite);
    EXPECT_EQ(KitSetSamplingMode(mode), 0);
    EXPECT_EQ(KitBlitStretched(0, 0, 200, 200, checker, 0), 0);
    return PresentAndCapture();
  }
};

TEST_F(KitSampling, NearestKeepsPureColoursInEachQuarter) {
  FramePixels frame = StretchChecker(0);
  EXPECT_EQ(frame.At(50, 50), kWhite);
  EXPECT_EQ(frame.At(150, 50), kBlack);
  EXPECT_EQ(frame.At(50, 150), kBlack);
  EXPECT_EQ(frame.At(150, 150), kWhite);
  // The texel boundary lies at 100: pixel 99 takes texel 0 and pixel 100 takes texel 1.
  EXPECT_EQ(frame.At(99, 99), kWhite);
  EXPECT_EQ(frame.At(100, 99), kBlack);
}

TEST_F(KitSampling, BilinearBlendsInTheMiddle) {
  FramePixels frame = StretchChecker(1);
  // All four texels meet at 100,100, and a white texel meets a black one at 100,50, so bilinear
  // sampling blends both to grey.
  EXPECT_TRUE(IsGrey(frame.At(100, 100))) << std::hex << frame.At(100, 100);
  EXPECT_TRUE(IsGrey(frame.At(100, 50))) << std::hex << frame.At(100, 50);
}

TEST_F(KitSampling, UnknownModesAreRefused) {
  EXPECT_NE(KitSetSamplingMode(2), 0);
  EXPECT_NE(KitSetSamplingMode(-1), 0);
}

TEST_F(KitSampling, TheModeAppliesToEachDrawOnItsOwn) {
  int checker = KitCreateRenderTarget(2, 2, 0);
  Paint(checker, {0, 0, 1, 1}, kWhite);
  Paint(checker, {1, 1, 1, 1}, kWhite);
  KitSetSamplingMode(0);
  KitBlitStretched(0, 0, 200, 200, checker, 0);
  KitSetSamplingMode(1);
  KitBlitStretched(200, 0, 400, 200, checker, 0);
  FramePixels frame = PresentAndCapture();
  // The first copy keeps nearest sampling after the mode changes. 300,100 is the centre of the
  // second copy (200..400), where its texels meet and blend.
  EXPECT_EQ(frame.At(100, 99), kBlack);
  EXPECT_TRUE(IsGrey(frame.At(300, 100)));
}

// The transparency flag passed to the copy, and the colour expected at the copy's centre.
struct TransparencyCase {
  int transparent;
  uint32_t expected;
};

// gtest uses this to print the parameter in failure messages.
void PrintTo(const TransparencyCase &c, std::ostream *out) {
  *out << "transparent " << c.transparent;
}

class KitTransparency : public KitFixture,
                        public ::testing::WithParamInterface<TransparencyCase> {
};

// An alpha target is transparent from the start; copied opaque, its clear
// pixels show as black.
TEST_P(KitTransparency, DecidesWhetherAlphaShowsThrough) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kRed);
  int clear = KitCreateRenderTarget(4, 4, 1);
  ASSERT_EQ(KitBlitStretched(0, 0, 100, 100, clear, GetParam().transparent), 0);
  EXPECT_EQ(PresentAndCapture().At(50, 50), GetParam().expected);
}

// With flag 1 the red back buffer shows through the clear target; with flag 0 the target's pixels
// cover it as black.
INSTANTIATE_TEST_SUITE_P(Modes, KitTransparency,
                         ::testing::Values(TransparencyCase{1, kRed},
                                           TransparencyCase{0, kBlack}));

TEST_F(KitFixture, TransparentCopiesOfOpaqueTargetsStayOpaque) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kRed);
  int black = KitCreateRenderTarget(4, 4, 0);
  ASSERT_EQ(KitBlitStretched(0, 0, 100, 100, black, 1), 0);
  // A target made without alpha covers the red even when copied with flag 1.
  EXPECT_EQ(PresentAndCapture().At(50, 50), kBlack);
}

TEST_F(KitFixture, ReversedCornersMirrorTheCopy) {
  int halves = KitCreateRenderTarget(2, 2, 0);
  Paint(halves, {0, 0, 1, 2}, kWhite);
  // The corners run from 200 down to 0, so the white left column of the source lands on the right
  // half: 150 is white and 50 is black.
  ASSERT_EQ(KitBlitStretched(200, 200, 0, 0, halves, 0), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(50, 100), kBlack);
  EXPECT_EQ(frame.At(150, 100), kWhite);
}

} // namespace
