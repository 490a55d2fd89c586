#include "_GameMain.h"

#include "Main.h"

Game_st Game;

MCell_st *GetCellOrNull(autoTable<MCell_st *> *table, int column, int row) {
  bool onFloor = column >= 0 && column < table->GetWidth() && row >= 0 &&
                 row < table->GetHeight();
  return onFloor ? table->CellAt(column, row) : nullptr;
}

// The opening's letters arrive with the pictures and texts; until then the
// program goes straight to the main menu.
void OpeningMain() {}
