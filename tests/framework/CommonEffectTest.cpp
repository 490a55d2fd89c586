/*
 * Checks the common effect task against the recording kit. Each case sets fields of
 * CommonEffectSetting, adds effects to a private task list through AddCommonEffect, and runs that
 * list one frame number at a time. It learns which handle each run drew from the recorded
 * KitBlitQuadF calls. The cases cover animation and loop timing, fading by alpha, the visible area
 * and how long an effect may stay outside it, screen-fixed effects, motion with friction, and
 * IsInCamera.
 */
#include "DrawingTest.h"

#include "CommonEffect.h"
#include "Engine.h"
#include "taskList.h"

#include <sstream>

namespace {

// One task list of effects, run once per frame number like the main list.
class CommonEffects : public PictureFolder {
protected:
  void SetUp() override {
    PictureFolder::SetUp();
    // Settings changed by an earlier case would otherwise carry into this case's AddCommonEffect
    // calls, so the template is reset before the list is made.
    ResetCommonEffect();
    CameraX = CameraY = 0;
    list = newTaskList();
  }
  void TearDown() override {
    deleteTaskList(list);
    PictureFolder::TearDown();
  }

  // The defaults give a fully opaque effect whose alpha does not change from run to run.
  void add(int picture, double x, double y, double alpha = 1,
           double valpha = 0) {
    AddCommonEffect(picture, x, y, 0, 1, alpha, 0, 0, 0, 0, valpha, 0, 0, 0, 0,
                    0, list);
  }

  // The kit handle drawn on each run, -1 for a run without a draw; stops
  // once the effect has finished.
  std::vector<int> runs(int count) {
    std::vector<int> drawn;
    // The loop stops as soon as the list is empty, so a shorter vector than count means the effect
    // ended; the animation and outside cases check that length.
    for (int i = 0; i < count && list->tasks->count > 0; ++i) {
      KitScript::ClearCalls();
      runTaskList(list);
      ++FrameCount;
      // When a run draws more than one quad, only the last one's handle is kept.
      std::vector<std::string> quads = callsStartingWith("KitBlitQuadF(");
      drawn.push_back(quads.empty() ? -1 : handleOf(quads.back()));
    }
    return drawn;
  }

  static int handleOf(const std::string &call) {
    std::istringstream fields(call.substr(call.find('(') + 1));
    std::string field;
    // Splitting on commas from just after the opening parenthesis leaves the ninth field in field,
    // and that field is taken as the handle.
    for (int i = 0; i < 9; ++i)
      std::getline(fields, field, ',');
    return std::stoi(field);
  }

  taskList *list = nullptr;
};

// Pictures 10 to 12 at three runs each: runs 0 to 2 draw picture 10, runs 3 to 5 draw 11, and runs
// 6 to 8 draw 12. Run 9 ends the effect, which gives ten entries.
TEST_F(CommonEffects, AnimationRunsToItsLastPictureThenEnds) {
  CommonEffectSetting.lastPicture = 12;
  CommonEffectSetting.framesPerPicture = 3;
  add(10, 100, 100);
  std::vector<int> drawn = runs(20);
  ASSERT_EQ(drawn.size(), 10u) << "run 10 ends the effect";
  EXPECT_EQ(drawn[9], -1) << "without drawing";
  for (int run : {0, 3, 6})
    EXPECT_TRUE(drawn[run] == drawn[run + 1] && drawn[run] == drawn[run + 2]);
  EXPECT_NE(drawn[0], drawn[3]);
  EXPECT_NE(drawn[3], drawn[6]);
}

// A loopLength of 20 at two runs per picture gives a cycle of 40 runs, so run n and run n + 40
// draw the same handle.
TEST_F(CommonEffects, LoopCyclesThroughItsPicturesTwoRunsEach) {
  CommonEffectSetting.loopLength = 20;
  CommonEffectSetting.framesPerPicture = 2;
  add(20, 100, 100);
  std::vector<int> drawn = runs(80);
  ASSERT_EQ(drawn.size(), 80u);
  for (int run = 0; run < 80; run += 2)
    EXPECT_EQ(drawn[run], drawn[run + 1]);
  for (int run = 0; run < 40; ++run)
    EXPECT_EQ(drawn[run], drawn[run + 40]) << "repeats after 40 runs";
  EXPECT_NE(drawn[0], drawn[2]);
}

// Both steps behave as one run per picture. Pictures 10 and 11 are drawn on the first two runs,
// and the third run ends the effect, which gives three entries.
TEST_F(CommonEffects, StepsOfZeroOrLessActAsOne) {
  for (int step : {0, -5}) {
    CommonEffectSetting.lastPicture = 11;
    CommonEffectSetting.framesPerPicture = step;
    add(10, 100, 100);
    std::vector<int> drawn = runs(5);
    EXPECT_EQ(drawn.size(), 3u) << step;
    EXPECT_NE(drawn[0], drawn[1]) << step;
  }
}

// An alpha of 1 falling by 0.25 each run gives 1, 0.75, 0.5 and 0.25. These are scaled to blends
// of 255, 191, 128 and 64, and the effect ends on the run that draws 64.
TEST_F(CommonEffects, FadingEffectIsDrawnUntilItsAlphaRunsOut) {
  add(5, 100, 100, 1, -0.25);
  std::vector<std::string> blends;
  for (int i = 0; i < 5 && list->tasks->count > 0; ++i) {
    KitScript::ClearCalls();
    runTaskList(list);
    ++FrameCount;
    for (const std::string &call : callsStartingWith("KitSetBlend(1,"))
      blends.push_back(call);
  }
  EXPECT_EQ(list->tasks->count, 0) << "ended on its fourth run";
  EXPECT_EQ(blends, (std::vector<std::string>{
                        "KitSetBlend(1,255)", "KitSetBlend(1,191)",
                        "KitSetBlend(1,128)", "KitSetBlend(1,64)"}));
}

struct ViewCase {
  double x, y;
  bool drawn;
};

// The corners -800,-600 and 1600,1200 are taken relative to the camera and count as inside. Half a
// pixel past either corner is not drawn.
TEST_F(CommonEffects, VisibleAreaIncludesItsBounds) {
  const ViewCase cases[] = {{-800, -600, true},
                            {1600, 1200, true},
                            {-800.5, 0, false},
                            {0, 1200.5, false},
                            {400, 300, true}};
  for (const ViewCase &c : cases) {
    CameraX = 1000;
    CameraY = 2000;
    add(5, c.x + CameraX, c.y + CameraY);
    std::vector<int> drawn = runs(1);
    EXPECT_EQ(drawn[0] != -1, c.drawn) << c.x << "," << c.y;
    // Clearing the list makes each case run with its own single effect.
    clearTaskList(list);
  }
}

TEST_F(CommonEffects, ScreenFixedEffectIgnoresTheCamera) {
  CameraX = 5000;
  CommonEffectSetting.screenFixed = 1;
  add(5, 100, 100);
  EXPECT_NE(runs(1)[0], -1);
}

// At x -5000 the effect is never in view and ends after 22 runs, none of them drawn.
TEST_F(CommonEffects, OutsideEffectEndsOnItsTwentySecondRunUnlessItComesBack) {
  add(5, -5000, 0);
  std::vector<int> drawn = runs(30);
  EXPECT_EQ(drawn.size(), 22u);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), -1), 22);

  clearTaskList(list);
  // 21 runs outside, then it moves into view for the 21st.
  AddCommonEffect(5, -820, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, list);
  drawn = runs(30);
  // Once the effect is drawn, its outside count starts again, so it survives all 30 runs.
  EXPECT_EQ(drawn.size(), 30u) << "its count started again";
  EXPECT_EQ(drawn[19], -1);
  EXPECT_NE(drawn[20], -1);
}

// The position moves by the speeds held before this run's update: 10 + 4 gives 14 and 20 + 8 gives
// 28, while the speeds themselves become 3 and 5.
TEST_F(CommonEffects, MotionUsesThePreviousSpeedsAndFrictionOnXAndY) {
  CommonEffectSetting.friction = 0.5;
  AddCommonEffect(5, 10, 20, 0, 1, 1, 4, 8, 0.5, 0.25, 0, 2, 2, 1, 1, 0, list);
  auto *e = static_cast<CommonEffect_st *>(list->tasks->GetElement(0).data);
  runs(1);
  EXPECT_DOUBLE_EQ(e->x, 14);
  EXPECT_DOUBLE_EQ(e->y, 28);
  EXPECT_DOUBLE_EQ(e->vx, 3);
  EXPECT_DOUBLE_EQ(e->vy, 5);
  EXPECT_DOUBLE_EQ(e->angle, 0.5);
  EXPECT_DOUBLE_EQ(e->vangle, 1.5);
  EXPECT_DOUBLE_EQ(e->zoom, 1.25);
  EXPECT_DOUBLE_EQ(e->vzoom, 1.25);
}

TEST(CommonEffectTemplate, ResetGivesNoFrictionAndAScreenBeyondEveryEdge) {
  CommonEffectSetting.lastPicture = 7;
  // lastPicture is set to 7 first, so the check shows that reset clears it.
  ResetCommonEffect();
  EXPECT_EQ(CommonEffectSetting.lastPicture, 0);
  EXPECT_EQ(CommonEffectSetting.friction, 1.0);
  EXPECT_EQ(CommonEffectSetting.areaMin, PackAreaCorner(-800, -600));
  EXPECT_EQ(CommonEffectSetting.areaMax, PackAreaCorner(1600, 1200));
}

// With a margin of 10, points exactly 10 pixels beyond an edge of the 800 by 600 view count as in
// view, and points half a pixel further do not. A negative margin fails.
TEST(CameraTest, PointsWithinTheMarginAreInView) {
  CameraX = 100;
  CameraY = 50;
  EXPECT_EQ(IsInCamera(CameraX - 10, CameraY, 10), 1);
  EXPECT_EQ(IsInCamera(CameraX - 10.5, CameraY, 10), 0);
  EXPECT_EQ(IsInCamera(CameraX + 810, CameraY + 610, 10), 1);
  EXPECT_EQ(IsInCamera(CameraX + 400, CameraY + 610.5, 10), 0);
  EXPECT_FAILURE(IsInCamera(0, 0, -1), "CommonEffect.cpp", 182, "IsInCamera");
}

} // namespace
