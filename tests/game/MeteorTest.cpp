// The meteor modes' compositing, and whole frames of a floor in every
// graphic mode.
#include "FloorDrawing.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Picture.h"
#include "SubScreen.h"
#include "taskList.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// The first seed from 1 on whose first real draw spawns a meteor (or
// not); the global generator is left seeded with it.
uint32_t seedWhere(bool spawns) {
  for (uint32_t seed = 1;; ++seed) {
    initGenrand(seed);
    // Reseeding rewinds the probe draw, so the caller's next draw is the one just tested.
    if ((genrandReal() * 999999999.0 < 500000000.0) == spawns) {
      initGenrand(seed);
      return seed;
    }
  }
}

class Meteors : public FloorPictures {
protected:
  void SetUp() override {
    FloorPictures::SetUp();
    ResetCommonEffect();
    // Each case gets a fresh task list, which `TearDown` deletes before the screens are released.
    Game.MeteorEffects = newTaskList();
    CreateMeteorScreens();
    GraphicMode = GM_METEOR_SHOWER;
  }
  void TearDown() override {
    deleteTaskList(Game.MeteorEffects);
    ReleaseMeteorScreens();
    FloorPictures::TearDown();
  }
  static int meteorCount() { return Game.MeteorEffects->tasks->count; }
  static std::string handle(SubScreen_st *screen) {
    return std::to_string(GetHandle(screen));
  }
  // The meteors', the zoomed copy's and the field's screens. The blurred
  // copy is a small screen of its own; EX's sharp copy is full size.
  static std::array<std::string, 3> screenHandles() {
    // EX composes from the full-size zoomed screen; every other mode uses the small blurred
    // screen.
    SubScreen_st *zoomed = GraphicMode == GM_METEOR_SHOWER_EX
                               ? Game.MeteorZoomScreen
                               : Game.MeteorBlurScreen;
    return {handle(Game.MeteorScreen), handle(zoomed),
            handle(Game.FieldScreen)};
  }
  // A frame without a new meteor, composed with only its own calls kept.
  static void composeQuietFrame() {
    seedWhere(false);
    EachFrameMeteor();
    // Clearing after the step keeps only the calls that `FlushMeteorScreen` makes.
    KitScript::ClearCalls();
    FlushMeteorScreen();
  }
};

TEST_F(Meteors, TheCountStartsAndStopsWithTheMode) {
  seedWhere(true);
  EachFrameMeteor();
  EXPECT_EQ(Game.MeteorFrames, 1);
  ASSERT_EQ(meteorCount(), 1);
  ++FrameCount;
  EachFrameMeteor();
  EXPECT_EQ(Game.MeteorFrames, 2);
  FlushMeteorScreen();
  const int meteors = meteorCount();

  // In standard mode the count drops to 0, nothing is drawn, and the meteors already spawned stay
  // in the list.
  GraphicMode = GM_STANDARD;
  ++FrameCount;
  KitScript::ClearCalls();
  EachFrameMeteor();
  EXPECT_EQ(Game.MeteorFrames, 0);
  FlushMeteorScreen();
  EXPECT_EQ(countCalls("Kit"), 0) << "drawn straight to the screen";
  EXPECT_EQ(meteorCount(), meteors) << "kept, neither moved nor drawn";

  // Going back into a meteor mode starts the count again at 1.
  GraphicMode = GM_METEOR_SHOWER_EX;
  ++FrameCount;
  EachFrameMeteor();
  EXPECT_EQ(Game.MeteorFrames, 1);
  FlushMeteorScreen();
}

TEST_F(Meteors, AFrameWithoutASpawnTakesOneDraw) {
  const uint32_t seed = seedWhere(false);
  EachFrameMeteor();
  const uint32_t next = genrand();
  EXPECT_EQ(meteorCount(), 0);
  // Replaying the seed and one real draw must land on the same next value, which shows that a
  // frame without a spawn takes exactly one draw.
  initGenrand(seed);
  genrandReal();
  EXPECT_EQ(genrand(), next);
  FlushMeteorScreen();
}

TEST_F(Meteors, ASpawnedMeteorFallsDownAndLeftFromAboveTheScreen) {
  const uint32_t seed = seedWhere(true);
  EachFrameMeteor();
  const uint32_t next = genrand();

  initGenrand(seed);
  genrandReal();
  // Replays the spawn's draws in order: the spawn test, then zoom = 3 − 2.2r, then x = 200 +
  // 1400r.
  const double zoom = 3 - 2.2 * genrandReal();
  const double x = 200 + 1400 * genrandReal();
  uint32_t bits;
  do
    bits = genrand() >> 2;
  while (bits == 0);
  // Zero is redrawn, and `bits` is at most 2^30 − 1 = 1073741823 = 9 × 119304647, so `(bits - 1) /
  // 119304647` lies in 0..8 and the picture is 3061, 3081, … or 3221.
  const int k = int((bits - 1) / 119304647);
  // "Four draws" assumes `bits` was not redrawn.
  EXPECT_EQ(genrand(), next) << "four draws";

  ASSERT_EQ(meteorCount(), 1);
  const auto *meteor = static_cast<const CommonEffect_st *>(
      Game.MeteorEffects->tasks->GetElement(0).data);
  EXPECT_EQ(meteor->picture, (3061 + 20 * k) | DerivedPicture);
  EXPECT_EQ(meteor->zoom, zoom);
  EXPECT_EQ(meteor->alpha, 0.7);
  EXPECT_EQ(meteor->vx, -3 * zoom);
  EXPECT_EQ(meteor->vy, 3 * zoom);
  EXPECT_EQ(meteor->angle, 0);
  // It has moved once already.
  EXPECT_EQ(meteor->frame, 1);
  // One move at (−3·zoom, +3·zoom) from (x, −200) has already been applied.
  EXPECT_DOUBLE_EQ(meteor->x, x - 3 * zoom);
  EXPECT_DOUBLE_EQ(meteor->y, -200 + 3 * zoom);
  EXPECT_EQ(meteor->setting.loopLength, 20);
  EXPECT_EQ(meteor->setting.framesPerPicture, 1);
  EXPECT_EQ(meteor->setting.screenFixed, 1);
  EXPECT_EQ(meteor->setting.addBlend, 1);
  // The shared template is reset after the spawn, so settings do not carry over into later
  // effects.
  EXPECT_EQ(CommonEffectSetting.loopLength, 0) << "the template reset";
  EXPECT_EQ(CommonEffectSetting.addBlend, 0);
  EXPECT_EQ(countCalls("KitSetBlend(2,179)"), 1) << "drawn additively";
  FlushMeteorScreen();
}

struct PrepareCase {
  int mode;
  const char *stretch;
};

TEST_F(Meteors, EachFrameIsPreparedInThreeSurfaces) {
  // The shower stretches the meteors over 240×180 from (−20,−15), since 220 + 20 = 240 and 165 +
  // 15 = 180; EX stretches them over 1120×840 from (−160,−120).
  const PrepareCase cases[] = {
      {GM_METEOR_SHOWER, "-20,-15,220,165,"},
      {GM_METEOR_SHOWER_EX, "-160,-120,960,720,"},
  };
  for (const PrepareCase &c : cases) {
    SCOPED_TRACE(c.mode);
    GraphicMode = c.mode;
    seedWhere(false);
    ++FrameCount;
    KitScript::ClearCalls();
    EachFrameMeteor();
    const auto [meteors, zoomed, field] = screenHandles();
    // The field and meteor screens are cleared first, then the zoomed copy is drawn from the
    // meteor screen, and the target finally returns to the field.
    EXPECT_EQ(
        CallsStartingWithAny(
            {"KitSetRenderTarget(", "KitClearTarget(", "KitBlitStretched("}),
        (std::vector<std::string>{
            "KitSetRenderTarget(" + field + ")", "KitClearTarget(0)",
            "KitSetRenderTarget(" + meteors + ")", "KitClearTarget(0)",
            "KitSetRenderTarget(" + zoomed + ")",
            "KitBlitStretched(" + std::string(c.stretch) + meteors + ",0)",
            "KitSetRenderTarget(" + field + ")"}));
    // The field is left as the draw target, so the floor drawing that follows lands on it.
    EXPECT_EQ(CurrDrawScreen, GetHandle(Game.FieldScreen));
    FlushMeteorScreen();
  }
}

const std::vector<std::string> CompositionCalls = {
    "KitSetRenderTarget(", "KitBlitAt(",        "KitBlitAtF(",
    "KitFilterPicture(",   "KitBlendPictures(", "KitSetBlend(",
    "KitSetBrightness(",   "KitBlitStretchedF("};

TEST_F(Meteors, TheShowerIsComposedOntoTheBackBuffer) {
  composeQuietFrame();
  const auto [meteors, zoomed, field] = screenHandles();
  // The blur is filtered into the zoomed copy and blended with the field, and the field is then
  // drawn again under blend 1 at 179 before the blend is reset.
  EXPECT_EQ(CallsStartingWithAny(CompositionCalls),
            (std::vector<std::string>{
                "KitSetRenderTarget(-2)", "KitBlitAt(0,0," + meteors + ",0)",
                "KitBlitAt(0,0," + field + ",1)",
                "KitFilterPicture(" + zoomed + ",1,4,1000)",
                "KitBlendPictures(" + field + "," + zoomed + ",255,1,4,5,6,3)",
                "KitSetBlend(1,179)", "KitBlitAtF(0,0," + field + ",1)",
                "KitSetBlend(0,0)"}));
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
}

TEST_F(Meteors, TheExShowerDimsTheMeteorsAndSkipsTheBlur) {
  GraphicMode = GM_METEOR_SHOWER_EX;
  composeQuietFrame();
  const auto [meteors, zoomed, field] = screenHandles();
  // Brightness 26 applies only to the meteor blit and is restored at once; EX has no
  // `KitFilterPicture` step.
  EXPECT_EQ(
      CallsStartingWithAny(CompositionCalls),
      (std::vector<std::string>{
          "KitSetRenderTarget(-2)", "KitSetBrightness(26,26,26)",
          "KitBlitAt(0,0," + meteors + ",0)", "KitSetBrightness(255,255,255)",
          "KitBlitAt(0,0," + field + ",1)",
          "KitBlendPictures(" + field + "," + zoomed + ",255,1,4,5,6,3)",
          "KitSetBlend(1,179)", "KitBlitAtF(0,0," + field + ",1)",
          "KitSetBlend(0,0)"}));
}

TEST_F(Meteors, ALargerWindowComposesOntoItsScreen) {
  // With a window larger than the logical size, composition goes to `MainScreen` rather than to
  // the back buffer.
  WindowWidth = 1000;
  WindowHeight = 750;
  MainScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 0);
  composeQuietFrame();
  std::vector<std::string> targets = callsStartingWith("KitSetRenderTarget(");
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets[0], "KitSetRenderTarget(" + handle(MainScreen) + ")");
  EXPECT_EQ(CurrDrawScreen, GetHandle(MainScreen));
}

// One floor frame in the order the floor loop draws it, then shown.
FramePixels drawFloorFrame() {
  // Clears the back buffer, then runs the meteor step, wall, field and player, flushes the meteor
  // composition, and lets `EachFrame` present before the capture.
  ChangeDrawScreen(KIT_BACK_BUFFER);
  KitClearTarget(0);
  EachFrameMeteor();
  DrawWall();
  DrawField(0);
  DrawPlayer();
  FlushMeteorScreen();
  EachFrame();
  return CaptureFrame();
}

TEST_F(Meteors, EveryModeDrawsAFloorFrame) {
  LoadFloor(PictureOfRows(
      {"##########", "#........#", "#..D..G..#", "#........#", "##########"}, 2,
      3));
  Game.Floor = 0;
  // 5 × 32 + 16 = 176 is the centre of tile 5 on both axes.
  Game.PlayerPixelX = 5 * 32 + 16;
  Game.PlayerPixelY = 5 * 32 + 16;
  // Seeded once only, so each mode draws on from where the one before it left the generator.
  seedWhere(true);
  for (int mode = 0; mode < GraphicModeCount; ++mode) {
    SCOPED_TRACE(mode);
    GraphicMode = mode;
    ++FrameCount;
    FramePixels frame = drawFloorFrame();
    ASSERT_EQ(frame.Width(), LogicalWidth);
    ASSERT_EQ(frame.Height(), LogicalHeight);
    // GHOST draws over the last frame, which only the logical screen keeps.
    EXPECT_EQ(CurrDrawScreen,
              mode == GM_GHOST ? GetHandle(MainScreen) : KIT_BACK_BUFFER);
    std::set<uint32_t> colours;
    int lit = 0, samples = 0;
    // Samples every eighth pixel on both axes; more than 1% of the samples must be non-zero, and
    // at least three colours must appear.
    for (int y = 0; y < LogicalHeight; y += 8)
      for (int x = 0; x < LogicalWidth; x += 8) {
        uint32_t colour = frame.At(x, y);
        colours.insert(colour);
        lit += colour != 0;
        ++samples;
      }
    EXPECT_EQ(frame.SpoiledPixels(), 0);
    EXPECT_GE(colours.size(), 3u);
    EXPECT_GT(lit, samples / 100) << lit << " of " << samples << " lit";
    // The floor's walls lie over columns 2 to 11, rows 3 to 7.
    EXPECT_NE(frame.At(2 * 32 + 16, 3 * 32 + 16), 0u) << "a wall";
  }
  KeepLastFrame(false);
}

} // namespace
