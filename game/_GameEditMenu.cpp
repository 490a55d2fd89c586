#include "_GameEditMenu.h"

#include "DrawPicture.h"
#include "GameTools.h"
#include "System.h"
#include "_GameTools.h"

#include <cstring>

namespace {

constexpr int TileSide = 32;
// The default font's width of a character, for centring.
constexpr int CharacterWidth = 9;
constexpr int LineHeight = 16;
constexpr int FirstCaptionedKind = 5;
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
static_assert(sizeof Captions / sizeof Captions[0] ==
              LastKind - FirstCaptionedKind + 1);

} // namespace

// The editor comes with its own screens; until then no menu offers edit
// mode, so nothing calls it.
void EditMain() {}

void DrawCellTile(int x, int y, int outlineColour, double r, double g, double b,
                  const char *caption) {
  DrawTintedRect(PlainPicture, x, y, x + TileSide, y + TileSide, {r, g, b});
  const int length = int(std::strlen(caption));
  SetPrint(x + (TileSide - CharacterWidth * length) / 2, y + 8, LineHeight);
  ResetPrint();
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = outlineColour;
  Print(caption);
  ResetPrint();
}

const char *GetCaption(int kind) {
  if (kind < 0 || kind > LastKind)
    errorExit(__FILE__, 186, "GetCaption");
  if (kind < FirstCaptionedKind)
    errorExit(__FILE__, 188, "GetCaption");
  return Captions[kind - FirstCaptionedKind];
}
