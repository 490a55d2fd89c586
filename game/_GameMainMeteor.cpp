// The two meteor modes: the floor is drawn into a surface of its own and
// laid over a rain of meteors, its shapes filled with a zoomed copy of
// the rain. The blurred copy is made at a quarter of the size: the blur
// takes out that detail anyway, and the copy is stretched back over the
// floor's shapes in the pass that fills them.
#include "_GameMain.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "Ground.h"
#include "Kit.h"
#include "Picture.h"
#include "SubScreen.h"
#include "taskList.h"

namespace {

constexpr int MeteorAnimations = 3061;
constexpr int CutsPerAnimation = 20;
// Real draws take 1000000000 steps of the top 30 bits, the rest redrawn.
constexpr uint32_t TopBitsShift = 2;
// (2^30 - 1) / 9: nine animations from the nonzero top 30 bits.
constexpr uint32_t AnimationSpan = 119304647;

// The blurred copy is this many times smaller each way.
constexpr int BlurScale = 4;
// Width of the blur's kernel, measured on the screen.
constexpr int BlurWidth = 16;

bool inMeteorMode() {
  return GraphicMode == GM_METEOR_SHOWER || GraphicMode == GM_METEOR_SHOWER_EX;
}

int drawAnimation() {
  uint32_t bits;
  do
    bits = genrand() >> TopBitsShift;
  while (bits == 0);
  return int((bits - 1) / AnimationSpan);
}

// One frame in two a meteor enters above the screen; larger ones fall
// faster.
void spawnMeteor() {
  if (genrandReal() * 999999999.0 >= 500000000.0)
    return;
  const double zoom = 3 - 2.2 * genrandReal();
  const double x = 200 + 1400 * genrandReal();
  const int k = drawAnimation();
  CommonEffectSetting.loopLength = CutsPerAnimation;
  CommonEffectSetting.framesPerPicture = 1;
  CommonEffectSetting.screenFixed = 1;
  CommonEffectSetting.addBlend = 1;
  AddCommonEffect((MeteorAnimations + CutsPerAnimation * k) | DerivedPicture, x,
                  -200, 0, zoom, 0.7, -3 * zoom, 3 * zoom, 0, 0, 0, 0, 0, 0, 0,
                  0, Game.MeteorEffects);
  ResetCommonEffect();
}

SubScreen_st *zoomedScreen() {
  return GraphicMode == GM_METEOR_SHOWER_EX ? Game.MeteorZoomScreen
                                            : Game.MeteorBlurScreen;
}

// The copy that fills the floor's shapes: 1.2 or 1.4 times, centred.
void drawZoomedCopy() {
  SubScreen_st *zoomed = zoomedScreen();
  const int tenths = GraphicMode == GM_METEOR_SHOWER_EX ? 2 : 1;
  const int m = zoomed->width * tenths / 10;
  const int n = zoomed->height * tenths / 10;
  ChangeDrawScreen(zoomed);
  KitBlitStretched(-m, -n, zoomed->width + m, zoomed->height + n,
                   GetHandle(Game.MeteorScreen), 0);
}

} // namespace

void CreateMeteorScreens() {
  Game.MeteorScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 0);
  Game.MeteorBlurScreen =
      CreateSubScreen(LogicalWidth / BlurScale, LogicalHeight / BlurScale, 0);
  Game.MeteorZoomScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 0);
  Game.FieldScreen = CreateSubScreen(LogicalWidth, LogicalHeight, 1);
}

void ReleaseMeteorScreens() {
  ReleaseSubScreen(Game.MeteorScreen);
  ReleaseSubScreen(Game.MeteorBlurScreen);
  ReleaseSubScreen(Game.MeteorZoomScreen);
  ReleaseSubScreen(Game.FieldScreen);
}

void EachFrameMeteor() {
  // Every frame that draws the floor starts here; GHOST draws over the
  // last one.
  KeepLastFrame(GraphicMode == GM_GHOST);
  if (!inMeteorMode()) {
    Game.MeteorFrames = 0;
    return;
  }
  ++Game.MeteorFrames;
  spawnMeteor();

  // The floor's surface is emptied before its colours' source is redrawn:
  // what it still owes them from the last frame is then never drawn.
  ChangeDrawScreen(Game.FieldScreen);
  KitClearTarget(0);
  ChangeDrawScreen(Game.MeteorScreen);
  KitClearTarget(0);
  runTaskList(Game.MeteorEffects);

  drawZoomedCopy();

  ChangeDrawScreen(Game.FieldScreen);
}

void FlushMeteorScreen() {
  if (Game.MeteorFrames == 0)
    return;
  RestoreDrawScreen();

  const int meteors = GetHandle(Game.MeteorScreen);
  const int field = GetHandle(Game.FieldScreen);
  const int zoomed = GetHandle(zoomedScreen());
  if (GraphicMode == GM_METEOR_SHOWER_EX) {
    // The meteors stay behind at a tenth of their brightness.
    SetBright(0.1, 0.1, 0.1);
    KitBlitAt(0, 0, meteors, 0);
    SetBright(1, 1, 1);
    KitBlitAt(0, 0, field, 1);
  } else {
    KitBlitAt(0, 0, meteors, 0);
    KitBlitAt(0, 0, field, 1);
    KitFilterPicture(zoomed, 1, BlurWidth / BlurScale, 1000);
  }

  // The floor keeps its shapes and takes the zoomed meteors' colours.
  KitBlendPictures(field, zoomed, 255, 1, 4, 5, 6, 3);
  DrawSetting.rawHandle = 1;
  DrawSetting.rawWidth = LogicalWidth;
  DrawSetting.rawHeight = LogicalHeight;
  DrawSetting.alphaBlend = 1;
  DrawSetting.alpha = 0.7;
  DrawSimple(field, 0, 0);
  DrawSetting = {};
}
