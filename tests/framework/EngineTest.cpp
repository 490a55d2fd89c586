#include "FrameworkTest.h"

#include "Engine.h"
#include "FramePixels.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Main.h"
#include "SubScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FrameStep : public KitRunning {};

std::string callName(const std::string &call) {
  return call.substr(0, call.find('('));
}

// The calls of the given names, in the order they were made.
std::vector<std::string> callsNamed(std::initializer_list<const char *> names) {
  std::vector<std::string> picked;
  for (const std::string &call : KitScript::Calls())
    for (const char *name : names)
      if (callName(call) == name)
        picked.push_back(call);
  return picked;
}

TEST_F(FrameStep, PresentsThenChecksForTheEndThenReadsClockAndInput) {
  KitScript::ClearCalls();
  EachFrame();
  std::vector<std::string> names;
  for (const std::string &call : KitScript::Calls())
    names.push_back(callName(call));
  const std::vector<std::string> expected = {
      "KitPresentFrame",     "KitIsKeyDown",      "KitPumpMessages",
      "KitGetMilliseconds",  "KitIsWindowActive", "KitGetPadCount",
      "KitGetKeyboardState", "KitGetWheelDelta",  "KitGetMouseButtons"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FrameCount, 1);
  EXPECT_EQ(SceneFrameCount, 1);
  EXPECT_EQ(LastFrameTime, 16) << "the scripted tick steps 16 ms a frame";
}

TEST_F(FrameStep, EscapeEndsTheProgramAfterTheFrameIsPresented) {
  KitScript::SetKey(KIT_KEY_ESCAPE, true);
  KitScript::AtFrame(1, [] { std::fputs("presented\n", stderr); });
  EXPECT_EXIT(EachFrame(), ::testing::ExitedWithCode(0), "^presented\n$");
}

TEST_F(FrameStep, ClosingTheWindowEndsTheProgram) {
  KitScript::AtFrame(2, [] { KitScript::CloseWindow(); });
  EXPECT_EXIT(
      {
        EachFrame();
        std::fputs("still running\n", stderr);
        EachFrame();
        std::fputs("not reached\n", stderr);
      },
      ::testing::ExitedWithCode(0), "^still running\n$");
}

TEST_F(FrameStep, FrameCountAboveTheLimitFails) {
  FrameCount = 1000000000;
  // The failing frame is presented first; the message is on the next.
  EXPECT_EXIT(EachFrame(), ::testing::ExitedWithCode(1),
              FailureMessage("Engine.cpp", 58, "EachFrame"));
}

TEST_F(FrameStep, FrameCountReachesTheLimitAndGoesOn) {
  FrameCount = 999999999;
  EXPECT_EXIT(
      {
        EachFrame();
        std::fprintf(stderr, "frame %d\n", FrameCount);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^frame 1000000000\n$");
}

TEST_F(FrameStep, InputLockBlanksVirtualButtonsUntilItRunsOut) {
  KitScript::SetKey(KIT_KEY_Z, true);
  EachFrame();
  ASSERT_EQ(VirtualButtonCounters[VB_Z], 1);
  InputLock = 3;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    EachFrame();
    seen.push_back(VirtualButtonCounters[VB_Z]);
  }
  EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1}));
  EXPECT_EQ(KeyCounters[KIT_KEY_Z], 4) << "keys go on counting";
  InputLock = -2;
  EachFrame();
  EXPECT_EQ(InputLock, -1);
}

TEST_F(FrameStep, LockOfOneBlanksOnlyTheFrameItWasSetOn) {
  KitScript::SetKey(KIT_KEY_SPACE, true);
  InputLock = 1;
  EachFrame();
  EXPECT_EQ(InputLock, 0);
  EXPECT_EQ(VirtualButtonCounters[VB_SPACE], 1);
}

TEST_F(FrameStep, WindowOfLogicalSizeDrawsOnTheBackBuffer) {
  EachFrame();
  EachFrame();
  EXPECT_EQ(MainScreen, nullptr);
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  EXPECT_TRUE(callsNamed({"KitBlitStretched"}).empty());
}

TEST_F(FrameStep, OtherWindowSizeDrawsOnTheLogicalScreenAndStretchesIt) {
  WindowWidth = 1024;
  WindowHeight = 768;
  ASSERT_EQ(KitSetScreenMode(1024, 768, 32, 60), 0);
  EachFrame();
  ASSERT_NE(MainScreen, nullptr);
  EXPECT_EQ(MainScreen->width, 800);
  EXPECT_EQ(MainScreen->height, 600);
  EXPECT_EQ(MainScreen->alpha, 0);
  int surface = GetHandle(MainScreen);
  EXPECT_EQ(CurrDrawScreen, surface);
  KitScript::ClearCalls();
  EachFrame();
  EXPECT_EQ(
      callsNamed({"KitSetRenderTarget", "KitBlitStretched", "KitPresentFrame"}),
      (std::vector<std::string>{
          "KitSetRenderTarget(-2)",
          "KitBlitStretched(0,0,1024,768," + std::to_string(surface) + ",0)",
          "KitPresentFrame()",
          "KitSetRenderTarget(" + std::to_string(surface) + ")"}));
  EXPECT_EQ(CurrDrawScreen, surface);
}

// Back at 800 x 600 the logical screen still exists but holds an old
// picture: frames are drawn on the back buffer again and nothing is
// stretched over them.
TEST_F(FrameStep, BackAtLogicalSizeTheLogicalScreenIsNoLongerTheTarget) {
  SetScreenSize(1024, 768);
  EachFrame();
  ASSERT_NE(MainScreen, nullptr);
  SetScreenSize(LogicalWidth, LogicalHeight);
  RestoreDrawScreen();
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  KitScript::ClearCalls();
  EachFrame();
  EachFrame();
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  EXPECT_TRUE(
      callsNamed({"KitBlitStretched", "KitCreateRenderTarget"}).empty());
}

// Before the first frame at a new size, as when a sub-screen was drawn on.
TEST_F(FrameStep, RestoringTheTargetOfALargerWindowMakesTheLogicalScreen) {
  SetScreenSize(1024, 768);
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  RestoreDrawScreen();
  ASSERT_NE(MainScreen, nullptr);
  EXPECT_EQ(CurrDrawScreen, GetHandle(MainScreen));
}

} // namespace

namespace {

// A red square drawn once on the current target.
void drawRedSquare() {
  int image = KitCreateSoftImage(1, 1);
  KitSetSoftPixel(image, 0, 0, 255, 0, 0, 255);
  int red = KitPictureFromSoftImage(image);
  KitDeleteSoftImage(image);
  ASSERT_EQ(KitBlitStretched(10, 10, 50, 50, red, 0), 0);
  KitDeleteHandle(red, 0);
}

// The scripted kit spoils the window after every present, as a display
// may: only a kept last frame shows the square again.
TEST_F(FrameStep, AKeptLastFrameOutlivesPresentsAndIsLetGoAfter) {
  KeepLastFrame(true);
  ASSERT_NE(MainScreen, nullptr);
  EXPECT_EQ(CurrDrawScreen, GetHandle(MainScreen));
  drawRedSquare();
  EachFrame();
  EachFrame();
  FramePixels kept = CaptureFrame();
  EXPECT_EQ(kept.At(30, 30), 0xFF0000u);
  EXPECT_EQ(kept.At(60, 60), 0u);

  KeepLastFrame(false);
  EXPECT_EQ(MainScreen, nullptr);
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  EachFrame();
  EXPECT_NE(CaptureFrame().At(30, 30), 0xFF0000u);
}

// Every floor frame states its choice before it draws, also while it draws
// on a screen of its own: the same choice leaves the target alone.
TEST_F(FrameStep, KeepingAsBeforeLeavesTheTargetAlone) {
  SubScreen_st *own = CreateSubScreen(16, 16, 0);
  ChangeDrawScreen(own);
  KeepLastFrame(false);
  EXPECT_EQ(CurrDrawScreen, GetHandle(own));
  KeepLastFrame(true);
  KeepLastFrame(true);
  EXPECT_EQ(CurrDrawScreen, GetHandle(MainScreen));
  KeepLastFrame(false);
  ReleaseSubScreen(own);
}

} // namespace
