#include "_GameEditMenu.h"

// The editor comes with its own screens; until then no menu offers edit
// mode, so nothing calls it.
void EditMain() {}
void DrawCellTile(int, int, int, double, double, double, const char *) {}
const char *GetCaption(int) { return ""; }
