// The enemies: records, their making from the floor's cells, the step of
// every play frame through a dispatch by kind, drawing, and the helpers
// the families share.
#pragma once

#include "_GameTools.h"
#include "autoList.h"

struct MCell_st;

struct Enemy_st {
  // The cell kind it was made from; a cannon's bullet has kind 61 to 68.
  int kind;
  // Centre, world units.
  int x, y;
  // -1 when made; the first update sees 0.
  int frame;
  // Delete after the frame.
  int removed;
  // Per-family state.
  int work[16];
};
TOLVO_TYPE_NAME(Enemy_st, "struct Enemy_st");

// A zeroed record with frame -1, appended to the list.
void CreateEnemy(int kind, int x, int y, autoList<Enemy_st *> *list);
// Both lists emptied, then one enemy per cell of kind 5 to 93, column by
// column; the cells are listed anew for the restarts.
void CreateFieldEnemies();
// The same from the cells listed when the floor loaded or its enemies
// were last made, whose kinds must not have changed since.
void RemakeFieldEnemies();
// Frees the records; the list and its count stay the caller's.
void FreeEnemies(autoList<Enemy_st *> *list);
void EachFrameEnemies();
void EachFrameEnemy(Enemy_st *enemy);
void DrawEnemy(Enemy_st *enemy);
// The free movers live on a torus one cell larger than the floor.
void WrapEnemyPos(Enemy_st *enemy);
// Walls, deadly and goal cells and the enemy blocks stop enemies; a
// missing (null) cell counts as blocking.
int IsBlockingCell(MCell_st *cell);
// Whether a cell under the enemy's box is missing or blocking.
int IsHitWall(Enemy_st *enemy);
// Which of the four cells under a box stop enemies; false, and nothing
// filled in, when any of them lies off the floor.
struct BlockingCorners_st {
  bool tl, tr, bl, br;
};
bool GetBlockingCorners(const FourCell_st &four, BlockingCorners_st &corners);
// Particle bursts at a world position; nothing, and no random numbers,
// when it is more than 100 pixels outside the view.
void EmitAppearEffect(int x, int y, double r, double g, double b, double scale);
void EmitVanishEffect(int x, int y, double r, double g, double b);
// The family look of the plain modes: picture 1 tinted over the 32 x 32
// square centred at a world position, shrunk by inset pixels on each side.
void DrawEnemySquare(int x, int y, int inset, double r, double g, double b);

// Bouncers, hoppers and circlers.
void EachFrameArkanoid(Enemy_st *enemy, int digit);
void EachFramePata(Enemy_st *enemy, int speed);
void EachFrameCookie(Enemy_st *enemy, int turn, int digit);
void DrawArkanoid(Enemy_st *enemy);
void DrawPata(Enemy_st *enemy);
void DrawCookie(Enemy_st *enemy);
