// Whole frames drawn through the framework and read back from the
// headless renderer; one of them is kept as a golden image.
#include "ColourMatch.h"
#include "DrawingTest.h"

#include "Derivation.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t OpaqueBlue = 0xFF0000FF;
constexpr uint32_t HalfRed = 0x80FF0000;
constexpr uint32_t DarkGreen = 0xFF006400;
const char *const GoldenScene = TOLVO_GOLDEN_DIR "/drawing-scene.png";

class Capture : public PictureFolder {
protected:
  void SetUp() override {
    PictureFolder::SetUp();
    // As the start-up leaves it.
    KitSetSamplingMode(1);
    TestPicture cells = TestPicture::Filled(50, 50, 0xFFFF0000);
    cells.Fill(25, 0, 25, 25, 0xFF00FF00);
    cells.Fill(0, 25, 25, 25, OpaqueBlue);
    writePicture(0, cells);
    writePicture(20, TestPicture::Filled(100, 100, OpaqueBlue));
    writePicture(21, TestPicture::Filled(100, 100, HalfRed));
    writePicture(22, TestPicture::Filled(100, 100, DarkGreen));
    TestPicture halves = TestPicture::Filled(40, 20, 0xFFFF0000);
    halves.Fill(20, 0, 20, 20, 0xFF00FF00);
    writePicture(23, halves);
  }

  // At (x, y), scaled by the logical screen's stretch.
  uint32_t at(int x, int y) const { return frame.At(x * scale, y * scale); }

  void capture() {
    KitPresentFrame();
    frame = CaptureFrame();
  }

  FramePixels frame;
  int scale = 1;
};

void drawAlphaOverOpaque() {
  DrawSimple(20, 20, 20);
  DrawSimple(21, 70, 70);
}

void drawAdditive() {
  DrawSimple(20, 220, 20);
  DrawSetting.addBlend = 1;
  DrawSetting.alpha = 1;
  DrawSimple(22, 270, 70);
  DrawSetting = {};
}

void drawTinted() {
  setBrightParam(1, 0.5, 0.25);
  DrawRect_XYWH(1, 420, 20, 100, 100);
  DrawSetting = {};
}

// Twice its size, a quarter turn clockwise: red above, green below.
void drawTurnedQuad() {
  DrawBegin(23, 650, 70);
  DrawRotate(M_PI / 2);
  DrawZoom_X(2);
  DrawEnd();
}

// The red cell of picture 0, four times its size and turned, bilinear.
void drawTurnedCut() {
  DrawBegin(DerivedPicture | 0, 120, 300);
  DrawRotate(0.3);
  DrawZoom_X(4);
  DrawEnd();
}

void drawOutlinedText() {
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = KitMakeColor(255, 255, 255);
  PrintSetting.colour = KitMakeColor(200, 0, 0);
  SetPrint(300, 280, 16);
  Print("Tolvo \u2588");
  ResetPrint();
}

void drawScene() {
  drawAlphaOverOpaque();
  drawAdditive();
  drawTinted();
  drawTurnedQuad();
  drawTurnedCut();
  drawOutlinedText();
}

TEST_F(Capture, APictureWithAlphaLiesOverAnother) {
  drawAlphaOverOpaque();
  capture();
  EXPECT_EQ(at(30, 30), 0x0000FFu);
  EXPECT_NEAR_COLOUR(at(100, 100), 0x80007Fu, 2);
  EXPECT_NEAR_COLOUR(at(160, 160), 0x800000u, 2);
}

TEST_F(Capture, AdditiveBlendingAddsTheColours) {
  drawAdditive();
  capture();
  EXPECT_EQ(at(300, 100), 0x0064FFu);
  EXPECT_EQ(at(360, 160), 0x006400u);
}

TEST_F(Capture, BrightnessTintsThePicture) {
  drawTinted();
  capture();
  EXPECT_NEAR_COLOUR(at(470, 70), 0xFF8040u, 1);
}

TEST_F(Capture, AQuadTurnsAboutItsCentre) {
  drawTurnedQuad();
  capture();
  EXPECT_EQ(at(650, 40), 0xFF0000u);
  EXPECT_EQ(at(650, 100), 0x00FF00u);
  EXPECT_EQ(at(625, 70), 0u);
  EXPECT_EQ(at(675, 70), 0u);
}

TEST_F(Capture, ATurnedCutKeepsItsNeighboursOut) {
  drawTurnedCut();
  capture();
  int red = 0;
  for (int y = 220; y < 380; ++y)
    for (int x = 40; x < 200; ++x) {
      ASSERT_EQ(at(x, y) & 0xFFFF, 0u) << x << "," << y;
      red += at(x, y) == 0xFF0000u;
    }
  EXPECT_GT(red, 9000);
}

// The rim's pixels are white or nearly so: the edges of thin strokes cover
// a pixel only in part, and few of them fully.
TEST_F(Capture, OutlinedTextHasAWhiteRim) {
  drawOutlinedText();
  capture();
  int rim = 0, text = 0;
  for (int y = 276; y < 300; ++y)
    for (int x = 296; x < 360; ++x) {
      rim += IsNear(at(x, y), 0xFFFFFFu, 63);
      text += at(x, y) == 0xC80000u;
    }
  EXPECT_GT(rim, 120);
  EXPECT_GT(text, 40);
}

// Picture 23 at (100.25, 200.75) as a point, a rectangle and a quad, 100
// pixels apart.
TEST_F(Capture, PointsRectanglesAndQuadsPlaceAPictureAlike) {
  DrawSimple(23, 100.25, 200.75);
  DrawRect_XYWH(23, 200.25, 200.75, 40, 20);
  DrawBegin(23, 320.25, 210.75);
  DrawEnd();
  capture();
  for (int y = 198; y < 224; ++y)
    for (int x = 98; x < 143; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      ASSERT_NEAR_COLOUR(at(x + 100, y), at(x, y), 1);
      ASSERT_NEAR_COLOUR(at(x + 200, y), at(x, y), 1);
    }
  EXPECT_EQ(at(100, 210), 0xFF0000u);
  EXPECT_EQ(at(99, 210), 0u);
  EXPECT_EQ(at(140, 210), 0u);
}

// Set TOLVO_UPDATE_GOLDEN to write the golden image anew.
TEST_F(Capture, TheSceneMatchesItsGoldenImage) {
  drawScene();
  capture();
  if (std::getenv("TOLVO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(KitScript::CapturePng(GoldenScene));
    GTEST_SKIP() << "golden image written";
  }
  FramePixels golden;
  ASSERT_TRUE(golden.Load(GoldenScene));
  ASSERT_EQ(golden.Width(), frame.Width());
  ASSERT_EQ(golden.Height(), frame.Height());
  int different = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      different += !IsNear(frame.At(x, y), golden.At(x, y), 4);
  EXPECT_LE(different, 40) << "pixels unlike the golden image";
}

// The logical screen drawn, then stretched over a window twice its size.
TEST_F(Capture, ALargerWindowShowsTheLogicalScreenStretched) {
  WindowWidth = 1600;
  WindowHeight = 1200;
  ASSERT_EQ(KitSetScreenMode(WindowWidth, WindowHeight, 32, 60), 0);
  EachFrame();
  ASSERT_NE(MainScreen, nullptr);
  drawScene();
  EachFrame();
  frame = CaptureFrame();
  ASSERT_EQ(frame.Width(), 1600);
  ASSERT_EQ(frame.Height(), 1200);
  scale = 2;
  EXPECT_EQ(at(30, 30), 0x0000FFu);
  EXPECT_NEAR_COLOUR(at(100, 100), 0x80007Fu, 2);
  EXPECT_EQ(at(300, 100), 0x0064FFu);
  EXPECT_NEAR_COLOUR(at(470, 70), 0xFF8040u, 1);
  EXPECT_EQ(at(650, 40), 0xFF0000u);
  EXPECT_EQ(at(120, 300), 0xFF0000u);
  EXPECT_EQ(frame.At(1599, 1199), 0u);
}

} // namespace
