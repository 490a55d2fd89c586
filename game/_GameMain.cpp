/*
 * Runs one floor of play on the shared Game state, which InitGame sets up, GameMain plays and
 * ReleaseGame frees, in that order. GameMain loads the floor and then repeats one frame until the
 * floor ends. Each frame serves the pause and the keys, then the eight floor buttons, which are
 * read live and recorded or read back from a replay. It then moves the camera, steps the current
 * phase (appearing, dying, clearing or playing), draws, and finally merges new enemies and frees
 * removed ones. The floor ends on a clear, on a death in a replay, when left from the pause menu,
 * or when a replay's streams run out.
 */
#include "_GameMain.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "FileStream.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Music.h"
#include "SoundEffect.h"
#include "SubScreen.h"
#include "System.h"
#include "Tools.h"
#include "_Enemy.h"
#include "_EnemyCrash.h"
#include "_Game.h"
#include "_GameEditMenu.h"
#include "_ReplayData.h"
#include "taskList.h"

#include <algorithm>
#include <cmath>

Game_st Game;

namespace {

// The largest width or height of a floor in pixels that measureFloor accepts.
constexpr int LargestFloorPixels = 1000000000;
constexpr int FloorMusicTrack = 2;
constexpr int CurtainFrames = 30;
constexpr int EndingFrames = 40;
constexpr int CaptionShowFrames = 180;
constexpr int QuickRespawnPause = 30;
constexpr int JumpBlockAfterPause = 2;
// The dying flash shows the warning sign over the player.
constexpr int WarningPicture = 25;
constexpr int RingParticle = DerivedPicture | 10;
constexpr int AppearFirst = DerivedPicture | 304;
constexpr int AppearLast = DerivedPicture | 317;
constexpr int DeathFirst = DerivedPicture | 164;
constexpr int DeathLast = DerivedPicture | 173;
constexpr int ClearFirst = DerivedPicture | 366;
constexpr int ClearLast = DerivedPicture | 372;

enum Sound {
  SoundDeathBurst = 1,
  SoundDeathStart = 3,
  SoundAppear = 4,
  SoundQuickRespawn = 7,
  SoundClear = 8,
  SoundRespawnRemoved = 13,
};

// The virtual buttons behind the floor's eight buttons, in their order.
constexpr int FloorButtonSource[FloorButtonCount] = {
    VB_DOWN, VB_LEFT, VB_RIGHT, VB_UP, VB_Z, VB_X, VB_A, VB_S};
constexpr int CreateRespawnButton = VB_C;
constexpr int PauseButton = VB_SPACE;

// What a frame of the floor comes to.
enum FrameOutcome { FrameGoesOn, FloorEnds, FloorLeftByMenu };

// True only when the button's counter is exactly 1 and the input is unlocked, so holding the
// button acts once.
bool buttonPushedOnce(int button) {
  return InputLock == 0 && VirtualButtonCounters[button] == 1;
}

bool keyRepeated(int scanCode) {
  return InputLock == 0 && IsRepeatPush(KeyCounters[scanCode]);
}

int stepTowardZero(int value) {
  return value > 0 ? value - 1 : value < 0 ? value + 1 : 0;
}

// --- start ---------------------------------------------------------------

void loadMapPixels() {
  if (Game.MapPixels != nullptr)
    return;
  // Pixels come from MapData, which is first read from MapPath when missing; with neither, the
  // program ends.
  if (Game.MapData == nullptr) {
    if (Game.MapPath == nullptr)
      errorExit(GameMainModule, 1470, "GameMain");
    Game.MapData = readFile(Game.MapPath);
  }
  Game.MapPixels = ReadMapPicture(Game.MapData);
}

void measureFloor() {
  autoTable<MCell_st *> *table = Game.FloorTable;
  int rows = table->GetHeight();
  // 32 pixels per cell, and a table with no rows counts as zero wide and fails the check below.
  // Example: 25 columns by 19 rows give 800 by 608.
  Game.FloorWidth = rows == 0 ? 0 : table->GetWidth() * 32;
  Game.FloorHeight = rows * 32;
  if (Game.FloorWidth < 1 || Game.FloorWidth > LargestFloorPixels)
    errorExit(GameMainModule, 1499, "GameMain");
  if (Game.FloorHeight < 1 || Game.FloorHeight > LargestFloorPixels)
    errorExit(GameMainModule, 1500, "GameMain");
}

void startFloor() {
  if (Game.EditMode && Game.ReplayMode)
    errorExit(GameMainModule, 1464, "GameMain");
  loadMapPixels();
  // The random source is seeded from the map picture, so loading the same map starts the same
  // sequence.
  Game.FloorRandom = newRnd(GetMapSeed(Game.MapPixels));
  LoadMap(Game.MapPixels);
  if (Game.MapData != nullptr && !Game.ReplayMode)
    SetReplayMapHash(GetMapHash(Game.MapData));
  measureFloor();
  FadeCurtain(CurtainFrames, 0);
  InputLock = 1;
  // Zero here makes followAxis set the camera straight onto its target on the first frame.
  SceneFrameCount = 0;
  MusicPlay(1.0, FloorMusicTrack);
  Game.EditKind = WallKind;
  ResetBornPos();
  // The editor's test position starts at the born position that ResetBornPos has just set.
  Game.TestX = Game.BornX;
  Game.TestY = Game.BornY;
  RestartPlayer();
}

// --- the keys before the buttons -------------------------------------------

FrameOutcome servePause() {
  if (!buttonPushedOnce(PauseButton))
    return FrameGoesOn;
  PauseGame();
  // A restart from the pause menu also removes any respawn point, with its sound, before
  // restarting the player.
  if (Game.PauseRestart) {
    if (Game.RespawnSet) {
      Game.RespawnSet = 0;
      SEPlay(SoundRespawnRemoved, KeepVolume);
    }
    RestartPlayer();
  } else if (Game.PauseQuit) {
    Game.Quit = 1;
    return FloorLeftByMenu;
  } else {
    // Resuming blocks JUMP until it has been released for two frames, so a JUMP still held from
    // the menu does not act; see readLiveButtons.
    Game.JumpBlock = JumpBlockAfterPause;
  }
  return FrameGoesOn;
}

void serveKeys() {
  // QuickRespawnWait keeps quick respawns at least 30 frames apart; it counts down at the end of
  // each frame.
  if (Game.QuickRespawnWait == 0 &&
      buttonPushedOnce(FloorButtonSource[FB_QUICK_RESPAWN])) {
    Game.QuickRespawnWait = QuickRespawnPause;
    RestartPlayer();
    SEPlay(SoundQuickRespawn, KeepVolume);
  }
  if (Game.EditMode && keyRepeated(KIT_KEY_E))
    EditMain();
  // An attempt in edit mode may have been moved by W or met enemies the
  // editor made anew: no recording of it can play back.
  if (SaveReplayFlag && Game.DeathReplayReady && !Game.EditMode &&
      keyRepeated(KIT_KEY_R))
    SaveDeathReplay();
  if (keyRepeated(KIT_KEY_T)) {
    // Cycles through every mode and wraps back to 0.
    GraphicMode = (GraphicMode + 1) % GraphicModeCount;
    ChangeInfoCaption_x(
        xcout("GRAPHIC MODE : %s", GetGraphicalModeCaption(GraphicMode)));
  }
}

// --- buttons ---------------------------------------------------------------

int buttonBits(const int *values) {
  // Packs the eight values, each 0 or 1, into one byte with button i in bit i: values set at 0 and
  // 4 give 1 + 16 = 17.
  int bits = 0;
  for (int i = 0; i < FloorButtonCount; ++i)
    bits |= values[i] << i;
  return bits;
}

void buttonsFromBits(int *values, int bits) {
  for (int i = 0; i < FloorButtonCount; ++i)
    values[i] = (bits >> i) & 1;
}

// False when the streams have run out before the floor ended.
bool readReplayButtons() {
  autoList<unsigned char> *hold = GetHoldStream();
  autoList<unsigned char> *push = GetPushStream();
  // Both streams must still hold this frame, and one position indexes them both.
  if (Game.ReplayPos >= hold->count || Game.ReplayPos >= push->count)
    return false;
  buttonsFromBits(Game.Held, hold->GetElement(Game.ReplayPos));
  buttonsFromBits(Game.Pushed, push->GetElement(Game.ReplayPos));
  Game.ReplayPos += 1;
  return true;
}

void record() {
  autoList<unsigned char> *hold = GetHoldStream();
  // At the limit both streams stop together, so they stay the same length.
  if (hold->count >= ReplayFrameLimit)
    return;
  hold->AddElement((unsigned char)buttonBits(Game.Held));
  GetPushStream()->AddElement((unsigned char)buttonBits(Game.Pushed));
}

void readLiveButtons() {
  for (int i = 0; i < FloorButtonCount; ++i) {
    int button = FloorButtonSource[i];
    // A locked input reads as not held, while Pushed comes from IsButtonPushed alone.
    Game.Held[i] = VirtualButtonCounters[button] >= 1 && InputLock == 0;
    Game.Pushed[i] = IsButtonPushed(button);
  }
  // JumpBlock counts down only on frames JUMP is not held, and while it is above zero a held JUMP
  // is dropped. From 2, JUMP works again only after two released frames.
  if (!Game.Held[FB_JUMP])
    Game.JumpBlock = stepTowardZero(Game.JumpBlock);
  else if (Game.JumpBlock != 0)
    Game.Held[FB_JUMP] = Game.Pushed[FB_JUMP] = 0;
  // Recording follows the masking, so a replay gets the buttons exactly as play used them.
  record();
}

// --- camera ----------------------------------------------------------------

// One axis: the target from the player, eased, clamped and rounded.
void followAxis(int player, int half, int scope, int floorSize, int screen,
                int &target, double &camera, int &pixel) {
  int far = floorSize - screen;
  // The target puts the player at the screen's middle, shifted by the scope and clamped so the
  // view stays on the floor.
  target = std::clamp(PixelOf(player) - half + scope, 0, far);
  // The first scene frame jumps to the target; after it, each frame keeps 80% of the gap, so a
  // camera at 100 with target 200 moves to 180.
  if (SceneFrameCount == 0)
    camera = target;
  else
    camera = target + (camera - target) * 0.8;
  camera = std::clamp(camera, 0.0, double(far));
  pixel = std::clamp(int(camera + 0.5), 0, far);
}

void moveCamera() {
  followAxis(Game.PlayerX, LogicalWidth / 2, Game.ScopeX, Game.FloorWidth,
             LogicalWidth, Game.CameraTargetX, CameraX, Game.CameraPixelX);
  followAxis(Game.PlayerY, LogicalHeight / 2, Game.ScopeY, Game.FloorHeight,
             LogicalHeight, Game.CameraTargetY, CameraY, Game.CameraPixelY);
}

// --- phases ----------------------------------------------------------------

void addAnimation(int first, int last, int framesPerPicture, double x,
                  double y) {
  // The setting is filled in for this one effect and reset after adding it.
  CommonEffectSetting.lastPicture = last;
  CommonEffectSetting.framesPerPicture = framesPerPicture;
  AddCommonEffect(first, x, y, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  MainTaskList);
  ResetCommonEffect();
}

void addRingParticle(double angle, double speed, double spin, double zoom,
                     double turn, double alpha, double fade) {
  AddCommonEffect(RingParticle, Game.PlayerPixelX, Game.PlayerPixelY, turn,
                  zoom, alpha, speed * std::cos(angle), speed * std::sin(angle),
                  spin, 0, fade, 0, 0, 0, 0, 0, MainTaskList);
  ResetCommonEffect();
}

// Ten pairs of particles burst from the player as it appears; invisible
// when a quick respawn is being held to a respawn point.
void emitAppearRing() {
  bool hidden = Game.RespawnSet && Game.Held[FB_QUICK_RESPAWN];
  double fastAlpha = hidden ? 0 : 1;
  double slowAlpha = hidden ? 0 : 0.8;
  // Ten angles 36 degrees apart. Each has a fast particle (speed 10 to 20, fading 0.03 a frame)
  // and a slow one (speed 2 to 4, turned up to 0.3 radians either way, fading 0.01).
  for (int i = 0; i < 10; ++i) {
    double t = 2 * M_PI * i / 10;
    CommonEffectSetting.friction = 0.9;
    double r1 = genrandReal(), r2 = genrandReal();
    double r3 = genrandReal(), r4 = genrandReal();
    addRingParticle(t, 10 + 10 * r1, 0.1 * (2 * r2 - 1), 0.5 + 0.5 * r3,
                    2 * M_PI * r4, fastAlpha, -0.03);
    double q1 = genrandReal(), q2 = genrandReal(), q3 = genrandReal();
    double q4 = genrandReal(), q5 = genrandReal();
    addRingParticle(t + 0.3 * (2 * q2 - 1), 2 + 2 * q1, 0.1 * (2 * q3 - 1),
                    1 + 0.5 * q4, 2 * M_PI * q5, slowAlpha, -0.01);
  }
}

void appearStep() {
  // Frame 1 rebuilds the enemies and shows each one appearing; frame AppearFrames bursts the ring
  // around the player.
  if (Game.AppearFrame == 1) {
    RemakeFieldEnemies();
    for (int i = 0; i < Game.Enemies->count; ++i) {
      Enemy_st *enemy = Game.Enemies->GetElement(i);
      addAnimation(AppearFirst, AppearLast, 2, PixelOf(enemy->x),
                   PixelOf(enemy->y));
    }
  }
  if (Game.AppearFrame == AppearFrames) {
    emitAppearRing();
    SEPlay(SoundAppear, KeepVolume);
  }
  // The count runs one past AppearFrames; phaseStep sets it back to 0 on the next frame, which
  // then goes straight on to the next phase.
  Game.AppearFrame += 1;
}

// Returns whether the dying flash is due this frame.
bool dyingStep(FrameOutcome &outcome) {
  int frame = Game.DyingFrame;
  if (frame == 1)
    SEPlay(SoundDeathStart, KeepVolume);
  if (frame == 30) {
    addAnimation(DeathFirst, DeathLast, 2, Game.PlayerPixelX,
                 Game.PlayerPixelY - 10);
    SEPlay(SoundDeathBurst, KeepVolume);
  }
  // At the last dying frame a replay ends the floor. Otherwise the streams are swapped, the death
  // replay is marked saveable only when the attempt did not start from a respawn point, and the
  // player restarts.
  if (frame != DyingFrames) {
    Game.DyingFrame += 1;
  } else if (Game.ReplayMode) {
    outcome = FloorEnds;
  } else {
    SwapReplayStreams();
    Game.DeathReplayReady = Game.FromRespawn ? 0 : 1;
    RestartPlayer();
  }
  // The flash covers frames 1 to 29 and stops as the burst starts at 30.
  return frame >= 1 && frame <= 29;
}

void clearStep(FrameOutcome &outcome) {
  if (Game.ClearFrame == 20) {
    addAnimation(ClearFirst, ClearLast, 3, Game.PlayerPixelX,
                 Game.PlayerPixelY);
    SEPlay(SoundClear, KeepVolume);
  }
  // The clear effect starts at frame 20; Cleared is set and the floor ends at ClearFrames.
  if (Game.ClearFrame == ClearFrames) {
    Game.Cleared = 1;
    outcome = FloorEnds;
  } else {
    Game.ClearFrame += 1;
  }
}

void moveScopeTarget(int button, int &target, int step, int limit) {
  if (!Game.Pushed[button])
    return;
  // Each step equals its limit, so one push moves the target a full step toward it and a second
  // push changes nothing: X moves among -300, 0 and 300.
  target += step;
  if (step > 0 ? target > limit : target < limit)
    target = limit;
  Game.ScopeMoved = 1;
}

// SCOPE with a direction shifts the view; SCOPE alone brings it back.
void serveScope() {
  int held = Game.Held[FB_SCOPE];
  // Pressing SCOPE clears ScopeMoved; releasing it with no direction pushed in between brings the
  // view back to the middle.
  if (Game.ScopeHeld && !held && !Game.ScopeMoved)
    Game.ScopeTargetX = Game.ScopeTargetY = 0;
  if (!Game.ScopeHeld && held)
    Game.ScopeMoved = 0;
  Game.ScopeHeld = held;
  if (!held)
    return;
  moveScopeTarget(FB_DOWN, Game.ScopeTargetY, 200, 200);
  moveScopeTarget(FB_LEFT, Game.ScopeTargetX, -300, -300);
  moveScopeTarget(FB_RIGHT, Game.ScopeTargetX, 300, 300);
  moveScopeTarget(FB_UP, Game.ScopeTargetY, -200, -200);
}

void playStep() {
  // Enemies step before the player, so the crash test below meets the boxes they add this frame.
  EachFrameEnemies();
  if (Game.EditMode && keyRepeated(KIT_KEY_W)) {
    Game.PlayerX = Game.TestX;
    Game.PlayerY = Game.TestY;
    SEPlay(SoundDeathStart, KeepVolume);
  }
  // A respawn point would take a replay off its recording; without one,
  // QUICK RESPAWN replays it from its first frame.
  if (!Game.ReplayMode && buttonPushedOnce(CreateRespawnButton))
    CreateRespawnPoint(Game.PlayerX, Game.PlayerY, Game.EditMode);
  MovePlayer();
  if (Game.HitDeadly)
    Game.DyingFrame = 1;
  // The crash test comes after the goal, and phaseStep serves dying before clearing, so a frame
  // that meets both ends in death.
  if (Game.HitGoal)
    Game.ClearFrame = 1;
  // The player's test square has the enemy box's size, moved back half a cell on each axis from
  // the player's position.
  if (IsEnemyCrashed(Game.PlayerX - HalfCellUnits,
                     Game.PlayerY - HalfCellUnits))
    Game.DyingFrame = 1;
  serveScope();
}

// Runs the step of the current phase; returns whether the dying flash is
// due.
bool phaseStep(FrameOutcome &outcome) {
  // Phases in order of precedence: appearing, then dying, then clearing, else play.
  if (Game.AppearFrame >= 1 && Game.AppearFrame <= AppearFrames) {
    appearStep();
    return false;
  }
  if (Game.AppearFrame > AppearFrames)
    Game.AppearFrame = 0;
  if (Game.DyingFrame != 0)
    return dyingStep(outcome);
  if (Game.ClearFrame != 0)
    clearStep(outcome);
  else
    playStep();
  return false;
}

// --- drawing ---------------------------------------------------------------

void easeScope() {
  // Integer easing keeps three quarters of the gap each frame: from 0 toward 300 the scope goes to
  // 75, then 132. A gap of 1 closes at once, since 3 / 4 is 0.
  Game.ScopeX = Game.ScopeTargetX + ((Game.ScopeX - Game.ScopeTargetX) * 3) / 4;
  Game.ScopeY = Game.ScopeTargetY + ((Game.ScopeY - Game.ScopeTargetY) * 3) / 4;
}

int shakeOffset() {
  // Up to 30 units either way at a Quake of 1, scaled by Quake.
  return int((2 * genrandReal() - 1) * Game.Quake * 30 + 0.5);
}

void shake() {
  if (GraphicMode != GM_EARTHQUAKER)
    return;
  DrawOffsetX += shakeOffset();
  DrawOffsetY += shakeOffset();
  // Quake loses a tenth each frame, in this mode only; drawFloor clears the offsets after drawing.
  Game.Quake *= 0.9;
}

void drawFloor() {
  EachFrameMeteor();
  DrawWall();
  DrawRespawnPoint();
  DrawField(0);
  DrawPlayer();
  for (int i = 0; i < Game.Enemies->count; ++i)
    DrawEnemy(Game.Enemies->GetElement(i));
  FlushMeteorScreen();
  DrawOffsetX = DrawOffsetY = 0;
}

void drawDyingFlash() {
  DrawBlendedRect(PlainPicture, 0, 0, LogicalWidth, LogicalHeight, {1, 0, 0},
                  0.2);
  DrawSetting.nearest = 1;
  // The sign sits above the player's screen position, drawn at twice its size with nearest
  // filtering; DrawSetting is emptied afterwards for later drawing.
  DrawBegin(WarningPicture, Game.PlayerPixelX - Game.CameraPixelX + 5,
            Game.PlayerPixelY - Game.CameraPixelY - 30);
  DrawZoom_X(2);
  DrawEnd();
  DrawSetting = {};
}

void printCaption(const char *text, int x, int colour, int outlineColour) {
  SetPrint(x, 1, 16);
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = outlineColour;
  PrintSetting.colour = colour;
  Print(text);
  ResetPrint();
}

void printInfoCaption() {
  int framesBefore = Game.CaptionFrames;
  // A caption set for 180 frames is printed on 180 frames, then freed once the count reaches 0.
  Game.CaptionFrames = stepTowardZero(Game.CaptionFrames);
  if (framesBefore != 0) {
    if (Game.Caption == nullptr)
      errorExit(GameMainModule, 2170, "GameMain");
    printCaption(Game.Caption, 2, KitMakeColor(255, 255, 255),
                 KitMakeColor(64, 64, 128));
  }
  if (Game.CaptionFrames == 0 && Game.Caption != nullptr) {
    memFree(Game.Caption);
    Game.Caption = nullptr;
  }
}

// The mode captions blink every half second.
void printModeCaptions() {
  bool bright = (FrameCount / 30) % 2 == 1;
  int white = KitMakeColor(255, 255, 255);
  if (Game.EditMode)
    printCaption("**** EDIT MODE ****", 628,
                 bright ? white : KitMakeColor(0, 128, 0),
                 bright ? KitMakeColor(64, 128, 64) : KitMakeColor(32, 64, 32));
  if (Game.ReplayMode)
    printCaption("**** REPLAY ****", 655,
                 bright ? white : KitMakeColor(128, 0, 0),
                 bright ? KitMakeColor(128, 64, 64) : KitMakeColor(64, 32, 32));
}

// --- after the frame -------------------------------------------------------

void settleEnemies() {
  autoList<Enemy_st *> *enemies = Game.Enemies;
  // The new enemies held in Game.NewEnemies join the main list only here, after the frame's
  // drawing.
  AppendEnemies(enemies, Game.NewEnemies->elements, Game.NewEnemies->count);
  Game.NewEnemies->count = 0;
  // A removed enemy is freed and replaced by the last one, and i stays put so the moved enemy is
  // checked too; the list's order is not kept.
  for (int i = 0; i < enemies->count;) {
    Enemy_st *enemy = enemies->GetElement(i);
    if (!enemy->removed) {
      ++i;
      continue;
    }
    memFree(enemy);
    enemies->elements[i] = enemies->GetElement(enemies->count - 1);
    enemies->count -= 1;
  }
  // Any removed enemy still in the list ends the program.
  for (int i = 0; i < enemies->count; ++i)
    if (enemies->GetElement(i)->removed)
      errorExit(GameMainModule, 2230, "GameMain");
}

// A replay that does not fit its floor ends as BACK TO TITLE does.
FrameOutcome endMisfitReplay() {
  Game.Cleared = 0;
  Game.Quit = 1;
  return FloorLeftByMenu;
}

FrameOutcome playFrame() {
  // The pause comes first, so a frame left from the menu does no play, drawing or settling.
  if (servePause() == FloorLeftByMenu)
    return FloorLeftByMenu;
  serveKeys();
  if (!Game.ReplayMode)
    readLiveButtons();
  else if (!readReplayButtons())
    return endMisfitReplay();
  // The camera moves before the phase step, so it follows the player's position from the previous
  // frame.
  moveCamera();
  FrameOutcome outcome = FrameGoesOn;
  bool flash = phaseStep(outcome);
  easeScope();
  shake();
  drawFloor();
  if (flash)
    drawDyingFlash();
  printInfoCaption();
  printModeCaptions();
  EachFrame();
  Game.QuickRespawnWait = stepTowardZero(Game.QuickRespawnWait);
  settleEnemies();
  return outcome;
}

// --- end -------------------------------------------------------------------

// The floor ended before the streams did.
void checkReplayLength() {
  // Only endMisfitReplay's flags matter here: when the streams outlast the floor, the floor is
  // marked uncleared and quit.
  if (Game.ReplayPos != GetHoldStream()->count ||
      Game.ReplayPos != GetPushStream()->count)
    endMisfitReplay();
}

void endFloor(FrameOutcome outcome) {
  // Only a floor that ended by itself, not one left from the menu, has its replay length checked.
  if (Game.ReplayMode && outcome != FloorLeftByMenu)
    checkReplayLength();
  MusicFade(CurtainFrames, 0);
  FadeCurtain(CurtainFrames, -1);
  pushLoopCounter();
  LoopLength = EndingFrames;
  // 41 frames, counted 0 to 40, draw the floor without the player or enemies while the music and
  // curtain fade.
  for (LoopCounter = 0; LoopCounter <= LoopLength; ++LoopCounter) {
    EachFrameMeteor();
    DrawWall();
    DrawField(0);
    FlushMeteorScreen();
    EachFrame();
  }
  popLoopCounter();
  CameraX = CameraY = 0;
}

} // namespace

void InitGame() {
  // Game is emptied first, so every field not set below starts at zero or null.
  Game = {};
  Game.FloorTable = NewFloorTable();
  Game.Enemies = new autoList<Enemy_st *>();
  Game.NewEnemies = new autoList<Enemy_st *>();
  Game.MeteorEffects = newTaskList();
  CreateMeteorScreens();
  Game.BackTarget = DrawBackTiles;
  Game.LightTargetA = Game.LightTargetR = 1.0;
  Game.LightTargetG = Game.LightTargetB = 1.0;
  ResetWallLight();
}

void GameMain() {
  startFloor();
  FrameOutcome outcome;
  do
    outcome = playFrame();
  while (outcome == FrameGoesOn);
  endFloor(outcome);
  KeepLastFrame(false);
}

void ReleaseGame() {
  memFree(Game.MapPath);
  // Map data taken from the shared cluster, marked by MapDataShared, is not deleted here.
  if (!Game.MapDataShared)
    delete Game.MapData;
  delete Game.MapPixels;
  if (Game.FloorRandom != nullptr)
    deleteRnd(Game.FloorRandom);
  delete Game.FloorTable;
  delete Game.EnemyCells;
  releaseList(Game.Enemies, memFree);
  releaseList(Game.NewEnemies, memFree);
  deleteTaskList(Game.MeteorEffects);
  ReleaseMeteorScreens();
  memFree(Game.Caption);
  // Emptied after freeing, so nothing already freed stays reachable through Game.
  Game = {};
  UnloadAllPictureCluster();
}

MCell_st *GetCellOrNull(autoTable<MCell_st *> *table, int column, int row) {
  // Null for any cell off the table, negative indexes included.
  bool onFloor = column >= 0 && column < table->GetWidth() && row >= 0 &&
                 row < table->GetHeight();
  return onFloor ? table->CellAt(column, row) : nullptr;
}

void AppendEnemies(autoList<Enemy_st *> *list, Enemy_st *const *items,
                   int count) {
  for (int i = 0; i < count; ++i)
    list->AddElement(items[i]);
}

void SettleEnemies() {
  settleEnemies();
}

void ChangeInfoCaption_x(char *text) {
  // Takes over the text and frees the caption before it; a null text ends the program.
  if (text == nullptr)
    errorExit(GameMainModule, 22, "ChangeInfoCaption_x");
  memFree(Game.Caption);
  Game.Caption = text;
  // Shown for 180 frames from the next print.
  Game.CaptionFrames = CaptionShowFrames;
}
