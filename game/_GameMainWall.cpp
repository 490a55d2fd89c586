// The background of the floor and the light that tints the plain cells:
// the theme chooses both, and changes of either ease in over frames.
#include "_GameMain.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Kit.h"
#include "Picture.h"

#include <iterator>
#include <vector>

namespace {

constexpr int LightRings = 50;
constexpr int TilesPicture = 56;
constexpr int FloorOneLowPicture = 58;
constexpr int FloorOneMiddlePicture = 59;
constexpr int FloorOneHighPicture = 60;
constexpr int FloorTwoPicture = 61;
// The background pictures the themes of floor indexes 0 and 1 load ahead,
// in order.
const std::vector<int> ThemePictures[] = {
    {FloorOneLowPicture, FloorOneMiddlePicture, FloorOneHighPicture},
    {FloorTwoPicture}};
constexpr int ForestOverlayPicture = 51;
constexpr int ForestGroundTiles = 2395;
constexpr int OverlayWidth = 640;
constexpr int OverlayHeight = 480;
// The checker and tile grids scroll at a third of the camera's speed.
constexpr int GridSlowdown = 3;

void preloadTheme(int floor) {
  for (size_t nth = 0; nth < ThemePictures[floor].size(); ++nth)
    PreloadThemePicture(floor, int(nth));
}

// Floor 1's three pictures share one slow drift against the camera.
void drawFloorOneImage(int picture, double alpha, Tint tint) {
  const double x = -100 * CameraX / 3040 - 50;
  const double y = -100 * CameraY / 2280 - 50;
  DrawBlendedRect(picture, x, y, x + 1000, y + 800, tint, alpha);
}

void easeTowards(double *rings, double target) {
  rings[0] = target + (rings[0] - target) * 0.5;
  for (int k = 1; k < LightRings; ++k)
    rings[k] = rings[k - 1] + (rings[k] - rings[k - 1]) * 0.5;
}

void advanceBackground() {
  if (Game.BackTarget != Game.BackCurrent) {
    Game.BackOld = Game.BackCurrent;
    Game.BackCurrent = Game.BackTarget;
    // The first step of the fade, from nothing.
    Game.BackBlend = 1 - 0.97;
  } else if (Game.BackBlend <= 0.98) {
    Game.BackBlend = 1 - 0.97 * (1 - Game.BackBlend);
  } else {
    Game.BackOld = nullptr;
    Game.BackBlend = 1.0;
  }
}

void advanceLight() {
  easeTowards(Game.LightA, Game.LightTargetA);
  easeTowards(Game.LightR, Game.LightTargetR);
  easeTowards(Game.LightG, Game.LightTargetG);
  easeTowards(Game.LightB, Game.LightTargetB);
}

// The grid of tiles of side t over the screen, with the column and row of
// every tile in the floor's own terms.
template <typename DrawTile> void forEachGridTile(int t, DrawTile drawTile) {
  const int px = Game.CameraPixelX / GridSlowdown;
  const int py = Game.CameraPixelY / GridSlowdown;
  const int col0 = px / t, row0 = py / t;
  const int x0 = col0 * t - px, y0 = row0 * t - py;
  for (int i = 0; i <= LogicalWidth / t + 1; ++i)
    for (int j = 0; j <= LogicalHeight / t + 1; ++j)
      drawTile(col0 + i, row0 + j, x0 + t * i, y0 + t * j);
}

// d is the checker's shade of the tile: its colour is the mode's.
void drawChecker(int t, Tint (*colour)(double d)) {
  forEachGridTile(t, [&](int c, int r, int x, int y) {
    const double d = (c + r) % 2 == 0 ? 0.13 : 0.11;
    DrawTintedRect(PlainPicture, x, y, x + t, y + t, colour(d));
  });
}

void drawForestGround(bool tinted) {
  constexpr int ForestTile = 32;
  forEachGridTile(ForestTile, [&](int c, int r, int x, int y) {
    if (tinted)
      setBrightParam(0.3, 0.5, 0.8);
    DrawSimple((ForestGroundTiles + (c & 1) + 16 * (r & 1)) | DerivedPicture, x,
               y);
    DrawSetting = {};
  });
}

int wrapInto(int value, int period) {
  int rest = value % period;
  return rest < 0 ? rest + period : rest;
}

void drawForestOverlay(bool faint) {
  const int px = Game.CameraPixelX / GridSlowdown;
  const int py = Game.CameraPixelY / GridSlowdown;
  const int ox = wrapInto(-px - FrameCount, OverlayWidth) - OverlayWidth;
  const int oy = wrapInto(FrameCount - py, OverlayHeight) - OverlayHeight;
  for (int a = 0; a <= 2; ++a)
    for (int b = 0; b <= 2; ++b) {
      if (faint) {
        DrawSetting.alphaBlend = 1;
        DrawSetting.alpha = 0.3;
      }
      DrawSimple(ForestOverlayPicture, ox + OverlayWidth * a,
                 oy + OverlayHeight * b);
      DrawSetting = {};
    }
}

void drawStandardBackground() {
  // Black, as a full dark curtain would leave it, without blending a quad.
  KitClearTarget(0);
  if (Game.BackOld != nullptr) {
    Game.BackOld(1.0);
    Game.BackCurrent(Game.BackBlend);
  } else {
    Game.BackCurrent(1.0);
  }
}

void drawBackgroundOfMode() {
  switch (GraphicMode) {
  case GM_STANDARD:
    return drawStandardBackground();
  case GM_LEGACY:
    return drawChecker(24, [](double d) { return Tint{0, d, 0}; });
  case GM_MAP_CHIP_STONE:
    return drawChecker(24, [](double d) { return Tint{0.5 * d, 0.7 * d, d}; });
  case GM_MAP_CHIP_WOOD:
    return drawChecker(24, [](double d) { return Tint{d, 0.7 * d, 0.5 * d}; });
  case GM_MAP_CHIP_WATER:
    return drawChecker(32, [](double d) { return Tint{0, 0.8 * d, 0.8 * d}; });
  case GM_MAP_CHIP_FOREST:
    drawForestGround(false);
    return drawForestOverlay(false);
  case GM_MAP_CHIP_FOREST_EX:
    drawForestGround(true);
    return drawForestOverlay(true);
  case GM_METEOR_SHOWER:
  case GM_METEOR_SHOWER_EX:
    // The meteors behind the floor are the background.
    return;
  case GM_EARTHQUAKER:
    return drawChecker(24, [](double d) {
      return Tint{0.75 * d, 0.8 * d, 0.85 * d};
    });
  case GM_GHOST:
    // The last frame stays, darkened a little: moving things leave trails.
    return DrawCurtain(-0.1);
  default:
    errorExit(GameMainModule, 557, "DrawWall");
  }
}

} // namespace

void DrawWall() {
  Game.LightTargetA = 1.0;
  Game.LightTargetR = 1.0;
  Game.LightTargetG = 0.7;
  Game.LightTargetB = 0.1;
  Game.BackTarget = DrawBackTiles;
  if (Game.Floor == 0)
    SetFloor1Theme();
  else if (Game.Floor == 1)
    SetFloor2Theme();
  // A floor starts with its theme in place rather than fading into it.
  if (SceneFrameCount == 0)
    ResetWallLight();
  advanceBackground();
  advanceLight();
  drawBackgroundOfMode();
}

void ResetWallLight() {
  Game.BackCurrent = Game.BackTarget;
  Game.BackOld = nullptr;
  Game.BackBlend = 1.0;
  for (int k = 0; k < LightRings; ++k) {
    Game.LightA[k] = Game.LightTargetA;
    Game.LightR[k] = Game.LightTargetR;
    Game.LightG[k] = Game.LightTargetG;
    Game.LightB[k] = Game.LightTargetB;
  }
}

// Loaded now, as a draw would load it, so that the first frame that shows
// the picture does not pay for its decoding.
void PreloadThemePicture(int floor, int nth) {
  const int themedFloors = int(std::size(ThemePictures));
  if (floor >= 0 && floor < themedFloors && nth >= 0 &&
      nth < int(ThemePictures[floor].size()))
    GetPictureCluster()->GetHandle(ThemePictures[floor][nth]);
}

void SetFloor1Theme() {
  preloadTheme(0);
  if (CameraY < 1300) {
    Game.BackTarget = DrawBackImageA;
    Game.LightTargetA = 0.8;
    Game.LightTargetR = 0.1;
    Game.LightTargetG = 0.15;
    Game.LightTargetB = 0.2;
  } else if (CameraY < 2600) {
    Game.BackTarget = DrawBackImageB;
    Game.LightTargetR = 0.8;
    Game.LightTargetG = 1.0;
    Game.LightTargetB = 0.6;
  } else {
    Game.BackTarget = DrawBackImageC;
    Game.LightTargetR = 1.0;
    Game.LightTargetG = 0.7;
    Game.LightTargetB = 0.1;
  }
}

void SetFloor2Theme() {
  preloadTheme(1);
  Game.BackTarget = DrawBackImageD;
  Game.LightTargetR = 0.1;
  Game.LightTargetG = 0.2;
  Game.LightTargetB = 0.3;
}

void DrawBackTiles(double alpha) {
  constexpr int TileWidth = 300, TileHeight = 400;
  const int ox = int(0.5 - CameraX / 10) % TileWidth;
  const int oy = int(0.5 - CameraY / 10) % TileHeight;
  for (int x = ox; x < LogicalWidth; x += TileWidth)
    for (int y = oy; y < LogicalHeight; y += TileHeight)
      DrawBlendedRect(TilesPicture, x, y, x + TileWidth, y + TileHeight,
                      {0, 0.3, 0.3}, alpha);
}

void DrawBackImageA(double alpha) {
  drawFloorOneImage(FloorOneHighPicture, alpha, {0.45, 0.45, 0.45});
}

void DrawBackImageB(double alpha) {
  drawFloorOneImage(FloorOneMiddlePicture, alpha, {0.2, 0.2, 0.2});
}

void DrawBackImageC(double alpha) {
  drawFloorOneImage(FloorOneLowPicture, alpha, {0, 0.3, 0});
}

void DrawBackImageD(double alpha) {
  const double x = -700 * (0.98 * CameraX / 9000 + 0.01);
  const double y = -400 * (0.98 * CameraY / 5600 + 0.01);
  DrawBlendedRect(FloorTwoPicture, x, y, x + 1500, y + 1000, {0.4, 0.4, 0.4},
                  alpha);
}
