/*
 * Runs the two title screens. In the opening, each byte of a title line becomes a small outlined
 * sub-screen that starts in a corner region far off the screen, spinning and zoomed, and eases
 * each frame into a row; the screen is never cleared, so the letters leave trails. makeLetters
 * builds the shared opening globals, the frame loop moves and draws them, and releaseOpeningState
 * frees them. The main menu sets up its random state, background and music, then loops once per
 * frame: it moves the cursor, passing over EDIT MODE while it is locked, handles CANCEL and
 * DECIDE, and draws. On leaving it fades out and tears the setup down in reverse.
 */
#include "_MainMenu.h"

#include "DatStrings.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Music.h"
#include "Resource.h"
#include "_FloorMaster.h"
#include "_GameMain.h"
#include "_GameTools.h"
#include "_Map.h"
#include "_Replay.h"
#include "taskList.h"

#include <algorithm>

namespace {

enum MainMenuItem {
  GameStart,
  FloorSelectItem,
  Replay,
  SettingItem,
  EditModeItem,
  Exit,
  MainMenuItemCount
};

const char *const MainMenuFormats[MainMenuItemCount] = {
    "[%c] GAME START", "[%c] FLOOR SELECT", "[%c] REPLAY",
    "[%c] SETTING",    "[%c] EDIT MODE",    "[%c] EXIT"};

// EDIT MODE opens once two floors are cleared.
constexpr int EditModeFloors = 2;
constexpr int MenuFadeFrames = 30;
constexpr int FooterLine = 2;

bool editModeLocked() {
  return FloorsCleared < EditModeFloors;
}

// The title word in block letters: '$' shimmers in a diagonal wave, '#'
// flips in a checkerboard.
constexpr int BannerRows = 7;
constexpr int BannerColumns = 23;
const char *const BannerPattern[BannerRows] = {
    "$$$  ##  $   #   #  $$ ", " $  #  # $   #   # $  $",
    " $  #  # $   #   # $  $", " $  #  # $   #   # $  $",
    " $  #  # $    # #  $  $", " $  #  # $    # #  $  $",
    " $   ##  $$$   #    $$ ",
};

constexpr int BannerLeft = 32;
constexpr int BannerTop = 32;
constexpr int BlockSide = 32;
constexpr int ShadowSide = 5;
constexpr double ShadowAlpha = 0.3;
constexpr double ShadowBright = 0.3;
constexpr int WaveFrames = 10;
constexpr int CheckerFrames = 30;

// '$' blocks take ten shades from 1.0 down to 0.82, stepping every 10 frames; row plus column sets
// the phase, so the shades run along diagonals. For example, FrameCount 25, row 1, column 3 gives
// (2 + 1 + 3) % 10 = 6, so 1 - 0.12 = 0.88. '#' blocks switch between 1.0 and 0.9 every 30 frames,
// alternating like a checkerboard.
double blockBrightness(char block, int row, int column) {
  if (block == '$')
    return 1 - 0.02 * ((FrameCount / WaveFrames + row + column) % 10);
  return (FrameCount / CheckerFrames + row + column) % 2 == 0 ? 1.0 : 0.9;
}

// One pass over the blocks, column by column: a shadow copy drawn at once
// (side -1 or 1, lifted by lift), or the front blocks queued on the
// banner layer (side 0).
void bannerPass(int side, int lift) {
  for (int column = 0; column < BannerColumns; ++column)
    for (int row = 0; row < BannerRows; ++row) {
      const char block = BannerPattern[row][column];
      if (block == ' ')
        continue;
      const double d = blockBrightness(block, row, column);
      const double left = BannerLeft + BlockSide * column + ShadowSide * side;
      const double top = BannerTop + BlockSide * row + lift;
      // Front blocks go onto BannerLayer and are drawn only when DrawTitleBanner runs that layer.
      // The layer is set again for each block because DrawTintedRect clears the draw settings
      // after it draws.
      if (side == 0) {
        DrawSetting.layer = BannerLayer;
        DrawTintedRect(PlainPicture, left, top, left + BlockSide,
                       top + BlockSide, {d, d, d});
      } else {
        // A shadow is the block's own brightness times 0.3, blended at alpha 0.3 and shifted 5
        // pixels sideways.
        const double s = ShadowBright * d;
        DrawBlendedRect(PlainPicture, left, top, left + BlockSide,
                        top + BlockSide, {s, s, s}, ShadowAlpha);
      }
    }
}

void bannerShadow(int side) {
  // There are three lifts, -5, 0 and 5, so each shadow side gets three copies stacked on top of
  // each other.
  for (int lift = -ShadowSide; lift <= ShadowSide; lift += ShadowSide)
    bannerPass(side, lift);
}

int moveMainCursor(int cursor) {
  // Locked EDIT MODE is passed over. For example, DOWN from SETTING (3) lands on 4, which is
  // locked, so the cursor steps on to EXIT (5).
  return StepMenuCursor(
      cursor, MenuUpDownStep(), MainMenuItemCount,
      [](int item) { return item == EditModeItem && editModeLocked(); });
}

void drawFooter() {
  PrintOutlined(278, 584, GetDatStrings()->GetElement(FooterLine),
                KitMakeColor(70, 20, 70));
}

void drawMainMenu(int cursor) {
  DrawMenuBack();
  DrawTitleBanner();
  drawFooter();
  DrawMenuPanel(280, 320, 240, 240, 0.65);
  SetPrint(330, 352, 32);
  for (int item = 0; item < MainMenuItemCount; ++item) {
    const bool greyed = item == EditModeItem && editModeLocked();
    PrintMenuItem(MainMenuFormats[item], item == cursor,
                  greyed ? MenuGrey : MenuWhite);
  }
  EndMenuFrame();
}

void decideMainItem(int cursor) {
  switch (cursor) {
  case GameStart:
    // Passing 0 fades the music as well as the screen. The game starts at floor 0, with built-in
    // floors and not in edit mode. Afterwards ResumeMenuMusic brings the menu music back and fades
    // the curtain back to clear.
    FadeOutMenu(0);
    FloorMasterMain(0, 0, 0);
    ResumeMenuMusic();
    break;
  case FloorSelectItem:
    FloorSelect(0, 0);
    break;
  case SettingItem:
    Setting();
    break;
  case EditModeItem:
    EditModeMenu();
    break;
  case Replay:
    // Passing 1 keeps the menu music playing while the screen goes black before the replay list.
    FadeOutMenu(1);
    ReplayMenu();
    ResumeMenuMusic();
    break;
  // EXIT never gets here, because MainMenu leaves on it before calling this.
  default:
    break;
  }
}

void enterMainMenu() {
  // MenuRandom has to exist before InitMenuBack, because every box it creates takes its position,
  // speed, colour and zoom from this generator.
  MenuRandom = newRnd(uint32_t(KitGetCalendarSeconds()));
  InitMenuBack();
  PrepareMapFolder();
  MusicPlay(1.0, MenuTrack);
  FadeCurtain(MenuFadeFrames, 0);
  InputLock = 1;
}

// The fade runs over the moving background, which still needs the boxes and MenuRandom. So the
// background and the generator are released only after RunMenuFadeLoop has finished its frames.
void leaveMainMenu() {
  MusicFade(MenuFadeFrames, 0);
  FadeCurtain(MenuFadeFrames, -1);
  RunMenuFadeLoop();
  ReleaseMenuBack();
  deleteRnd(MenuRandom);
  MenuRandom = nullptr;
}

} // namespace

// The order is left shadows, right shadows, then the queued front blocks from the layer. This puts
// the front blocks on top of both shadow sides.
void DrawTitleBanner() {
  bannerShadow(-1);
  bannerPass(0, 0);
  bannerShadow(1);
  runTaskList(BannerLayer);
}

void MainMenu() {
  enterMainMenu();
  for (int cursor = GameStart;;) {
    cursor = moveMainCursor(cursor);
    // A first CANCEL anywhere other than EXIT moves the cursor onto EXIT. A second CANCEL then
    // leaves the menu.
    if (MenuCancelLeaves(cursor, Exit))
      break;
    if (MenuDecided()) {
      if (cursor == Exit)
        break;
      decideMainItem(cursor);
    }
    drawMainMenu(cursor);
  }
  leaveMainMenu();
}

autoList<SubScreen_st *> *OpeningLetters;
double *OpeningPos;
double *OpeningAngle;
double *OpeningZoom;
RandomState_st *OpeningRandom;
int64_t OpeningStartTime;

namespace {

constexpr int TitleLine = 1;
constexpr int LetterWidth = 20;
constexpr int LetterHeight = 26;
constexpr int LetterMargin = 5;
constexpr int FirstTrack = 1;
constexpr int LastTrack = 3;

constexpr int OpeningFrames = 200;
// A slow machine skips the middle of the flight: past frame 80, once two
// seconds have gone by since frame 1, it goes on at frame 120.
constexpr int SkipAfter = 80;
constexpr int SkipTo = 120;
constexpr int64_t SkipAfterMs = 2000;
constexpr int FadeFrame = 160;
constexpr int FadeFrames = 30;

// The share of its distance a letter keeps each frame: fast up to the skip
// target, then slow.
constexpr double EarlyKeep = 0.9;
constexpr double LateKeep = 0.45;
constexpr int RowLeft = 135;
constexpr int RowTop = 284;
constexpr int LetterPitch = 30;
// Drawn at twice the surface's size, centred that far from the place.
constexpr int QuadWidth = 40;
constexpr int QuadHeight = 52;
constexpr int QuadCentreX = 10;
constexpr int QuadCentreY = 16;

// Letters start in a 100 x 100 region beyond one of the screen's corners.
constexpr int FarLeft = -1000;
constexpr int FarRight = 1800;
constexpr int FarBottom = 1600;
constexpr int RegionSide = 100;
constexpr uint32_t HalfWordRange = 2147483648u;
constexpr double LeastSpin = 50;
constexpr double LeastZoom = 50;

// The sub-screen is 20 x 26 pixels, with the letter printed 5 pixels in from its top-left corner.
SubScreen_st *renderLetter(char letter) {
  const char text[] = {letter, 0};
  return RenderOutlinedText(text, LetterWidth, LetterHeight, LetterMargin,
                            KitMakeColor(0, 128, 64));
}

double *newDoubles(int count) {
  return static_cast<double *>(memAlloc(count * int(sizeof(double))));
}

bool inside(double value, double first, double last) {
  return value >= first && value <= last;
}

double drawBetween(double least, double most) {
  return least + (most - least) * rndReal(OpeningRandom);
}

uint32_t drawWord() {
  swapInRandom(OpeningRandom);
  uint32_t word = genrand();
  swapOutRandom(OpeningRandom);
  return word;
}

// A pick is drawn again while x lies in -900..1700 or y lies in -900..1500. A start is kept only
// when both coordinates fall in the outer 100-pixel bands, which puts it in a corner region off
// the screen.
void chooseStart(int j) {
  double &x = OpeningPos[2 * j];
  double &y = OpeningPos[2 * j + 1];
  do {
    x = rnd(FarRight - FarLeft + 1, OpeningRandom) + FarLeft;
    y = rnd(FarBottom - FarLeft + 1, OpeningRandom) + FarLeft;
  } while (inside(x, FarLeft + RegionSide, FarRight - RegionSide) ||
           inside(y, FarLeft + RegionSide, FarBottom - RegionSide));
  // The spin is at least 50 radians, and the top or bottom half of a fresh 32-bit draw decides its
  // sign. The zoom is drawn the same way, starting from at least 50.
  const double spin = drawBetween(LeastSpin, 2 * LeastSpin);
  OpeningAngle[j] = drawWord() < HalfWordRange ? spin : -spin;
  OpeningZoom[j] = drawBetween(LeastZoom, 2 * LeastZoom);
}

// Each of the n letters gets two position slots plus an angle and a zoom, and all four arrays
// share the letter's index. OpeningRandom is seeded before the loop because chooseStart draws
// every start from it.
void makeLetters() {
  OpeningLetters = new autoList<SubScreen_st *>();
  for (const char *c = GetDatStrings()->GetElement(TitleLine); *c != 0; ++c)
    OpeningLetters->AddElement(renderLetter(*c));
  const int n = OpeningLetters->count;
  OpeningPos = newDoubles(2 * n);
  OpeningAngle = newDoubles(n);
  OpeningZoom = newDoubles(n);
  OpeningRandom = newRnd(uint32_t(KitGetCalendarSeconds()));
  for (int j = 0; j < n; ++j)
    chooseStart(j);
}

// Loaded now so that the main menu and the floors start without a pause.
void loadMusic() {
  for (int track = FirstTrack; track <= LastTrack; ++track)
    getMusicCluster()->GetHandle(track);
}

void moveLetter(int j, double keep) {
  const double tx = RowLeft + LetterPitch * j;
  double &x = OpeningPos[2 * j];
  double &y = OpeningPos[2 * j + 1];
  x = tx + (x - tx) * keep;
  y = RowTop + (y - RowTop) * keep;
  OpeningAngle[j] *= keep;
  OpeningZoom[j] = 1 + (OpeningZoom[j] - 1) * keep;
}

void drawLetter(int j) {
  // The position is rounded by adding 0.5 and truncating, then offset by (10, 16) to give the
  // centre of the doubled 40 x 52 quad.
  DrawSubScreenQuad(OpeningLetters->GetElement(j), QuadWidth, QuadHeight,
                    int(OpeningPos[2 * j] + 0.5) + QuadCentreX,
                    int(OpeningPos[2 * j + 1] + 0.5) + QuadCentreY,
                    OpeningZoom[j], OpeningAngle[j]);
}

// The screen is never cleared: the letters leave trails that the growing
// darkness shortens.
void drawOpeningFrame(int i) {
  // Each frame lays black over the whole screen at alpha (i / 200)². On frame 100 that is 0.25, so
  // the trails get shorter as the opening goes on.
  const double dark = double(i) / OpeningFrames;
  DrawBlendedRect(PlainPicture, 0, 0, LogicalWidth, LogicalHeight, {0, 0, 0},
                  dark * dark);
  const double keep = i <= SkipTo ? EarlyKeep : LateKeep;
  // Letter j starts on frame 2 j + 2.
  const int started = std::min(OpeningLetters->count, i / 2);
  for (int j = 0; j < started; ++j) {
    moveLetter(j, keep);
    drawLetter(j);
  }
}

void releaseOpeningState() {
  ReleaseOpening();
  memFree(OpeningPos);
  memFree(OpeningAngle);
  memFree(OpeningZoom);
  OpeningPos = OpeningAngle = OpeningZoom = nullptr;
  deleteRnd(OpeningRandom);
  OpeningRandom = nullptr;
}

} // namespace

void OpeningMain() {
  makeLetters();
  loadMusic();
  // The screen is never cleared: the letters leave trails.
  KeepLastFrame(true);
  // Frame 1 records the start time. On frames 81 to 119, once more than 2000 ms have passed since
  // then, the loop jumps to frame 120, which switches the letters to the fast 0.45 keep. Frame 160
  // starts a 30-frame fade to black, and the loop ends before drawing frame 200.
  for (int i = 0;; ++i) {
    if (i == 1)
      OpeningStartTime = LastFrameTime;
    else if (i > SkipAfter && i < SkipTo &&
             LastFrameTime > OpeningStartTime + SkipAfterMs)
      i = SkipTo;
    else if (i == FadeFrame)
      FadeCurtain(FadeFrames, -1.0);
    else if (i == OpeningFrames)
      break;
    drawOpeningFrame(i);
    EachFrame();
  }
  // Frame clearing is turned back on before the state is freed, so that later screens start from a
  // cleared frame.
  KeepLastFrame(false);
  releaseOpeningState();
}

void ReleaseOpening() {
  releaseList(OpeningLetters, ReleaseSubScreen);
  OpeningLetters = nullptr;
}
