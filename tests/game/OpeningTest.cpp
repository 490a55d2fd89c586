// The opening as a player sees it, frame by frame, on the scripted kit.
#include "DrawingTest.h"
#include "GameResources.h"

#include "DatStrings.h"
#include "GameTools.h"
#include "MemAlloc.h"
#include "Music.h"
#include "Random.h"
#include "Tools.h"
#include "_MainMenu.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int64_t StartSecond = 1765000000;
// The frames a case traces; an opening lasts 200 frames, and one still
// running after OpeningFrames has gone wrong.
constexpr int MostFrames = 2000;
constexpr int OpeningFrames = 450;
constexpr const char *TenLetters = "ABCDEFGHIJ";

// What a presented frame left behind.
struct OpeningFrame {
  std::vector<std::string> calls;
  double curtain;
  std::vector<double> pos, angle, zoom;
};

class Opening : public PictureFolder {
protected:
  void SetUp() override {
    PictureFolder::SetUp();
    fs::create_symlink(fs::path(TOLVO_RESOURCES) / "Music.dat", "Music.dat");
    KitScript::SetCalendarSeconds(StartSecond);
    EndCaseAtFrame(OpeningFrames, "the opening");
    for (int frame = 1; frame <= MostFrames; ++frame)
      KitScript::AtFrame(frame, [this] {
        trace.push_back(traceFrame());
        KitScript::ClearCalls();
      });
  }

  // The tracks hold the handles of this case's kit; the next case starts
  // another.
  void TearDown() override {
    delete MusicCluster;
    MusicCluster = nullptr;
    forgetTitle();
    PictureFolder::TearDown();
  }

  static void forgetTitle() {
    if (DatStringList != nullptr)
      releaseList(DatStringList, memFree);
    DatStringList = nullptr;
  }

  static void useTitle(const char *title) {
    forgetTitle();
    DatStringList = new autoList<char *>();
    for (const char *line : {"Tolvo", title, "The bottom line"})
      DatStringList->AddElement(strDup(line));
  }

  static OpeningFrame traceFrame() {
    OpeningFrame frame{KitScript::Calls(), CurtainLevel, {}, {}, {}};
    const int n = OpeningLetters == nullptr ? 0 : OpeningLetters->count;
    frame.pos.assign(OpeningPos, OpeningPos + 2 * n);
    frame.angle.assign(OpeningAngle, OpeningAngle + n);
    frame.zoom.assign(OpeningZoom, OpeningZoom + n);
    return frame;
  }

  // The frames this run presented; the calls made before its first frame
  // go with that frame.
  std::vector<OpeningFrame> run(const char *title) {
    useTitle(title);
    const size_t first = trace.size();
    KitScript::ClearCalls();
    OpeningMain();
    return {trace.begin() + first, trace.end()};
  }

  std::vector<OpeningFrame> trace;
};

// A clock that moves by the step each frame, and the last frame before the
// skip to 120: past frame 80 the opening skips once more than 2000 ms have
// gone by since frame 1.
struct PaceCase {
  int msPerFrame;
  int lastBeforeSkip;
};

class OpeningPace : public Opening,
                    public ::testing::WithParamInterface<PaceCase> {};

// The opening's own frame number of every frame it presents.
std::vector<int> openingFrames(int lastBeforeSkip) {
  std::vector<int> frames;
  for (int i = 0; i < 200; ++i)
    if (i <= lastBeforeSkip || i >= 120)
      frames.push_back(i);
  return frames;
}

TEST_P(OpeningPace, LettersStartTwoFramesApartAndDarkenToBlack) {
  KitScript::SetTickStep(uint32_t(GetParam().msPerFrame));
  const std::vector<OpeningFrame> frames = run(TenLetters);
  const std::vector<int> expected = openingFrames(GetParam().lastBeforeSkip);
  ASSERT_EQ(frames.size(), expected.size());
  for (size_t p = 0; p < frames.size(); ++p) {
    const int i = expected[p];
    SCOPED_TRACE("frame " + std::to_string(i));
    const OpeningFrame &frame = frames[p];
    // A letter not yet started is not drawn, nor moved; the last starts
    // on frame 20.
    EXPECT_EQ(countCalls("KitBlitQuadF(", frame.calls), std::min(10, i / 2));
    if (i < 20) {
      EXPECT_EQ(frame.angle[9], frames[0].angle[9]);
    }
    if (i > 2) {
      EXPECT_DOUBLE_EQ(frame.angle[0] / frames[p - 1].angle[0],
                       i <= 120 ? 0.9 : 0.45);
    }
    // The fade to black starts on frame 160 and is black from 190.
    EXPECT_NEAR(frame.curtain, -std::clamp((i - 160) / 30.0, 0.0, 1.0), 1e-12);
  }
  EXPECT_EQ(CurtainLevel, -1.0) << "black when it returns";
}

// 60 frames a second never skip (200 frames); at 17 ms frame 119 comes
// 2006 ms after frame 1; at 20 ms frame 101 comes exactly 2000 ms after,
// which is not yet more; 30 frames a second go on from frame 81 at 120
// (161 frames).
INSTANTIATE_TEST_SUITE_P(Clock, OpeningPace,
                         ::testing::Values(PaceCase{16, 199}, PaceCase{17, 118},
                                           PaceCase{20, 101}, PaceCase{33, 80}),
                         [](const auto &info) {
                           return std::to_string(info.param.msPerFrame) + "ms";
                         });

TEST_F(Opening, AnEmptyTitleOnlyDarkens) {
  const std::vector<OpeningFrame> frames = run("");
  ASSERT_EQ(frames.size(), 200u);
  for (const OpeningFrame &frame : frames)
    EXPECT_EQ(countCalls("KitBlitQuadF(", frame.calls), 0);
  // Only the logical screen that keeps the trails.
  EXPECT_EQ(countCalls("KitCreateRenderTarget(", frames[0].calls), 1);
  EXPECT_EQ(countCalls("KitCreateRenderTarget(800,600,0)", frames[0].calls), 1);
  EXPECT_EQ(CurtainLevel, -1.0);
}

// The opening never clears the screen, and the scripted kit spoils the
// window after every present: the trails must come from a kept frame.
TEST_F(Opening, TrailsAreDrawnOverTheLastFrameNotOverASpoiledWindow) {
  FramePixels frame;
  KitScript::AtFrame(KitScript::PresentedFrames() + 30,
                     [&frame] { frame = CaptureFrame(); });
  run(TenLetters);
  ASSERT_EQ(frame.Width(), 800);
  EXPECT_EQ(frame.SpoiledPixels(), 0);
}

TEST_F(Opening, LettersComeToRestInARowThroughTheMiddle) {
  const std::vector<OpeningFrame> frames = run(TenLetters);
  EXPECT_EQ(countCalls("KitCreateRenderTarget(20,26,1)", frames[0].calls), 10);
  const OpeningFrame &last = frames.back();
  const std::vector<std::string> quads =
      callsStartingWith("KitBlitQuadF(", last.calls);
  ASSERT_EQ(quads.size(), 10u);
  EXPECT_EQ(countCalls("KitSetSamplingMode(0)", last.calls), 10);
  // Frame 199 darkens at (199 / 200) squared, 252 of 255.
  EXPECT_EQ(countCalls("KitSetBlend(1,252)", last.calls), 1);
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(last.pos[2 * j], 135 + 30 * j, 1e-6);
    EXPECT_NEAR(last.pos[2 * j + 1], 284, 1e-6);
    EXPECT_NEAR(last.zoom[j], 1, 1e-6);
    EXPECT_NEAR(last.angle[j], 0, 1e-6);
    // Corners are given by pixel centres; the quad is 40 x 52.
    const std::vector<double> c = numbersOf(quads[j]);
    EXPECT_NEAR((c[0] + c[4]) / 2 + 0.5, 145 + 30 * j, 1e-3);
    EXPECT_NEAR((c[1] + c[5]) / 2 + 0.5, 300, 1e-3);
    EXPECT_NEAR(c[2] - c[0], 40, 1e-3);
    EXPECT_NEAR(c[7] - c[1], 52, 1e-3);
  }
}

bool inFarRegion(double x, double y) {
  const bool farX = (x >= -1000 && x <= -901) || (x >= 1701 && x <= 1800);
  const bool farY = (y >= -1000 && y <= -901) || (y >= 1501 && y <= 1600);
  return farX && farY;
}

TEST_F(Opening, StartsDependOnlyOnTheClocksSecond) {
  EndCaseAtFrame(3 * OpeningFrames, "the three openings");
  const char *title = "The letters of a long title fly in";
  const int n = int(std::string(title).size());
  const OpeningFrame first = run(title).front();
  int regions[2][2] = {}, turns[2] = {};
  for (int j = 0; j < n; ++j) {
    SCOPED_TRACE(j);
    const double x = first.pos[2 * j], y = first.pos[2 * j + 1];
    EXPECT_TRUE(inFarRegion(x, y)) << x << ", " << y;
    EXPECT_EQ(x, std::floor(x));
    EXPECT_EQ(y, std::floor(y));
    ++regions[x > 0][y > 0];
    EXPECT_GE(std::fabs(first.angle[j]), 50);
    EXPECT_LE(std::fabs(first.angle[j]), 100);
    ++turns[first.angle[j] > 0];
    EXPECT_GE(first.zoom[j], 50);
    EXPECT_LE(first.zoom[j], 100);
  }
  for (auto &column : regions)
    for (int count : column)
      EXPECT_GT(count, 0) << "every corner";
  EXPECT_GT(turns[0], 0) << "either way";
  EXPECT_GT(turns[1], 0);

  const OpeningFrame again = run(title).front();
  EXPECT_EQ(again.pos, first.pos);
  EXPECT_EQ(again.angle, first.angle);
  EXPECT_EQ(again.zoom, first.zoom);
  KitScript::SetCalendarSeconds(StartSecond + 1);
  const OpeningFrame later = run(title).front();
  EXPECT_NE(later.pos, first.pos);
  EXPECT_NE(later.angle, first.angle);
  EXPECT_NE(later.zoom, first.zoom);
}

// Each letter's start comes from the generator of the clock's second, in
// turn: the place, drawn again until it lies far out; the size of the
// spin, its way (the lower half of the next word turns it one way, the
// upper half the other); the zoom.
TEST_F(Opening, EachStartIsDrawnInTurnFromTheSecondsGenerator) {
  const OpeningFrame first = run(TenLetters).front();
  RandomState_st *reference = newRnd(uint32_t(StartSecond));
  int turns[2] = {};
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    double x, y;
    do {
      x = rnd(2801, reference) - 1000;
      y = rnd(2601, reference) - 1000;
    } while (!inFarRegion(x, y));
    const double spin = 50 + 50 * rndReal(reference);
    swapInRandom(reference);
    const bool lowerHalf = genrand() < 2147483648u;
    swapOutRandom(reference);
    const double zoom = 50 + 50 * rndReal(reference);
    EXPECT_EQ(first.pos[2 * j], x);
    EXPECT_EQ(first.pos[2 * j + 1], y);
    EXPECT_EQ(first.angle[j], lowerHalf ? spin : -spin);
    EXPECT_EQ(first.zoom[j], zoom);
    ++turns[lowerHalf];
  }
  EXPECT_GT(turns[0], 0) << "both halves drawn";
  EXPECT_GT(turns[1], 0);
  deleteRnd(reference);
}

TEST_F(Opening, LoadsTracksOneToThreeAndPlaysNothing) {
  const std::vector<OpeningFrame> frames = run(TenLetters);
  ASSERT_NE(MusicCluster, nullptr);
  for (int track = 0; track < 4; ++track)
    EXPECT_EQ(MusicCluster->loaded->RefBit(track), track >= 1) << track;
  for (const OpeningFrame &frame : frames)
    EXPECT_EQ(countCalls("KitPlaySound(", frame.calls), 0);
  EXPECT_EQ(CurrMusic, nullptr);
}

TEST_F(Opening, LeavesNothingAllocated) {
  EndCaseAtFrame(2 * OpeningFrames, "the two openings");
  const int screens = getSubScreenList()->count;
  run(TenLetters);
  // The first run loaded the tracks, which stay.
  const int heldBlocks = heldMemoryBlocks();
  run(TenLetters);
  EXPECT_EQ(heldMemoryBlocks(), heldBlocks);
  EXPECT_EQ(getSubScreenList()->count, screens);
  EXPECT_EQ(OpeningLetters, nullptr);
  EXPECT_EQ(OpeningPos, nullptr);
  EXPECT_EQ(OpeningAngle, nullptr);
  EXPECT_EQ(OpeningZoom, nullptr);
  EXPECT_EQ(OpeningRandom, nullptr);
}

TEST(OpeningFailures, ReleasingWithoutLettersFails) {
  EXPECT_FAILURE(ReleaseOpening(), "autoList.h", 356, "releaseList");
}

} // namespace
