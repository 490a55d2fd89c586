// The floor editor, its palette and the captions of the cell kinds.
#pragma once

// Runs the editor until it is left.
void EditMain();
// A 32 x 32 tile at (x, y) with the caption centred on it.
void DrawCellTile(int x, int y, int outlineColour, double r, double g, double b,
                  const char *caption);
// The caption of a kind 5 to 93.
const char *GetCaption(int kind);
