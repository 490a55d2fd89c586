/*
 * Lays out, hit-tests and draws the editor's palette, placing everything relative to its corner at
 * Game.PaletteX and Game.PaletteY. UpdateEditMenuHit records which control the mouse is on and
 * scrolls the palette by the wheel. DrawEditMenu draws the title bar, up to 36 kind tiles starting
 * at PaletteTop, the current selection and the close button. DrawCellIcon takes a kind's colours
 * from the run of TileLooks it falls in, and GetCaption names each kind from 5 on.
 */
#include "_GameEditMenu.h"

#include "DrawPicture.h"
#include "Engine.h"
#include "GameTools.h"
#include "Kit.h"
#include "Mouse.h"
#include "System.h"
#include "_GameMain.h"
#include "_GameTools.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int TileSide = 32;
// The default font's width of a character, and the rows of its line that
// capitals and digits fill, for centring captions.
constexpr int CharacterWidth = 9;
constexpr int CapitalTop = 2;
constexpr int CapitalHeight = 10;
constexpr int FirstCaptionedKind = 5;
constexpr int FirstTiledKind = 1;
constexpr int LastKind = 93;

// Kinds 5 to 93 in order.
const char *const Captions[] = {
    "6",   "3",   "2",   "1",   "4",   "7",   "8",   "9",   "L",   "LS",
    "LF",  "R",   "RS",  "RF",  "T6",  "T3",  "T2",  "T1",  "T4",  "T7",
    "T8",  "T9",  "H6",  "H3",  "H2",  "H1",  "H4",  "H7",  "H8",  "H9",
    "--",  "S1",  "S2",  "S3",  "S4",  "S5",  "S6",  "S7",  "S8",  "S9",
    "G2",  "G4",  "G6",  "G8",  "g2",  "g4",  "g6",  "g8",  "R2",  "R4",
    "R6",  "R8",  "r2",  "r4",  "r6",  "r8",  "B2",  "B4",  "B6",  "B8",
    "b2",  "b4",  "b6",  "b8",  "DT6", "DT3", "DT2", "DT1", "DT4", "DT7",
    "DT8", "DT9", "DH6", "DH3", "DH2", "DH1", "DH4", "DH7", "DH8", "DH9",
    "T1",  "T2",  "T3",  "T4",  "Y1",  "Y2",  "Y3",  "Y4",  "-="};
// 89 captions, one for each kind from 5 to 93; a new kind needs its caption here.
static_assert(sizeof Captions / sizeof Captions[0] ==
              LastKind - FirstCaptionedKind + 1);

// The look of the tiles of a run of kinds; a null caption comes from
// GetCaption.
struct TileLook {
  int first, last;
  const char *caption;
  Tint tile;
  int outlineR, outlineG, outlineB;
  bool onField;
};

// Runs are searched in order and the first match wins. Kind 0 matches no run and draws nothing,
// and kinds 1, 2 and 4 show only in the palette form.
const TileLook TileLooks[] = {
    {1, 1, "WL", {0.7, 0.7, 0}, 50, 50, 0, false},
    {2, 2, "DT", {1.0, 0, 0}, 100, 0, 0, false},
    {3, 3, "ST", {1, 1, 1}, 150, 150, 150, true},
    {4, 4, "GL", {1, 1, 1}, 150, 150, 150, false},
    {5, 12, nullptr, {0.2, 0.3, 1.0}, 0, 50, 100, true},
    {13, 18, nullptr, {1.0, 0.2, 0.3}, 100, 50, 0, true},
    {19, 34, nullptr, {0.3, 1.0, 0.2}, 50, 100, 0, true},
    {35, 93, nullptr, {0.5, 0.5, 0.5}, 75, 75, 0, true},
};

// Places in the palette, relative to its top-left corner. Hit areas
// include their right and bottom edges.
struct Area {
  int left, top, right, bottom;
};

constexpr Area PanelArea{0, 0, 240, 592};
constexpr Area TitleBarArea{20, 20, 220, 60};
constexpr Area CloseArea{160, 520, 210, 570};
// The title bar is drawn 30 high, yet hit 40 high.
constexpr int TitleBarWidth = 200;
constexpr int TitleBarHeight = 30;
constexpr int CloseSide = 50;
constexpr int TileColumns = 4;
constexpr int TileCount = 36;
constexpr int TileLeft = 30;
constexpr int TileTop = 70;
constexpr int TilePitch = 50;
constexpr int WheelStep = 4;

// Places run across four columns and then down: place 5 is column 1, row 1, and its tile spans
// (80, 120) to (112, 152).
int tileX(int place) {
  return TileLeft + TilePitch * (place % TileColumns);
}

int tileY(int place) {
  return TileTop + TilePitch * (place / TileColumns);
}

Area tileArea(int place) {
  return {tileX(place), tileY(place), tileX(place) + TileSide,
          tileY(place) + TileSide};
}

bool mouseIn(const Area &area) {
  const int x = MouseX - Game.PaletteX;
  const int y = MouseY - Game.PaletteY;
  // Both edges are inclusive, so a 32-pixel tile is hit over 33 pixels.
  return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

bool isTiledKind(int kind) {
  return KindWithin(kind, FirstTiledKind, LastKind);
}

// The first control under the mouse, else the panel, else nothing.
void aimAtControl() {
  if (mouseIn(TitleBarArea)) {
    Game.PaletteHit = PaletteTitleBar;
    return;
  }
  for (int place = 0; place < TileCount; ++place) {
    const int kind = PaletteTop + place;
    // Places past kind 93 are skipped, so with PaletteTop at 93 only the first tile exists.
    if (isTiledKind(kind) && mouseIn(tileArea(place))) {
      Game.PaletteHit = PaletteTile;
      Game.PaletteHitKind = kind;
      return;
    }
  }
  if (mouseIn(CloseArea))
    Game.PaletteHit = PaletteClose;
  else if (mouseIn(PanelArea))
    Game.PaletteHit = PalettePanel;
}

// The wheel may bring a billion notches: four times that needs 64 bits.
void scrollPalette() {
  // A positive wheel count moves back through the kinds: top 9 with a count of 1 gives 5. The
  // result is held to 1 to 93.
  const int64_t top = int64_t(PaletteTop) - int64_t(WheelStep) * MouseWheel;
  PaletteTop = int(std::clamp<int64_t>(top, FirstTiledKind, LastKind));
}

// Outlined, with its capitals and digits in the middle of the box.
void printCentred(int left, int top, int width, int height, const char *text,
                  int outlineColour) {
  const int textWidth = CharacterWidth * int(std::strlen(text));
  // Example: "WL" is 18 wide, so on a 32 tile it starts 7 right of the left edge and 9 below the
  // top.
  PrintOutlined(left + (width - textWidth) / 2,
                top + (height - CapitalHeight) / 2 - CapitalTop, text,
                outlineColour);
}

} // namespace

int PaletteTop = 1;

void UpdateEditMenuHit() {
  // Cleared on each call, so a hit lasts only the frame it was found in.
  Game.PaletteHit = PaletteNothing;
  Game.PaletteHitKind = 0;
  // A held button over the panel only marks the panel, which keeps the floor under it from being
  // painted. Held elsewhere, it reaches aimAtControl and finds nothing, because every control lies
  // within the panel. Only a negative counter lets a control be chosen.
  if (InputLock == 0 && MouseLeftCounter != 0) {
    if (MouseLeftCounter >= 1 && mouseIn(PanelArea))
      Game.PaletteHit = PalettePanel;
    else
      aimAtControl();
  }
  // Scrolls even while the input is locked.
  scrollPalette();
}

void DrawEditMenu() {
  DrawEditMenuButton(TitleBarArea.left, TitleBarArea.top, TitleBarWidth,
                     TitleBarHeight, "MENU POS");
  for (int place = 0; place < TileCount; ++place)
    if (isTiledKind(PaletteTop + place))
      DrawCellIcon(Game.PaletteX + tileX(place), PaletteTop + place,
                   Game.PaletteY + tileY(place), 1);
  const int x = Game.PaletteX, y = Game.PaletteY;
  // The selection box, left of the close button, shows the kind being painted.
  KitDrawRect(x + 20, y + 520, x + 150, y + 570, KitMakeColor(255, 255, 255),
              0);
  PrintOutlined(x + 33, y + 538, "SELECT:", KitMakeColor(100, 100, 100));
  DrawCellIcon(x + 105, Game.EditKind, y + 530, 1);
  DrawEditMenuButton(CloseArea.left, CloseArea.top, CloseSide, CloseSide, "X");
}

void DrawEditMenuButton(int dx, int dy, int width, int height,
                        const char *text) {
  const int left = Game.PaletteX + dx, top = Game.PaletteY + dy;
  DrawTintedRect(PlainPicture, left, top, left + width, top + height,
                 {0.5, 0.5, 0.5});
  KitDrawRect(left, top, left + width, top + height,
              KitMakeColor(200, 200, 200), 0);
  printCentred(left, top, width, height, text, KitMakeColor(100, 100, 100));
}

void DrawCellTile(int x, int y, int outlineColour, double r, double g, double b,
                  const char *caption) {
  DrawTintedRect(PlainPicture, x, y, x + TileSide, y + TileSide, {r, g, b});
  printCentred(x, y, TileSide, TileSide, caption, outlineColour);
}

void DrawCellIcon(int x, int kind, int y, int paletteForm) {
  for (const TileLook &look : TileLooks) {
    if (!KindWithin(kind, look.first, look.last))
      continue;
    // In the field form, a run not shown on the field draws nothing but still ends the search.
    if (paletteForm || look.onField)
      DrawCellTile(x, y,
                   KitMakeColor(look.outlineR, look.outlineG, look.outlineB),
                   look.tile.r, look.tile.g, look.tile.b,
                   look.caption ? look.caption : GetCaption(kind));
    return;
  }
}

const char *GetCaption(int kind) {
  // Kinds below 5 have their fixed captions in TileLooks and no entry here, so asking for one ends
  // the program.
  if (kind < 0 || kind > LastKind)
    errorExit(__FILE__, 186, "GetCaption");
  if (kind < FirstCaptionedKind)
    errorExit(__FILE__, 188, "GetCaption");
  return Captions[kind - FirstCaptionedKind];
}
