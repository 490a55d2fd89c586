/*
 * Restarts the player, holds the single respawn point, runs the pause menu and saves the last
 * attempt's replay. ResetBornPos records the start cell's centre, which RestartPlayer uses when no
 * respawn point is set. CreateRespawnPoint and DrawRespawnPoint share RespawnX, RespawnY and
 * RespawnZoom: the icon appears at zoom 2 and shrinks toward 0.5. PauseGame runs frames of its
 * own, drawing the frozen floor under the menu, and reports RESTART and BACK TO TITLE only through
 * PauseRestart and PauseQuit, which it clears on entry.
 */
#include "_GameMain.h"

#include "CommonEffect.h"
#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Ground.h"
#include "Keyboard.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "SoundEffect.h"
#include "System.h"
#include "_GameEditMenu.h"
#include "_GameTools.h"
#include "_MainMenu.h"
#include "_ReplayData.h"

namespace {

constexpr int RespawnSetEffect = 11;
constexpr int RespawnRefusedEffect = 12;
constexpr int PauseOpenEffect = 5;
constexpr int PauseCloseEffect = 6;

constexpr double RespawnStartZoom = 2.0;
constexpr double RespawnRestZoom = 0.5;
constexpr int RespawnIcon = 3241 | DerivedPicture;
constexpr int RespawnIconFrames = 10;
constexpr int FramesPerIcon = 3;
// How far beyond the screen's edges the icon is still drawn.
constexpr int IconMargin = 30;
constexpr int IconLift = 3;

enum PauseItem { Continue, Restart, EditFloor, BackToTitle, PauseItemCount };

const char *const PauseItemFormats[PauseItemCount] = {
    "[%c] CONTINUE", "[%c] RESTART", "[%c] EDIT FLOOR", "[%c] BACK TO TITLE"};

constexpr int FrameTiles = 334;

constexpr MenuInk PauseInk{200, 200, 255, 100, 100, 200};

// EDIT FLOOR is only there for edited floors.
int movePauseCursor(int cursor) {
  // The lambda names the items the cursor passes over.
  return StepMenuCursor(cursor, MenuUpDownStep(), PauseItemCount, [](int item) {
    return item == EditFloor && !Game.EditMode;
  });
}

void drawPauseMenu(int cursor) {
  // Same order as a game frame: EachFrameMeteor turns drawing to the field's surface, and
  // FlushMeteorScreen turns it back and lays the floor over the meteors.
  EachFrameMeteor();
  DrawWall();
  DrawField(0);
  FlushMeteorScreen();
  DrawCurtain(-0.3);
  DrawSetting.alphaBlend = 1;
  DrawSetting.alpha = 0.3;
  DrawRect_LTRB(PlainPicture, 280, 196, 520, 404);
  // Settings stay in force until reset, so the frame below would otherwise be drawn half
  // transparent.
  DrawSetting = {};
  DrawWindowFrame(240, 208, FrameTiles, 280, 196);
  SetPrint(320, 230, 40);
  for (int item = 0; item < PauseItemCount; ++item) {
    const bool greyed = item == EditFloor && !Game.EditMode;
    PrintMenuItem(PauseItemFormats[item], item == cursor,
                  greyed ? MenuGrey : PauseInk);
  }
  ResetPrint();
}

// True when the choice leaves the menu.
bool decide(int cursor) {
  switch (cursor) {
  case Continue:
    return true;
  case Restart:
    Game.PauseRestart = 1;
    return true;
  case EditFloor:
    // The editor runs inside the pause, and the menu stays open after it.
    EditMain();
    return false;
  case BackToTitle:
    Game.PauseQuit = 1;
    return true;
  default:
    // Any cursor outside the four items ends the program.
    errorExit(GameMainModule, 1252, "PauseGame");
  }
}

// The caption names the new file, or says there is no folder for it.
void saveCurrentReplay() {
  // Without a folder only the caption changes: nothing is saved and no sound plays.
  if (!ReplayFolderFound()) {
    ChangeInfoCaption_x(strDup(ReplayFolderMissingText));
    return;
  }
  char *path = SaveNewReplayFile(KitGetCalendarSeconds(), Game.Floor,
                                 Game.MapPath != nullptr, 1);
  ChangeInfoCaption_x(xcout("REPLAY > %s", path));
  SEPlay(ReplaySavedEffect, KeepVolume);
  memFree(path);
}

} // namespace

void ResetBornPos() {
  autoTable<MCell_st *> *table = Game.FloorTable;
  const int width = table->GetWidth();
  const int height = table->GetHeight();
  // Column by column, so the first start cell in that order wins; a floor with none ends the
  // program.
  for (int column = 0; column < width; ++column)
    for (int row = 0; row < height; ++row)
      if (table->CellAt(column, row)->kind == StartKind) {
        Game.BornX = CellCentre(column);
        Game.BornY = CellCentre(row);
        return;
      }
  errorExit(GameMainModule, 1019, "ResetBornPos");
}

void RestartPlayer() {
  Game.PlayerVX = Game.PlayerVY = 0;
  Game.PlayerPixelX = Game.PlayerPixelY = 0;
  Game.AppearFrame = Game.DyingFrame = Game.ClearFrame = 0;
  Game.WalkFrames = 0;
  Game.OnGround = Game.HitCeiling = Game.WallSide = 0;
  Game.HitDeadly = Game.HitGoal = 0;
  Game.JumpFrames = 0;
  // A respawn point wins over the start; FromRespawn records which one was used.
  if (Game.RespawnSet) {
    Game.PlayerX = Game.RespawnX;
    Game.PlayerY = Game.RespawnY;
    Game.FromRespawn = 1;
  } else {
    Game.PlayerX = Game.BornX;
    Game.PlayerY = Game.BornY;
    Game.FromRespawn = 0;
  }
  Game.ScopeTargetX = Game.ScopeTargetY = 0;
  Game.ReplayPos = 0;
  Game.JumpHeldFrames = 0;
  // A JUMP held across the restart must be released before it jumps.
  Game.JumpReleased = 0;
  // Cleared above with the other counters, then set to 1 to begin the appearing.
  Game.AppearFrame = 1;
  // A replay keeps its streams, read again from ReplayPos 0; otherwise recording starts afresh.
  if (!Game.ReplayMode)
    ResetReplayStreams();
}

void CreateRespawnPoint(int x, int y, int unlimited) {
  // Only one point per attempt unless unlimited: a refusal plays its sound and keeps the old
  // point.
  if (Game.RespawnSet && !unlimited) {
    SEPlay(RespawnRefusedEffect, KeepVolume);
    return;
  }
  Game.RespawnZoom = RespawnStartZoom;
  Game.RespawnX = x;
  Game.RespawnY = y;
  Game.RespawnSet = 1;
  SEPlay(RespawnSetEffect, KeepVolume);
}

void DrawRespawnPoint() {
  if (!Game.RespawnSet)
    return;
  const int sx = PixelOf(Game.RespawnX) - int(CameraX + 0.5);
  const int sy = PixelOf(Game.RespawnY) - int(CameraY + 0.5) - IconLift;
  // Drawn within 30 pixels beyond each edge: sx of -30 draws, -31 does not.
  const bool near = sx >= -IconMargin && sx <= LogicalWidth + IconMargin &&
                    sy >= -IconMargin && sy <= LogicalHeight + IconMargin;
  if (near) {
    DrawSetting.alphaBlend = 1;
    DrawSetting.alpha = 0.5;
    DrawBegin(RespawnIcon +
                  (SceneFrameCount / FramesPerIcon) % RespawnIconFrames,
              sx, sy);
    DrawZoom_X(Game.RespawnZoom);
    DrawEnd();
    DrawSetting = {};
  }
  // Eases even off screen, keeping 99% of the distance to 0.5 each call: 2.0 becomes 1.5 × 0.99 +
  // 0.5 = 1.985.
  Game.RespawnZoom =
      (Game.RespawnZoom - RespawnRestZoom) * 0.99 + RespawnRestZoom;
}

void PauseGame() {
  Game.PauseRestart = Game.PauseQuit = 0;
  SEPlay(PauseOpenEffect, KeepVolume);
  InputLock = 1;
  int cursor = Continue;
  for (;;) {
    // SPACE leaves only once InputLock reads 0 and its counter is exactly 1, a press begun during
    // the pause.
    if (InputLock == 0 && VirtualButtonCounters[VB_SPACE] == 1)
      break;
    cursor = movePauseCursor(cursor);
    if (MenuCancelLeaves(cursor, Continue))
      break;
    if (MenuDecided() && decide(cursor))
      break;
    drawPauseMenu(cursor);
    // The game's own step does not run while the menu loops.
    EachFrame();
  }
  InputLock = 1;
  SEPlay(PauseCloseEffect, KeepVolume);
}

void SaveDeathReplay() {
  // Swapped twice so the streams end where they were; a stream of ReplayFrameLimit frames or more
  // is not saved, and the ready flag clears either way.
  SwapReplayStreams();
  if (GetHoldStream()->count < ReplayFrameLimit)
    saveCurrentReplay();
  SwapReplayStreams();
  Game.DeathReplayReady = 0;
}
