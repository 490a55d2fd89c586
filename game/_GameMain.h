// The state of the floor being played, shared by every part of the floor
// game, and the floor loop with the player, the restarts and the drawing
// of the floor that serve it.
#pragma once

#include "Random.h"
#include "Tools.h"
#include "_GameTools.h"
#include "_Map.h"
#include "autoTable.h"

struct Enemy_st;
struct SubScreen_st;
struct taskList;

// The floor module's name in its failures, shared by the files it is
// split into.
constexpr const char *GameMainModule = "_GameMain.cpp";

// Frames of an attempt's phases.
constexpr int AppearFrames = 30;
constexpr int DyingFrames = 50;
constexpr int ClearFrames = 100;
constexpr int GraphicModeCount = 11;

// The eight buttons of a frame, in the bit order of the recording.
enum FloorButton {
  FB_DOWN,
  FB_LEFT,
  FB_RIGHT,
  FB_UP,
  FB_JUMP,
  FB_SLOW,
  FB_SCOPE,
  FB_QUICK_RESPAWN,
  FloorButtonCount
};

enum GraphicModeNumber {
  GM_STANDARD,
  GM_LEGACY,
  GM_MAP_CHIP_STONE,
  GM_MAP_CHIP_WOOD,
  GM_MAP_CHIP_WATER,
  GM_MAP_CHIP_FOREST,
  GM_MAP_CHIP_FOREST_EX,
  GM_METEOR_SHOWER,
  GM_METEOR_SHOWER_EX,
  GM_EARTHQUAKER,
  GM_GHOST,
};

// Draws a full-screen background at an alpha.
using BackDrawer = void (*)(double alpha);

struct Game_st {
  int Floor;
  char *MapPath;
  autoList<unsigned char> *MapData;
  autoTable<unsigned int> *MapPixels;
  int MapDataShared;
  int EditMode;
  int ReplayMode;
  // Seeded from the map picture's pixels: the same picture always loads
  // the same shades, wall runs and decorations.
  RandomState_st *FloorRandom;
  autoTable<MCell_st *> *FloorTable;
  int FloorWidth, FloorHeight;
  autoList<Enemy_st *> *Enemies;
  autoList<Enemy_st *> *NewEnemies;
  // The cells that give enemies, column by column, listed as the floor
  // loads and whenever its enemies are made from the cells, so that a
  // restart need not walk the whole floor.
  autoList<i2D_st> *EnemyCells;
  int CameraTargetX, CameraTargetY;
  // Everything on the floor is drawn relative to this rounded camera.
  int CameraPixelX, CameraPixelY;
  // From here to JumpFrames a restart clears the fields.
  int PlayerX, PlayerY;
  int PlayerVX, PlayerVY;
  int PlayerPixelX, PlayerPixelY;
  int AppearFrame;
  int DyingFrame;
  int ClearFrame;
  int WalkFrames;
  int OnGround, HitCeiling, WallSide, HitDeadly, HitGoal;
  int JumpFrames;
  int BornX, BornY;
  int RespawnSet;
  int RespawnX, RespawnY;
  double RespawnZoom;
  int FromRespawn;
  int ScopeHeld;
  int ScopeMoved;
  int ScopeTargetX, ScopeTargetY;
  int ScopeX, ScopeY;
  int PauseRestart, PauseQuit;
  int PaletteLeft, PaletteX, PaletteY, PaletteHit, PaletteHitKind;
  int EditKind;
  int Quit;
  int Cleared;
  int TestX, TestY;
  int ReplayPos;
  int Held[FloorButtonCount];
  int Pushed[FloorButtonCount];
  int JumpBlock;
  int QuickRespawnWait;
  int DeathReplayReady;
  char *Caption;
  int CaptionFrames;
  int MeteorFrames;
  taskList *MeteorEffects;
  SubScreen_st *MeteorScreen;
  // The zoomed meteors: blurred at a quarter of the size in METEOR SHOWER,
  // sharp at full size in METEOR SHOWER EX.
  SubScreen_st *MeteorBlurScreen;
  SubScreen_st *MeteorZoomScreen;
  SubScreen_st *FieldScreen;
  double Quake;
  int JumpHeldFrames;
  int JumpReleased;
  BackDrawer BackTarget;
  double LightTargetA, LightTargetR, LightTargetG, LightTargetB;
  BackDrawer BackOld;
  BackDrawer BackCurrent;
  double BackBlend;
  double LightA[50], LightR[50], LightG[50], LightB[50];
};

extern Game_st Game;

// The floor loop.
void InitGame();
void GameMain();
void ReleaseGame();
// The floor cell at the column and row, or null off the floor.
MCell_st *GetCellOrNull(autoTable<MCell_st *> *table, int column, int row);
void AppendEnemies(autoList<Enemy_st *> *list, Enemy_st *const *items,
                   int count);
// After a frame: the enemies spawned in it join the list, and the removed
// ones leave it.
void SettleEnemies();
// Shows the text for 180 frames; the caption takes it over.
void ChangeInfoCaption_x(char *text);

// The player's movement and cell collisions.
void MovePlayer();
void PlayerWallProc();

// Attempts, the respawn point and the pause menu.
void ResetBornPos();
void RestartPlayer();
void CreateRespawnPoint(int x, int y, int unlimited);
void DrawRespawnPoint();
void PauseGame();
// The R key: saves the recording of the last died attempt.
void SaveDeathReplay();

// The drawing of the floor: background and light, cells and player, and
// the meteor compositing around them.
void DrawWall();
void ResetWallLight();
void SetFloor1Theme();
void SetFloor2Theme();
// Loads the nth background picture that the theme of the floor index loads
// on the floor's first frame; nothing when the theme has no such picture.
void PreloadThemePicture(int floor, int nth);
void DrawBackTiles(double alpha);
void DrawBackImageA(double alpha);
void DrawBackImageB(double alpha);
void DrawBackImageC(double alpha);
void DrawBackImageD(double alpha);
void DrawField(int captions);
void DrawGraphicalCell(MCell_st *cell, int x, int y);
void DrawAutoTile(MCell_st *cell, int x, int y, int base, int frames,
                  int period);
int IsSolidNeighbor(MCell_st *cell, int dx, int dy);
int IsInnerWall(MCell_st *cell);
void DrawPlayer();
void EachFrameMeteor();
void FlushMeteorScreen();
// The meteor modes' surfaces, made and released with the game's state.
void CreateMeteorScreens();
void ReleaseMeteorScreens();

// The grey copy of the picture file, made on the first EARTHQUAKER frame.
struct PicCluster;
extern PicCluster *GrayPicCluster;
