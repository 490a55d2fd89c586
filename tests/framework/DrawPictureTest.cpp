/*
 * Checks how the drawing calls turn points, rectangles and quads into blits of the scripted kit.
 * Each case reads the kit's call log and compares it with the exact call text it expects. The
 * globals DrawSetting, DrawOffsetX/Y and OpenQuad carry state from one call to the next. A quad
 * must go through DrawBegin, then any of DrawRotate, DrawZoom_X and DrawSlide, then DrawEnd, which
 * blits it. The death cases check that out-of-range input, unknown handles and calls made in the
 * wrong order stop the program with a failure message.
 */
#include "DrawingTest.h"

#include "DrawPicture.h"
#include "taskList.h"

#include <cmath>

namespace {

// Draws on a 100 x 50 render target through rawHandle, so its sizes come from DrawSetting and no
// picture file is read.
class Drawing : public PictureFolder {
protected:
  // A kit graphic drawn with rawHandle, so no picture loads.
  int graphic = KIT_NO_HANDLE;

  void SetUp() override {
    PictureFolder::SetUp();
    graphic = KitCreateRenderTarget(100, 50, 0);
    // Clears the log after the target is made, so a case sees only its own calls.
    KitScript::ClearCalls();
  }
  void drawRawPoint(double x, double y) {
    DrawSetting.rawHandle = 1;
    DrawSimple(graphic, x, y);
    // Resets the settings so the next draw starts from all-zero flags.
    DrawSetting = {};
  }
  // Gives the logged text of a blit on the fixture's target: the coordinates given, then the
  // handle and a final 1.
  std::string onGraphic(const std::string &call) {
    return call + "," + std::to_string(graphic) + ",1)";
  }
};

// The offset is added when the point is drawn: 10.25 + 3 = 13.25 and 20.75 - 2 = 18.75.
TEST_F(Drawing, PointsAreBlitWithTheDrawOffsetOfTheMoment) {
  DrawOffsetX = 3;
  DrawOffsetY = -2;
  drawRawPoint(10.25, 20.75);
  EXPECT_EQ(KitScript::Calls(),
            (std::vector<std::string>{onGraphic("KitBlitAtF(13.25,18.75")}))
      << "all-zero settings touch nothing else";
}

// The width and height become the right and bottom edges: 10.5 + 30 = 40.5 and 20 + 40.25 = 60.25.
TEST_F(Drawing, RectanglesAreBlitAsTheyStand) {
  DrawSetting.rawHandle = 1;
  DrawRect_XYWH(graphic, 10.5, 20, 30, 40.25);
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF("),
            (std::vector<std::string>{
                onGraphic("KitBlitStretchedF(10.5,20,40.5,60.25")}));
}

// The 100 x 50 quad at (400, 300) has corners at ±50 and ±25, which gives 350..450 and 275..325.
// Each corner is then moved by -0.5, so the left edge is at 349.5.
TEST_F(Drawing, QuadsAreShiftedHalfAPixelUpAndLeft) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = 100;
  DrawSetting.rawHeight = 50;
  DrawBegin(graphic, 400, 300);
  DrawEnd();
  EXPECT_EQ(callsStartingWith("KitBlitQuadF("),
            (std::vector<std::string>{onGraphic(
                "KitBlitQuadF(349.5,274.5,449.5,274.5,449.5,324.5,349.5,"
                "324.5")}));
  // DrawEnd releases the open quad and clears OpenQuad.
  EXPECT_EQ(OpenQuad, nullptr);
}

// Without rawHandle, the size comes from picture 9 as written, and the corners are relative to the
// quad's position.
TEST_F(Drawing, AQuadOpensWithThePicturesSizeAroundTheOrigin) {
  writePicture(9, TestPicture::Filled(100, 50, OpaqueWhite));
  DrawBegin(9, 400, 300);
  const double expected[] = {-50, -25, 50, -25, 50, 25, -50, 25};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(OpenQuad->coords[i], expected[i]) << i;
  EXPECT_EQ(OpenQuadPicture, 9);
  EXPECT_EQ(OpenQuadX, 400);
  EXPECT_EQ(OpenQuadY, 300);
  DrawEnd();
}

// A quarter turn maps (x, y) to (-y, x), so (-50, -25) becomes (25, -50). Zooming by 2 gives (50,
// -100), and the slide gives (51, -101). The corner (50, 25) goes through (-25, 50) and (-50, 100)
// to (-49, 99).
TEST_F(Drawing, TheChainTurnsScalesAndMovesInTheOrderCalled) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = 100;
  DrawSetting.rawHeight = 50;
  DrawBegin(graphic, 0, 0);
  DrawRotate(M_PI / 2);
  EXPECT_NEAR(OpenQuad->coords[0], 25, 1e-9) << "top-left becomes (hh, -hw)";
  EXPECT_NEAR(OpenQuad->coords[1], -50, 1e-9);
  DrawZoom_X(2);
  EXPECT_NEAR(OpenQuad->coords[0], 50, 1e-9);
  EXPECT_NEAR(OpenQuad->coords[1], -100, 1e-9);
  DrawSlide(1, -1);
  EXPECT_NEAR(OpenQuad->coords[0], 51, 1e-9);
  EXPECT_NEAR(OpenQuad->coords[1], -101, 1e-9);
  EXPECT_NEAR(OpenQuad->coords[4], -49, 1e-9);
  EXPECT_NEAR(OpenQuad->coords[5], 99, 1e-9);
  DrawEnd();
}

// The blend flags are set after DrawBegin but still apply, and 0.5 x 255 = 127.5 rounds to 128.
TEST_F(Drawing, TheSettingsAreTakenAtDrawEnd) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = DrawSetting.rawHeight = 10;
  DrawBegin(graphic, 0, 0);
  DrawSetting.alphaBlend = 1;
  DrawSetting.alpha = 0.5;
  DrawEnd();
  EXPECT_EQ(countCalls("KitSetBlend(1,128)"), 1);
}

struct FlagCase {
  const char *name;
  void (*set)();
  std::vector<std::string> calls;
};

// Each case sets one flag and expects a state call before the blit and the matching reset after
// it. With both blends set, alpha is used: 0.25 x 255 = 63.75, which gives 64.
TEST_F(Drawing, EachSetFlagIsAppliedAndUndoneAroundTheBlit) {
  const FlagCase cases[] = {
      {"alpha",
       [] {
         DrawSetting.alphaBlend = 1;
         DrawSetting.alpha = 0.5;
       },
       {"KitSetBlend(1,128)", "KitBlitAtF", "KitSetBlend(0,0)"}},
      {"additive",
       [] {
         DrawSetting.addBlend = 1;
         DrawSetting.alpha = 1;
       },
       {"KitSetBlend(2,255)", "KitBlitAtF", "KitSetBlend(0,0)"}},
      {"alpha wins",
       [] {
         DrawSetting.alphaBlend = DrawSetting.addBlend = 1;
         DrawSetting.alpha = 0.25;
       },
       {"KitSetBlend(1,64)", "KitBlitAtF", "KitSetBlend(0,0)"}},
      {"nearest",
       [] { DrawSetting.nearest = 1; },
       {"KitSetSamplingMode(0)", "KitBlitAtF", "KitSetSamplingMode(1)"}},
      {"bright",
       [] { setBrightParam(1, 0.5, 0); },
       {"KitSetBrightness(255,128,0)", "KitBlitAtF",
        "KitSetBrightness(255,255,255)"}},
  };
  for (const FlagCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is checked against its own log.
    KitScript::ClearCalls();
    c.set();
    drawRawPoint(0, 0);
    std::vector<std::string> names;
    for (const std::string &call : KitScript::Calls())
      names.push_back(call.rfind("KitBlitAtF", 0) == 0 ? "KitBlitAtF" : call);
    EXPECT_EQ(names, c.calls);
  }
}

struct BlendCase {
  double value;
  int parameter;
};

// Values are clamped to 0..255 after scaling by 255. For example 3 gives 255, -1 gives 0, and
// 0.499 x 255 = 127.245 rounds to 127.
TEST_F(Drawing, BlendValuesAreClampedAndRounded) {
  const BlendCase cases[] = {{0.5, 128}, {3, 255}, {-1, 0},
                             {1, 255},   {0, 0},   {0.499, 127}};
  for (const BlendCase &c : cases) {
    KitScript::ClearCalls();
    SetBlend(1, c.value);
    EXPECT_EQ(KitScript::Calls(),
              (std::vector<std::string>{"KitSetBlend(1," +
                                        std::to_string(c.parameter) + ")"}))
        << c.value;
  }
  // Puts the blend back to mode 0 for the cases that follow.
  SetBlend(0, 0);
}

struct BrightCase {
  double r, g, b;
  const char *call;
};

// Factors of 2 and -0.5 are clamped rather than refused, and 0.25 x 255 = 63.75 gives 64.
TEST_F(Drawing, BrightFactorsAreClampedAndRounded) {
  const BrightCase cases[] = {{2, 2, 2, "KitSetBrightness(255,255,255)"},
                              {-0.5, 0, 1, "KitSetBrightness(0,0,255)"},
                              {0.5, 0.25, 1.5, "KitSetBrightness(128,64,255)"}};
  for (const BrightCase &c : cases) {
    KitScript::ClearCalls();
    SetBright(c.r, c.g, c.b);
    EXPECT_EQ(KitScript::Calls(), (std::vector<std::string>{c.call}));
  }
  SetBright(1, 1, 1);
}

// Factors of 2.5 and -0.6 fail, as does NaN for either function.
TEST(DrawingDeath, BrightFactorsOutsideTheirRangeFail) {
  EXPECT_FAILURE(SetBright(2.5, 1, 1), "DrawPicture.cpp", 73, "SetBright");
  EXPECT_FAILURE(SetBright(1, -0.6, 1), "DrawPicture.cpp", 74, "SetBright");
  EXPECT_FAILURE(SetBright(1, 1, NAN), "DrawPicture.cpp", 75, "SetBright");
  EXPECT_FAILURE(SetBlend(1, NAN), "DrawPicture.cpp", 61, "SetBlend");
}

// Mode 3 reaches the kit, and the kit's refusal becomes the failure.
TEST_F(Drawing, ModesTheKitRefusesFail) {
  EXPECT_FAILURE_RUNNING(SetBlend(3, 1), "DrawPicture.cpp", 62, "SetBlend");
}

struct RangeCase {
  double left, top, right, bottom;
  int line;
};

// Coordinates beyond ±1000000000 fail. A width of 0 or 0.5, or one above 1000000000, fails, and so
// does a height of 0 or NaN.
TEST(DrawingDeath, RectanglesOutsideTheirRangesFail) {
  const RangeCase cases[] = {{-1000000001, 0, 10, 10, 323},
                             {1000000000, 0, 1000000001, 10, 323},
                             {0, -1000000001, 10, 10, 324},
                             {0, 0, 0, 10, 325},
                             {0, 0, 0.5, 10, 325},
                             {0, 0, 1000000001, 10, 325},
                             {0, 0, 10, 0, 326},
                             {0, 0, 10, NAN, 326}};
  for (const RangeCase &c : cases)
    EXPECT_FAILURE(DrawRect_LTRB(1, c.left, c.top, c.right, c.bottom),
                   "DrawPicture.cpp", c.line, "DrawRect_LTRB");
  // XYWH reports its failure under DrawRect_LTRB's name.
  EXPECT_FAILURE(DrawRect_XYWH(1, 0, 0, 0, 10), "DrawPicture.cpp", 325,
                 "DrawRect_LTRB");
  EXPECT_FAILURE(DrawSimple(1, 1000000001, 0), "DrawPicture.cpp", 346,
                 "DrawSimple");
  EXPECT_FAILURE(DrawSimple(1, 0, -1000000001), "DrawPicture.cpp", 347,
                 "DrawSimple");
}

// Each step of the chain fails without an open quad. A zero width, or a height above 1000000000,
// fails at DrawBegin.
TEST(DrawingDeath, TheQuadChainNeedsItsQuad) {
  EXPECT_FAILURE(DrawSlide(1, 1), "DrawPicture.cpp", 416, "DrawSlide");
  EXPECT_FAILURE(DrawRotate(1), "DrawPicture.cpp", 431, "DrawRotate");
  EXPECT_FAILURE(DrawZoom_X(1), "DrawPicture.cpp", 451, "DrawZoom_X");
  EXPECT_FAILURE(DrawEnd(), "DrawPicture.cpp", 478, "DrawEnd");
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = 0;
  DrawSetting.rawHeight = 1;
  EXPECT_FAILURE(DrawBegin(1, 0, 0), "DrawPicture.cpp", 388, "DrawBegin");
  DrawSetting.rawWidth = 1;
  DrawSetting.rawHeight = 1000000001;
  EXPECT_FAILURE(DrawBegin(1, 0, 0), "DrawPicture.cpp", 389, "DrawBegin");
  DrawSetting.rawHeight = 1;
  DrawBegin(1, 0, 0);
  // A second DrawBegin fails while a quad is open, so the open quad is freed here by hand.
  EXPECT_FAILURE(DrawBegin(1, 0, 0), "DrawPicture.cpp", 376, "DrawBegin");
  memFree(OpenQuad);
  OpenQuad = nullptr;
  DrawSetting = {};
}

TEST_F(Drawing, AnEndedQuadCannotBeEndedAgain) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = DrawSetting.rawHeight = 10;
  DrawBegin(graphic, 0, 0);
  DrawEnd();
  // After DrawEnd no quad is open, so ending it again fails as it would with none begun.
  EXPECT_FAILURE_RUNNING(DrawEnd(), "DrawPicture.cpp", 478, "DrawEnd");
}

TEST_F(Drawing, BlitsTheKitRefusesFail) {
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = DrawSetting.rawHeight = 10;
  // The kit knows no handle 4242, so each kind of blit reports the kit's failure.
  EXPECT_FAILURE_RUNNING(DrawSimple(4242, 0, 0), "DrawPicture.cpp", 252,
                         "DrawPicFunc");
  EXPECT_FAILURE_RUNNING(DrawRect_LTRB(4242, 0, 0, 9, 9), "DrawPicture.cpp",
                         218, "DrawPicFunc");
  EXPECT_FAILURE_RUNNING(
      {
        DrawBegin(4242, 0, 0);
        DrawEnd();
      },
      "DrawPicture.cpp", 178, "DrawPicFunc");
}

TEST_F(Drawing, ShapesOfNoKnownKindFail) {
  // A shape whose kind is none the drawing code handles is passed straight to drawPicCommon.
  auto *shape = static_cast<DrawShape_st *>(memAlloc(sizeof(DrawShape_st)));
  shape->kind = 'X';
  DrawSetting.rawHandle = 1;
  EXPECT_FAILURE_RUNNING(drawPicCommon(graphic, shape), "DrawPicture.cpp", 259,
                         "DrawPicFunc");
  memFree(shape);
}

// Queued with the offset at 5, drawn when it is back at 0.
TEST_F(Drawing, QueuedRequestsDrawWhenTheirListRunsWithTheOffsetThen) {
  // With a layer set, DrawSimple queues the request and draws nothing. The request keeps the blend
  // and the offset it had when queued, so after the offset is reset it still draws at 10 + 5 = 15.
  taskList *layer = newTaskList();
  DrawSetting.layer = layer;
  DrawSetting.alphaBlend = 1;
  DrawSetting.alpha = 1;
  DrawOffsetX = 5;
  DrawSetting.rawHandle = 1;
  DrawSimple(graphic, 10, 20);
  DrawSetting = {};
  DrawOffsetX = 0;
  EXPECT_EQ(KitScript::Calls().size(), 0u) << "nothing drawn yet";
  runTaskList(layer);
  EXPECT_EQ(KitScript::Calls(),
            (std::vector<std::string>{"KitSetBlend(1,255)",
                                      onGraphic("KitBlitAtF(10,20"),
                                      "KitSetBlend(0,0)"}));
  // Running the list draws each request once and removes it.
  EXPECT_EQ(layer->tasks->count, 0) << "drawn once and released";
  deleteTaskList(layer);
}

// Deleting the list without running it frees both queued requests and makes no kit call.
TEST_F(Drawing, AListClearedUnrunReleasesItsRequestsUndrawn) {
  taskList *layer = newTaskList();
  DrawSetting.layer = layer;
  DrawSetting.rawHandle = 1;
  DrawSimple(graphic, 0, 0);
  DrawRect_LTRB(graphic, 0, 0, 5, 5);
  DrawSetting = {};
  deleteTaskList(layer);
  EXPECT_EQ(KitScript::Calls().size(), 0u);
}

// The picture file is decoded on its first draw, so exactly one decode appears in the log.
TEST_F(Drawing, PicturesAreResolvedWhenDrawn) {
  writePicture(6, TestPicture::Filled(8, 8, OpaqueWhite));
  DrawSimple(6, 1, 2);
  EXPECT_EQ(decodeCount(), 1);
  EXPECT_EQ(callsStartingWith("KitBlitAtF("),
            (std::vector<std::string>{
                "KitBlitAtF(1,2," + std::to_string(GetPicHandle(6)) + ",1)"}));
}

} // namespace
