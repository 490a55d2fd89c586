// The state of the floor being played, shared by every part of the floor
// game.
#pragma once

#include "Random.h"
#include "Tools.h"
#include "autoTable.h"

struct Game_st {
  // Seeded from the map picture's pixels: the same picture always loads
  // the same shades, wall runs and decorations.
  RandomState_st *FloorRandom;
  autoTable<MCell_st *> *FloorTable;
  // The camera's pixel position; everything on the floor is drawn
  // relative to it.
  int CameraPixelX;
  int CameraPixelY;
};

extern Game_st Game;

// The floor cell at the column and row, or null off the floor.
MCell_st *GetCellOrNull(autoTable<MCell_st *> *table, int column, int row);
