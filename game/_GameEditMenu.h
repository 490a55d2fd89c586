// The floor editor, its palette and the captions of the cell kinds.
#pragma once

// What the mouse is over in the palette (Game.PaletteHit).
enum PaletteTarget {
  PaletteNothing,
  PalettePanel,
  PaletteTitleBar,
  PaletteTile,
  PaletteClose,
};

// The kind of the palette's first tile, 1 to 93, kept for the whole run.
extern int PaletteTop;

// Runs the editor until it is left with E or the close button; an edited
// floor that changed is written back to its file, also when the program
// ends in an orderly way while the editor runs (SaveBeforeEnd).
void EditMain();
// Every start cell becomes empty.
void ClearStartCells();
int CountStartCells();

// Sets Game.PaletteHit and Game.PaletteHitKind from the mouse and scrolls
// the palette with the wheel. Held over the panel, the left button only
// shields the floor; released over a control, it acts.
void UpdateEditMenuHit();
// The title bar, the tiles, the selection box and the close button; the
// editor draws the panel behind them.
void DrawEditMenu();
// A button at (dx, dy) from the palette's corner.
void DrawEditMenuButton(int dx, int dy, int width, int height,
                        const char *text);
// A 32 x 32 tile at (x, y) with the caption centred on it.
void DrawCellTile(int x, int y, int outlineColour, double r, double g, double b,
                  const char *caption);
// The tile of a kind at (x, y). The palette form has a tile for every kind
// 1 to 93; the form drawn over the floor's cells only for the start and
// the enemy kinds, which look alike in play.
void DrawCellIcon(int x, int kind, int y, int paletteForm);
// The caption of a kind 5 to 93.
const char *GetCaption(int kind);
