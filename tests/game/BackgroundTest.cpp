// The floor's background, its cross-fades and the light rings.
#include "FloorDrawing.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Picture.h"
#include "bitList.h"

#include <string>
#include <vector>

namespace {

// A floor index without a theme of its own: no theme picture loads.
constexpr int UnthemedFloor = 2;

// Starts each case with the floor camera at the origin. tilesAt sets the game's pixel camera and
// keeps only the calls from one DrawWall. frameAt moves the camera's top edge and advances
// SceneFrameCount, so that the next frame counts as a later one.
class Background : public FloorPictures {
protected:
  void SetUp() override {
    FloorPictures::SetUp();
    CameraX = CameraY = 0;
  }
  // The ground tiles with the camera at the pixel, their calls alone kept.
  static void tilesAt(int cameraX, int cameraY) {
    Game.CameraPixelX = cameraX;
    Game.CameraPixelY = cameraY;
    KitScript::ClearCalls();
    DrawWall();
  }
  // One frame of the floor's background at the camera's top edge.
  static void frameAt(double cameraY) {
    CameraY = cameraY;
    DrawWall();
    ++SceneFrameCount;
  }
  static void expectRings(double a, double r, double g, double b) {
    // Every one of the 50 light rings must hold the same value in each channel.
    for (int k = 0; k < 50; ++k) {
      ASSERT_DOUBLE_EQ(Game.LightA[k], a) << k;
      ASSERT_DOUBLE_EQ(Game.LightR[k], r) << k;
      ASSERT_DOUBLE_EQ(Game.LightG[k], g) << k;
      ASSERT_DOUBLE_EQ(Game.LightB[k], b) << k;
    }
  }
};

struct ThemeCase {
  int floor;
  double cameraY;
  BackDrawer drawer;
  double a, r, g, b;
};

TEST_F(Background, TheFirstFrameTakesTheThemeAtOnce) {
  // On floor 0 the background depends on camera height: A below 1300, B below 2600, and C from
  // 2600 up. Floor 1 keeps D at any height, and the unthemed floor draws tiles.
  const ThemeCase cases[] = {
      {0, 3000, DrawBackImageC, 1.0, 1.0, 0.7, 0.1},
      {0, 0, DrawBackImageA, 0.8, 0.1, 0.15, 0.2},
      {0, 1299.5, DrawBackImageA, 0.8, 0.1, 0.15, 0.2},
      {0, 1300, DrawBackImageB, 1.0, 0.8, 1.0, 0.6},
      {0, 2599.9, DrawBackImageB, 1.0, 0.8, 1.0, 0.6},
      {0, 2600, DrawBackImageC, 1.0, 1.0, 0.7, 0.1},
      {1, 0, DrawBackImageD, 1.0, 0.1, 0.2, 0.3},
      {1, 9000, DrawBackImageD, 1.0, 0.1, 0.2, 0.3},
      {UnthemedFloor, 0, DrawBackTiles, 1.0, 1.0, 0.7, 0.1},
  };
  for (const ThemeCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + " at " + Number(c.cameraY));
    // A fresh floor state makes each case a first frame, with no old background to fade from.
    releaseFloorState();
    makeFloorState();
    Game.Floor = c.floor;
    // Frame count 0 marks the first frame, when the theme is taken whole: no fade, a blend of 1,
    // and every ring at the target light.
    SceneFrameCount = 0;
    frameAt(c.cameraY);
    EXPECT_EQ(Game.BackCurrent, c.drawer);
    EXPECT_EQ(Game.BackTarget, c.drawer);
    EXPECT_EQ(Game.BackOld, nullptr);
    EXPECT_EQ(Game.BackBlend, 1.0);
    EXPECT_EQ(Game.LightTargetA, c.a);
    expectRings(c.a, c.r, c.g, c.b);
  }
}

TEST_F(Background, TheThemePicturesLoadWithTheTheme) {
  PicCluster *cluster = GetPictureCluster();
  SetFloor1Theme();
  // Floor 1's theme decodes pictures 58 to 60. Repeating it decodes nothing, and floor 2's theme
  // adds only 61, so the count goes from 3 to 4.
  EXPECT_EQ(decodeCount(), 3);
  for (int picture : {58, 59, 60})
    EXPECT_TRUE(cluster->loaded->RefBit(picture)) << picture;
  EXPECT_FALSE(cluster->loaded->RefBit(61));
  SetFloor1Theme();
  EXPECT_EQ(decodeCount(), 3) << "once";
  SetFloor2Theme();
  EXPECT_EQ(decodeCount(), 4);
  EXPECT_TRUE(cluster->loaded->RefBit(61));
  EXPECT_EQ(countCalls("KitBlit"), 0) << "nothing drawn";
}

TEST_F(Background, ABackgroundChangeCrossFadesFor129Frames) {
  Game.Floor = 0;
  frameAt(3000);
  ASSERT_EQ(Game.BackCurrent, DrawBackImageC);
  KitScript::ClearCalls();
  // Dropping from 3000 to 2599 passes below 2600, so C becomes the old background and B fades in
  // from 0.03.
  frameAt(2599);
  EXPECT_EQ(Game.BackOld, DrawBackImageC);
  EXPECT_EQ(Game.BackCurrent, DrawBackImageB);
  EXPECT_NEAR(Game.BackBlend, 0.03, 1e-12);
  // Black, the old picture whole, the new one at 0.03.
  EXPECT_EQ(countCalls("KitClearTarget(0)"), 1);
  EXPECT_EQ(
      callsStartingWith("KitSetBlend(1,"),
      (std::vector<std::string>{"KitSetBlend(1,255)", "KitSetBlend(1,8)"}));
  std::vector<std::string> blits = callsStartingWith("KitBlitStretchedF(");
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_TRUE(StartsWith(blits[0], "KitBlitStretchedF(-50,-"));
  // The handle sits between the last comma and the closing ",1)". The first blit uses picture 58
  // for C, the second 59 for B.
  EXPECT_EQ(blits[0].substr(blits[0].rfind(',', blits[0].size() - 4)),
            "," + std::to_string(GetPicHandle(58)) + ",1)");
  EXPECT_EQ(blits[1].substr(blits[1].rfind(',', blits[1].size() - 4)),
            "," + std::to_string(GetPicHandle(59)) + ",1)");

  // The meteor modes draw no background, yet the fade goes on.
  GraphicMode = GM_METEOR_SHOWER;
  KitScript::ClearCalls();
  double previous = Game.BackBlend;
  // With the first faded frame, these make 129 frames that keep the old background. The next frame
  // ends the fade.
  for (int n = 1; n <= 128; ++n) {
    frameAt(2599);
    ASSERT_EQ(Game.BackOld, DrawBackImageC) << n;
    ASSERT_GT(Game.BackBlend, previous) << n;
    previous = Game.BackBlend;
  }
  EXPECT_GT(Game.BackBlend, 0.98);
  frameAt(2599);
  EXPECT_EQ(Game.BackOld, nullptr);
  EXPECT_EQ(Game.BackBlend, 1.0);
  EXPECT_EQ(countCalls("KitBlit"), 0);
  // The meteor mode skips drawing entirely, so no kit setting call is made either.
  EXPECT_EQ(countCalls("KitSet"), 0);
}

// 3000 gives C, and 2000 starts a fade to B. Returning to 3000 mid-fade makes B the old background
// and restarts C from 0.03.
TEST_F(Background, AChangeDuringAFadeFadesOutTheNewcomer) {
  Game.Floor = 0;
  frameAt(3000);
  frameAt(2000);
  frameAt(2000);
  frameAt(3000);
  EXPECT_EQ(Game.BackOld, DrawBackImageB);
  EXPECT_EQ(Game.BackCurrent, DrawBackImageC);
  EXPECT_NEAR(Game.BackBlend, 0.03, 1e-12);
}

TEST_F(Background, ALightChangeSpreadsFromTheCentreOutward) {
  Game.Floor = UnthemedFloor;
  frameAt(0);
  expectRings(1.0, 1.0, 0.7, 0.1);
  // Zeroing the red rings moves only red away from its target of 1.0.
  for (double &ring : Game.LightR)
    ring = 0;
  // Each frame, the centre ring moves half way to the target, and ring k moves half way to ring
  // k-1's just-updated value. The second frame gives 0.75, then 0.25 + (0.75 - 0.25) / 2 = 0.5,
  // then 0.3125.
  frameAt(0);
  EXPECT_EQ(Game.LightR[0], 0.5);
  EXPECT_EQ(Game.LightR[1], 0.25);
  EXPECT_EQ(Game.LightR[2], 0.125);
  EXPECT_EQ(Game.LightG[0], 0.7) << "the other channels stay";
  frameAt(0);
  EXPECT_EQ(Game.LightR[0], 0.75);
  EXPECT_EQ(Game.LightR[1], 0.5);
  EXPECT_EQ(Game.LightR[2], 0.3125);
}

TEST_F(Background, ThemesChangeTheLightRingByRing) {
  Game.Floor = 0;
  frameAt(2600);
  frameAt(0);
  // The move from C's light to A's gives 1 + (0.8 - 1) / 2 = 0.9 at the centre, then 0.95 at ring
  // 1. Red gives 0.55 and blue 0.15 the same way.
  EXPECT_DOUBLE_EQ(Game.LightA[0], 0.9);
  EXPECT_DOUBLE_EQ(Game.LightA[1], 0.95);
  EXPECT_DOUBLE_EQ(Game.LightR[0], 0.55);
  EXPECT_DOUBLE_EQ(Game.LightB[0], 0.15);
  EXPECT_NEAR(Game.LightA[49], 1.0, 1e-12) << "barely moved yet";
}

TEST_F(Background, ResettingTheLightTakesTheTargets) {
  Game.BackTarget = DrawBackImageD;
  Game.BackOld = DrawBackTiles;
  Game.BackBlend = 0.5;
  Game.LightTargetA = 0.25;
  Game.LightTargetR = 0.5;
  Game.LightTargetG = 0.75;
  Game.LightTargetB = 1.0;
  // ResetWallLight jumps straight to the targets: the target drawer becomes current, any fade
  // ends, and all rings take the target light.
  ResetWallLight();
  EXPECT_EQ(Game.BackCurrent, DrawBackImageD);
  EXPECT_EQ(Game.BackOld, nullptr);
  EXPECT_EQ(Game.BackBlend, 1.0);
  expectRings(0.25, 0.5, 0.75, 1.0);
}

struct CheckerCase {
  int mode;
  int cameraX, cameraY;
  int tiles;
  const char *first;
  const char *firstBright;
  const char *secondBright;
};

TEST_F(Background, CheckersScrollAtAThirdOfTheCamerasSpeed) {
  Game.Floor = UnthemedFloor;
  // Legacy and the stone, wood and earthquake modes lay 24-pixel tiles, 35 by 27. At camera 75,48,
  // a third of the camera is 25,16, so the first tile starts at -1,-16. That tile is column 1, so
  // the checker begins on the darker shade.
  const CheckerCase cases[] = {
      // px = 33: column 1 at x = -1; 27 columns, 20 rows.
      {GM_MAP_CHIP_WATER, 100, 0, 27 * 20, "-1,0,31,32,", "(0,22,22)",
       "(0,27,27)"},
      {GM_LEGACY, 0, 0, 35 * 27, "0,0,24,24,", "(0,33,0)", "(0,28,0)"},
      {GM_LEGACY, 75, 48, 35 * 27, "-1,-16,23,8,", "(0,28,0)", "(0,33,0)"},
      {GM_MAP_CHIP_STONE, 0, 0, 35 * 27, "0,0,24,24,", "(17,23,33)",
       "(14,20,28)"},
      {GM_MAP_CHIP_WOOD, 0, 0, 35 * 27, "0,0,24,24,", "(33,23,17)",
       "(28,20,14)"},
      {GM_EARTHQUAKER, 0, 0, 35 * 27, "0,0,24,24,", "(25,27,28)", "(21,22,24)"},
  };
  for (const CheckerCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.cameraX) +
                 "," + std::to_string(c.cameraY));
    GraphicMode = c.mode;
    tilesAt(c.cameraX, c.cameraY);
    std::vector<std::string> tiles = callsStartingWith("KitBlitStretchedF(");
    ASSERT_EQ(int(tiles.size()), c.tiles);
    EXPECT_TRUE(
        StartsWith(tiles[0], std::string("KitBlitStretchedF(") + c.first))
        << tiles[0];
    // Every tile draws picture 1: the call equals itself with picture 1's handle put in place of
    // its last argument but one.
    EXPECT_EQ(tiles[0],
              tiles[0].substr(0, tiles[0].rfind(',', tiles[0].size() - 4)) +
                  "," + std::to_string(GetPicHandle(1)) + ",1)");
    std::vector<std::string> bright = callsStartingWith("KitSetBrightness(");
    ASSERT_EQ(int(bright.size()), 2 * c.tiles) << "set and reset per tile";
    EXPECT_EQ(bright[0], std::string("KitSetBrightness") + c.firstBright);
    EXPECT_EQ(bright[1], "KitSetBrightness(255,255,255)");
    EXPECT_EQ(bright[2], std::string("KitSetBrightness") + c.secondBright);
    EXPECT_EQ(countCalls("KitSetBlend("), 0);
  }
}

struct OverlayCase {
  int mode;
  int frame;
  int cameraX, cameraY;
  int ox, oy;
};

TEST_F(Background, TheForestOverlayDriftsOverTheGroundTiles) {
  Game.Floor = UnthemedFloor;
  const OverlayCase cases[] = {
      {GM_MAP_CHIP_FOREST, 0, 0, 0, -640, -480},
      {GM_MAP_CHIP_FOREST, 5, 30, 60, -15, -15},
      {GM_MAP_CHIP_FOREST, 1000, 0, 0, -360, -440},
      {GM_MAP_CHIP_FOREST_EX, 0, 0, 0, -640, -480},
  };
  for (const OverlayCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " frame " + std::to_string(c.frame));
    GraphicMode = c.mode;
    FrameCount = c.frame;
    tilesAt(c.cameraX, c.cameraY);
    std::vector<std::string> blits = callsStartingWith("KitBlitAtF(");
    // 27 by 20 ground tiles come first, then the nine overlay copies last.
    ASSERT_EQ(blits.size(), 27u * 20u + 9u);
    std::vector<std::string> overlay(blits.end() - 9, blits.end());
    std::vector<std::string> expected;
    // The overlay is a 3 by 3 grid of picture 51 copies at 640 by 480 steps, starting from ox,oy.
    // At frame 1000 that origin has drifted from -640,-480 to -360,-440.
    for (int a = 0; a <= 2; ++a)
      for (int b = 0; b <= 2; ++b)
        expected.push_back(PlacedAt(c.ox + 640 * a, c.oy + 480 * b, 51));
    EXPECT_EQ(overlay, expected);
    const bool ex = c.mode == GM_MAP_CHIP_FOREST_EX;
    // Only the EX mode draws the overlay at alpha 77 and tints every ground tile.
    EXPECT_EQ(countCalls("KitSetBlend(1,77)"), ex ? 9 : 0);
    EXPECT_EQ(countCalls("KitSetBrightness(77,128,204)"), ex ? 27 * 20 : 0);
  }
}

TEST_F(Background, TheForestGroundAlternatesFourTiles) {
  GraphicMode = GM_MAP_CHIP_FOREST;
  Game.Floor = UnthemedFloor;
  DrawWall();
  std::vector<std::string> blits = callsStartingWith("KitBlitAtF(");
  ASSERT_GE(blits.size(), 22u);
  // Tiles run 20 down a column before the next column starts. Column 0 steps down 32 pixels,
  // alternating 2395 and 2411, and the twenty-first blit starts column 1 with 2396 and 2412.
  EXPECT_EQ(blits[0], PlacedAt(0, 0, 2395 | DerivedPicture));
  EXPECT_EQ(blits[1], PlacedAt(0, 32, 2411 | DerivedPicture));
  EXPECT_EQ(blits[2], PlacedAt(0, 64, 2395 | DerivedPicture));
  EXPECT_EQ(blits[20], PlacedAt(32, 0, 2396 | DerivedPicture));
  EXPECT_EQ(blits[21], PlacedAt(32, 32, 2412 | DerivedPicture));
}

TEST_F(Background, StandardDrawsBlackThenTheThemesPicture) {
  Game.Floor = UnthemedFloor;
  DrawWall();
  EXPECT_EQ(countCalls("KitClearTarget(0)"), 1);
  std::vector<std::string> expected;
  // The unthemed floor lays picture 56 in 300 by 400 pieces, 3 across and 2 down, over 800 by 600.
  for (int x : {0, 300, 600})
    for (int y : {0, 400})
      expected.push_back(Stretched(x, y, x + 300, y + 400, 56));
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF("), expected);
  EXPECT_EQ(countCalls("KitSetBrightness(0,77,77)"), 6);
}

struct TilesCase {
  double cameraX, cameraY;
  std::vector<int> xs, ys;
};

TEST_F(Background, TheTilesBackgroundMovesAtATenth) {
  // A camera at -100 shifts the pieces 10 pixels right. At 1234 the row starts left of the screen,
  // so a fourth column is needed to reach 800.
  const TilesCase cases[] = {
      {0, 0, {0, 300, 600}, {0, 400}},
      {1234, 0, {-122, 178, 478, 778}, {0, 400}},
      {0, 4321, {0, 300, 600}, {-31, 369}},
      {-100, 0, {10, 310, 610}, {0, 400}},
  };
  for (const TilesCase &c : cases) {
    SCOPED_TRACE(Number(c.cameraX) + "," + Number(c.cameraY));
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    KitScript::ClearCalls();
    DrawBackTiles(0.5);
    std::vector<std::string> expected;
    for (int x : c.xs)
      for (int y : c.ys)
        expected.push_back(Stretched(x, y, x + 300, y + 400, 56));
    EXPECT_EQ(callsStartingWith("KitBlitStretchedF("), expected);
    // Every piece is blended at 128, the 0.5 passed in.
    EXPECT_EQ(countCalls("KitSetBlend(1,128)"), int(expected.size()));
  }
}

struct DrawerCase {
  BackDrawer drawer;
  double cameraX, cameraY;
  int picture;
  double rect[4];
  const char *bright;
};

TEST_F(Background, ThePictureBackgroundsDriftSlowlyAgainstTheCamera) {
  // A, B and C stretch one 1000 by 800 picture from -50,-50 at the origin. Every 3040 of camera in
  // x, or 2280 in y, moves it 100 pixels. D is 1500 by 1000 and moves 686 and 392 for a camera at
  // 9000,5600.
  const DrawerCase cases[] = {
      {DrawBackImageA, 3040, 2280, 60, {-150, -150, 850, 650}, "115,115,115"},
      {DrawBackImageA, 0, 0, 60, {-50, -50, 950, 750}, "115,115,115"},
      {DrawBackImageB, 6080, 0, 59, {-250, -50, 750, 750}, "51,51,51"},
      {DrawBackImageC, 0, 4560, 58, {-50, -250, 950, 550}, "0,77,0"},
      {DrawBackImageD, 9000, 5600, 61, {-693, -396, 807, 604}, "102,102,102"},
      {DrawBackImageD, 0, 0, 61, {-7, -4, 1493, 996}, "102,102,102"},
  };
  for (const DrawerCase &c : cases) {
    SCOPED_TRACE(c.picture);
    CameraX = c.cameraX;
    CameraY = c.cameraY;
    KitScript::ClearCalls();
    c.drawer(0.5);
    EXPECT_EQ(callsStartingWith("KitBlitStretchedF("),
              std::vector<std::string>{Stretched(
                  c.rect[0], c.rect[1], c.rect[2], c.rect[3], c.picture)});
    EXPECT_EQ(
        callsStartingWith("KitSetBlend("),
        (std::vector<std::string>{"KitSetBlend(1,128)", "KitSetBlend(0,0)"}));
    EXPECT_EQ(countCalls(std::string("KitSetBrightness(") + c.bright + ")"), 1);
  }
}

TEST_F(Background, GhostsOnlyDarkenWhatTheScreenHolds) {
  GraphicMode = GM_GHOST;
  Game.Floor = UnthemedFloor;
  DrawWall();
  // Ghost mode lays one black, screen-sized picture at alpha 26 and clears nothing, only darkening
  // what the screen already holds.
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF("),
            std::vector<std::string>{Stretched(0, 0, 800, 600, 1)});
  EXPECT_EQ(callsStartingWith("KitSetBlend(1,"),
            std::vector<std::string>{"KitSetBlend(1,26)"});
  EXPECT_EQ(countCalls("KitSetBrightness(0,0,0)"), 1);
  EXPECT_EQ(countCalls("KitClearTarget("), 0);
}

TEST_F(Background, TheMeteorModesDrawNoBackground) {
  Game.Floor = UnthemedFloor;
  for (int mode : {GM_METEOR_SHOWER, GM_METEOR_SHOWER_EX}) {
    GraphicMode = mode;
    KitScript::ClearCalls();
    DrawWall();
    // Neither meteor mode makes a single kit call.
    EXPECT_EQ(countCalls("Kit"), 0) << mode;
  }
}

TEST_F(Background, AModeBeyondTheTableIsAFailure) {
  Game.Floor = UnthemedFloor;
  // GraphicModeCount is one past the last mode, which lies beyond the table.
  GraphicMode = GraphicModeCount;
  EXPECT_FAILURE_RUNNING(DrawWall(), "_GameMain.cpp", 557, "DrawWall");
}

} // namespace
