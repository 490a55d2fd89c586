/*
 * Tests the screen curtain and the scene loop counter. FadeCurtain queues every level a fade
 * passes through, and CurtainEachFrame takes the next queued level into CurtainLevel once per
 * frame number and draws it. DrawCurtain draws a given level without touching the queue. Negative
 * levels darken with a brightness of 0,0,0, positive ones lay the picture as it is, and the blend
 * is the level's size times 255. The last cases check that pushLoopCounter and popLoopCounter
 * nest.
 */
#include "DrawingTest.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"

namespace {

class Curtain : public PictureFolder {
protected:
  // One frame's step: the level reached and whether it drew.
  struct Step {
    double level;
    bool drew;
  };

  static Step step() {
    // FrameCount advances first because the curtain steps only once per frame number.
    ++FrameCount;
    KitScript::ClearCalls();
    CurtainEachFrame();
    return {CurtainLevel, countCalls("KitBlitStretchedF(") == 1};
  }
  static std::vector<double> pending() {
    fifoList<double> *queue = getCurtainQueue();
    // Only the items from readPos onward are still pending.
    return std::vector<double>(queue->items->elements + queue->readPos,
                               queue->items->elements + queue->items->count);
  }
};

// Fading to -1 over 30 frames queues 0, -1/30, and so on down to -1. Level 0 draws nothing, and
// the 31st step reaches -1 and lays a black, full-blend rectangle over the 800 by 600 screen.
TEST_F(Curtain, AFadeRunsFromTheCurrentLevelToItsTarget) {
  FadeCurtain(30, -1);
  Step first = step();
  EXPECT_EQ(first.level, 0);
  EXPECT_FALSE(first.drew);
  for (int i = 1; i < 30; ++i) {
    Step next = step();
    ASSERT_DOUBLE_EQ(next.level, -i / 30.0) << i;
    ASSERT_TRUE(next.drew);
  }
  Step last = step();
  EXPECT_EQ(last.level, -1);
  EXPECT_EQ(countCalls("KitSetBlend(1,255)"), 1);
  EXPECT_EQ(countCalls("KitSetBrightness(0,0,0)"), 1);
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF(0,0,800,600,").size(), 1u);
  EXPECT_EQ(step().level, -1) << "the last level stays";
}

TEST_F(Curtain, PositiveLevelsLayThePictureAsItIs) {
  FadeCurtain(0, 0.5);
  EXPECT_EQ(step().level, 0.5);
  EXPECT_EQ(countCalls("KitSetBlend(1,128)"), 1);
  EXPECT_EQ(countCalls("KitSetBrightness("), 0);
}

// 5000 frames clamp to 3600 and level 2 clamps to 1, so both calls queue the same 3601 levels.
// Negative frames leave only the target, and -3 clamps to -1.
TEST_F(Curtain, FramesAndLevelsAreClamped) {
  FadeCurtain(5000, 2);
  std::vector<double> clamped = pending();
  FadeCurtain(3600, 1);
  EXPECT_EQ(clamped, pending());
  EXPECT_EQ(clamped.size(), 3601u);
  FadeCurtain(-5, -3);
  EXPECT_EQ(pending(), std::vector<double>{-1});
}

TEST_F(Curtain, ItStepsOnlyOncePerFrame) {
  FadeCurtain(2, 1);
  step();
  step();
  KitScript::ClearCalls();
  CurtainEachFrame();
  EXPECT_EQ(CurtainLevel, 0.5);
  EXPECT_EQ(countCalls("KitBlitStretchedF("), 0);
  EXPECT_EQ(step().level, 1);
}

// After three steps of 0, 0.25 and 0.5, the new two-frame fade starts from 0.5.
TEST_F(Curtain, ANewFadeGoesOnFromTheLevelReached) {
  FadeCurtain(4, 1);
  step();
  step();
  step();
  EXPECT_EQ(CurtainLevel, 0.5);
  FadeCurtain(2, 0);
  EXPECT_EQ(pending(), (std::vector<double>{0.5, 0.25, 0}));
}

TEST_F(Curtain, DrawingALevelLeavesTheCurtainAlone) {
  FadeCurtain(3, 1);
  std::vector<double> queued = pending();
  DrawCurtain(-0.25);
  EXPECT_EQ(countCalls("KitSetBlend(1,64)"), 1);
  EXPECT_EQ(countCalls("KitSetBrightness(0,0,0)"), 1);
  EXPECT_EQ(CurtainLevel, 0);
  EXPECT_EQ(pending(), queued);
}

struct LevelCase {
  double level;
  const char *blend;
  bool dark;
};

// A level beyond plus or minus 1 draws a full 255 blend, only negative levels darken, and level 0
// draws with a blend of 0.
TEST_F(Curtain, DrawnLevelsBeyondTheRangeAreFull) {
  const LevelCase cases[] = {{1.5, "KitSetBlend(1,255)", false},
                             {-4, "KitSetBlend(1,255)", true},
                             {-1, "KitSetBlend(1,255)", true},
                             {0, "KitSetBlend(1,0)", false},
                             {0.75, "KitSetBlend(1,191)", false}};
  for (const LevelCase &c : cases) {
    SCOPED_TRACE(c.level);
    KitScript::ClearCalls();
    DrawCurtain(c.level);
    EXPECT_EQ(countCalls(c.blend), 1);
    EXPECT_EQ(countCalls("KitSetBrightness(0,0,0)"), c.dark ? 1 : 0);
  }
}

// Half way to black over a white screen.
TEST_F(Curtain, HalfWayToBlackHalvesTheScreen) {
  setBrightParam(1, 1, 1);
  DrawRect_LTRB(1, 0, 0, 800, 600);
  // DrawSetting is reset so the curtain draws with default settings, not the rectangle's.
  DrawSetting = {};
  FadeCurtain(0, -0.5);
  step();
  KitPresentFrame();
  FramePixels frame = CaptureFrame();
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
    EXPECT_NEAR(int(frame.At(x, y) & 0xFF), 128, 1) << x << "," << y;
  // For 0x808080, shifting right by 8 gives 0x8080, the same as the low 16 bits, so equal values
  // mean equal channels.
  EXPECT_EQ(frame.At(400, 300) >> 8, frame.At(400, 300) & 0xFFFF) << "grey";
}

TEST(SceneLoop, NestedLoopsLeaveTheOuterCounterAsItWas) {
  // Each push stores two entries, which is why the stack holds 2 after one of two pops. The outer
  // loop leaves LoopCounter at 5.
  pushLoopCounter();
  LoopLength = 10;
  for (LoopCounter = 0; LoopCounter <= 4; ++LoopCounter) {
  }
  pushLoopCounter();
  LoopLength = 3;
  for (LoopCounter = 0; LoopCounter <= LoopLength; ++LoopCounter) {
  }
  popLoopCounter();
  EXPECT_EQ(LoopCounter, 5);
  EXPECT_EQ(LoopLength, 10);
  EXPECT_EQ(LoopCounterStack->count, 2);
  popLoopCounter();
  EXPECT_EQ(LoopCounterStack->count, 0);
}

TEST(SceneLoopDeath, PoppingWithoutAPushFails) {
  // Popping an empty stack fails when the list removes an element.
  EXPECT_FAILURE(popLoopCounter(), "autoList.h", 135,
                 "autoList<int>::UnaddElement");
}

} // namespace
