// The editor's palette: what the mouse is over, the wheel, and the kit
// calls of its buttons and tiles.
#include "FloorDrawing.h"

#include "Engine.h"
#include "GameTools.h"
#include "Mouse.h"
#include "SubScreen.h"
#include "_GameEditMenu.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The palette at the right edge, as the editor places it.
constexpr int PanelX = 556;
// Hit cases give the mouse position relative to this corner. The drawing cases' absolute
// coordinates include it, so the title button at (20,20) in the palette lands at (576,24).
constexpr int PanelY = 4;

// One mouse state and the hit expected from it. By the case names, leftCounter -1 is the frame of
// release, a positive value means the button is held and 0 means it is up. paletteTop is the first
// kind shown.
struct HitCase {
  const char *what;
  int inputLock;
  int leftCounter;
  int paletteTop;
  // Relative to the palette's corner.
  int x, y;
  int hit;
  int kind;
};

// Tiles are 32 pixels wide, four to a row at a 50-pixel pitch from (30,70), in nine rows: 36
// places. With the top at 5, the fourth tile of the second row is kind 5 + 4 + 3 = 12. The title
// bar still counts at y 55, below its drawn bottom at 50. The close button spans 160 to 210 by 520
// to 570. The panel ends at (240,592).
const HitCase HitCases[] = {
    {"released on the title bar", 0, -1, 1, 100, 30, PaletteTitleBar, 0},
    {"released 5 pixels below the drawn title bar", 0, -1, 1, 220, 55,
     PaletteTitleBar, 0},
    {"held on the title bar only shields the floor", 0, 1, 1, 100, 30,
     PalettePanel, 0},
    {"released on the first tile's corner", 0, -1, 1, 30, 70, PaletteTile, 1},
    {"released on its far corner", 0, -1, 1, 62, 102, PaletteTile, 1},
    {"released between two tiles", 0, -1, 1, 63, 70, PalettePanel, 0},
    {"released on the last tile place", 0, -1, 1, 180, 470, PaletteTile, 36},
    {"released on the fourth tile of the second row", 0, -1, 5, 190, 130,
     PaletteTile, 12},
    {"the first tile of the last kind", 0, -1, 93, 40, 80, PaletteTile, 93},
    {"beyond the last kind the place is panel", 0, -1, 93, 90, 80, PalettePanel,
     0},
    {"released on the close button", 0, -1, 1, 160, 520, PaletteClose, 0},
    {"released on its far corner", 0, -1, 1, 210, 570, PaletteClose, 0},
    {"held on the close button", 0, 5, 1, 185, 545, PalettePanel, 0},
    {"released on the panel's far corner", 0, -1, 1, 240, 592, PalettePanel, 0},
    {"released beside the panel", 0, -1, 1, 241, 300, PaletteNothing, 0},
    {"held beside the panel", 0, 1, 1, -1, 300, PaletteNothing, 0},
    {"held below the panel", 0, 1, 1, 100, 593, PaletteNothing, 0},
    {"with the button up the palette is no obstacle", 0, 0, 1, 185, 545,
     PaletteNothing, 0},
    {"while input is locked nothing is hit", 1, -1, 1, 185, 545, PaletteNothing,
     0},
};

class PaletteHits : public ::testing::Test {
protected:
  void SetUp() override {
    Game = {};
    Game.PaletteX = PanelX;
    Game.PaletteY = PanelY;
  }
  void TearDown() override {
    Game = {};
    PaletteTop = 1;
    InputLock = 0;
    MouseLeftCounter = 0;
    MouseWheel = 0;
  }
};

TEST_F(PaletteHits, TheControlsActOnTheReleaseAndThePanelShieldsWhileHeld) {
  for (const HitCase &c : HitCases) {
    SCOPED_TRACE(c.what);
    InputLock = c.inputLock;
    MouseLeftCounter = c.leftCounter;
    PaletteTop = c.paletteTop;
    MouseX = PanelX + c.x;
    MouseY = PanelY + c.y;
    // Both outputs are preset to 77, so a field that UpdateEditMenuHit leaves unwritten shows up
    // as a mismatch.
    Game.PaletteHit = Game.PaletteHitKind = 77;
    UpdateEditMenuHit();
    EXPECT_EQ(Game.PaletteHit, c.hit);
    EXPECT_EQ(Game.PaletteHitKind, c.kind);
    EXPECT_EQ(PaletteTop, c.paletteTop) << "no wheel, no scroll";
  }
}

// Each notch moves four kinds, down for a negative wheel and up for a positive one, clamped to
// 1..93: from 90, one notch down would reach 94 and gives 93. The ±1000000000 cases check that
// very large counts clamp to the ends.
TEST_F(PaletteHits, ThePaletteMovesWithTheWheelFourKindsANotch) {
  const struct {
    int top, wheel, after;
  } cases[] = {{1, 1, 1},
               {1, -1, 5},
               {5, 1, 1},
               {89, -1, 93},
               {90, -1, 93},
               {93, -1, 93},
               {93, 23, 1},
               {50, 1000000000, 1},
               {50, -1000000000, 93},
               {1, -1000000000, 93},
               {93, 1000000000, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.wheel));
    PaletteTop = c.top;
    MouseWheel = c.wheel;
    UpdateEditMenuHit();
    EXPECT_EQ(PaletteTop, c.after);
  }
  // Whatever the lock and the button.
  InputLock = 1;
  MouseLeftCounter = 0;
  PaletteTop = 1;
  MouseWheel = -2;
  UpdateEditMenuHit();
  // The wheel works even with input locked: -2 from 1 moves by 8 kinds to 9.
  EXPECT_EQ(PaletteTop, 9);
}

// The kit call of printed text; with an outline, nine copies around it
// come first.
std::string printedAt(int x, int y, const std::string &text, int colour) {
  return "KitDrawText(" + std::to_string(x) + "," + std::to_string(y) + ",\"" +
         text + "\"," + std::to_string(colour) + ",0)";
}

class PaletteDrawing : public FloorPictures {
protected:
  // Puts the palette's corner where the hit tests have it, so both sets of tests use the same
  // coordinates.
  void SetUp() override {
    FloorPictures::SetUp();
    Game.PaletteX = PanelX;
    Game.PaletteY = PanelY;
  }
  void TearDown() override {
    PaletteTop = 1;
    FloorPictures::TearDown();
  }

  static std::vector<std::string> texts() {
    return callsStartingWith("KitDrawText(");
  }
  // Counts exact matches among the text calls, so an outline copy at another position is not
  // counted as the main text.
  static int printed(const std::string &call) {
    int count = 0;
    for (const std::string &text : texts())
      count += text == call;
    return count;
  }
};

TEST_F(PaletteDrawing, AButtonIsAGreyBoxWithAFrameAndItsTextCentred) {
  // With the palette corner at (4,4), the button asked for at (20,20) lands at (24,24). It gets
  // one grey stretched blit of 200 by 30, to (224,54), and a lighter frame of the same size.
  Game.PaletteX = 4;
  DrawEditMenuButton(20, 20, 200, 30, "MENU POS");
  EXPECT_EQ(callsStartingWith("KitSetBrightness("),
            (std::vector<std::string>{"KitSetBrightness(128,128,128)",
                                      "KitSetBrightness(255,255,255)"}));
  EXPECT_EQ(callsStartingWith("KitBlitStretchedF("),
            std::vector<std::string>{Stretched(24, 24, 224, 54, 1)});
  EXPECT_EQ(callsStartingWith("KitDrawRect("),
            std::vector<std::string>{
                "KitDrawRect(24,24,224,54," +
                std::to_string(KitMakeColor(200, 200, 200)) + ",0)"});
  // 8 letters of 9 pixels centred on 200; capitals of 10 rows, the line's
  // rows 2 to 11, centred on 30.
  ASSERT_EQ(texts().size(), 10u);
  // The last text call is the white text: 8 letters × 9 pixels = 72, and (200 - 72) / 2 = 64
  // across; (30 - 10) / 2 - 2 = 8 down. The first call is an outline copy one pixel up and to the
  // left, in dark grey.
  EXPECT_EQ(texts().back(), printedAt(24 + 64, 24 + 8, "MENU POS",
                                      KitMakeColor(255, 255, 255)));
  EXPECT_EQ(texts().front(), printedAt(24 + 63, 24 + 7, "MENU POS",
                                       KitMakeColor(100, 100, 100)));
}

// The first text found is the MENU POS caption of the title button. The tile captions are 7 pixels
// in from the tile's left edge. The selection box is framed in white at (576,524)-(706,574), and
// the close button, with its grey frame, is at (716,524).
TEST_F(PaletteDrawing, TheMenuShowsThirtySixTilesTheSelectionAndTheButtons) {
  Game.EditKind = StartKind;
  DrawEditMenu();
  const int white = KitMakeColor(255, 255, 255);
  EXPECT_EQ(printed(printedAt(640, 32, "MENU POS", white)), 1);
  // The first tile, kind 1, at (586, 74); the last, kind 36 (S1), at (736,
  // 474).
  EXPECT_EQ(printed(printedAt(586 + 7, 83, "WL", white)), 1);
  EXPECT_EQ(printed(printedAt(736 + 7, 483, "S1", white)), 1);
  EXPECT_EQ(printed(printedAt(589, 542, "SELECT:", white)), 1);
  EXPECT_EQ(printed(printedAt(661 + 7, 543, "ST", white)), 1);
  EXPECT_EQ(printed(printedAt(686 + 7, 83, "ST", white)), 1)
      << "the start tile in the grid too";
  EXPECT_EQ(printed(printedAt(716 + 20, 524 + 18, "X", white)), 1);
  // Two buttons, 36 tiles and the selected one.
  EXPECT_EQ(countCalls("KitBlitStretchedF("), 2 + 36 + 1);
  EXPECT_EQ(callsStartingWith("KitDrawRect("),
            (std::vector<std::string>{
                "KitDrawRect(576,24,776,54," +
                    std::to_string(KitMakeColor(200, 200, 200)) + ",0)",
                "KitDrawRect(576,524,706,574," + std::to_string(white) + ",0)",
                "KitDrawRect(716,524,766,574," +
                    std::to_string(KitMakeColor(200, 200, 200)) + ",0)"}));
  EXPECT_EQ(PrintSetting.outline, 0) << "print settings reset";
}

// A box in screen pixels with its caption, drawn either as a palette button or as a cell tile.
struct CaptionBox {
  const char *caption;
  int left, top, width, height;
  bool button;
};

// The rows of a box above and below its caption's ink, outline included.
// A button's frame is the box's outer ring; the pixel inside its corner
// shows the box's own colour.
std::pair<int, int> rowsAboveAndBelowInk(const FramePixels &frame,
                                         const CaptionBox &box) {
  // The box's colour is read one pixel inside its top-left corner. The scan covers the interior,
  // skipping the one-pixel ring, for the first and last rows holding any other colour. For a
  // 30-high box with ink in rows 8 to 21 the result is (8, 29 - 21 = 8). With no ink, first stays
  // -1 and the above value comes out negative.
  const uint32_t ground = frame.At(box.left + 1, box.top + 1);
  int first = -1, last = -1;
  for (int y = box.top + 1; y < box.top + box.height - 1; ++y)
    for (int x = box.left + 1; x < box.left + box.width - 1; ++x)
      if (frame.At(x, y) != ground) {
        first = first < 0 ? y : first;
        last = y;
      }
  return {first - box.top, box.top + box.height - 1 - last};
}

// The default font's capitals and digits sit above the middle of their line,
// which keeps room below for descenders: a caption centred by its line
// would sit high in its box.
TEST_F(PaletteDrawing, CaptionsAreCentredUpAndDownInButtonsAndTiles) {
  // The palette's title bar and close button, and two tiles.
  const CaptionBox boxes[] = {{"MENU POS", 576, 24, 200, 30, true},
                              {"X", 716, 524, 50, 50, true},
                              {"H6", 100, 200, 32, 32, false},
                              {"S1", 300, 200, 32, 32, false}};
  // Draws into the back buffer after clearing it, then presents and captures the frame, so that
  // the checks read real pixels and not recorded calls.
  ChangeDrawScreen(KIT_BACK_BUFFER);
  KitClearTarget(0);
  for (const CaptionBox &box : boxes)
    if (box.button)
      DrawEditMenuButton(box.left - PanelX, box.top - PanelY, box.width,
                         box.height, box.caption);
    else
      DrawCellTile(box.left, box.top, KitMakeColor(0, 50, 100), 0.2, 0.3, 1.0,
                   box.caption);
  KitPresentFrame();
  const FramePixels frame = CaptureFrame();
  for (const CaptionBox &box : boxes) {
    const auto [above, below] = rowsAboveAndBelowInk(frame, box);
    EXPECT_GT(above, 1) << box.caption << " at " << box.left;
    EXPECT_EQ(above, below) << box.caption << " at " << box.left;
  }
}

// With the top at 93 only one place holds a kind: two buttons, one tile and the selected kind make
// four blits. That tile shows kind 93's caption at the first place.
TEST_F(PaletteDrawing, AtTheLastKindOnlyItsTileIsShown) {
  PaletteTop = 93;
  Game.EditKind = WallKind;
  DrawEditMenu();
  EXPECT_EQ(countCalls("KitBlitStretchedF("), 2 + 1 + 1);
  EXPECT_EQ(printed(printedAt(586 + 7, 83, "-=", KitMakeColor(255, 255, 255))),
            1);
}

// For one kind: its caption, the first brightness call, the text outline colour, and whether the
// field form draws it.
struct IconCase {
  int kind;
  const char *caption;
  const char *brightness;
  int outlineR, outlineG, outlineB;
  bool onField;
};

const IconCase IconCases[] = {
    {1, "WL", "KitSetBrightness(179,179,0)", 50, 50, 0, false},
    {2, "DT", "KitSetBrightness(255,0,0)", 100, 0, 0, false},
    {3, "ST", "KitSetBrightness(255,255,255)", 150, 150, 150, true},
    {4, "GL", "KitSetBrightness(255,255,255)", 150, 150, 150, false},
    {5, "6", "KitSetBrightness(51,77,255)", 0, 50, 100, true},
    {12, "9", "KitSetBrightness(51,77,255)", 0, 50, 100, true},
    {13, "L", "KitSetBrightness(255,51,77)", 100, 50, 0, true},
    {18, "RF", "KitSetBrightness(255,51,77)", 100, 50, 0, true},
    {19, "T6", "KitSetBrightness(77,255,51)", 50, 100, 0, true},
    {34, "H9", "KitSetBrightness(77,255,51)", 50, 100, 0, true},
    {35, "--", "KitSetBrightness(128,128,128)", 75, 75, 0, true},
    {93, "-=", "KitSetBrightness(128,128,128)", 75, 75, 0, true},
};

// Walls, deadly cells and goals show for themselves in the field; the
// palette needs a tile for every kind.
TEST_F(PaletteDrawing, ThePaletteFormTilesEveryKindTheFieldFormOnlyHidden) {
  // For each kind, palette form 1 and field form 0 are both tried. A kind that is not drawn in the
  // field must make no kit call in field form. Otherwise the first brightness call must match, and
  // the first of the ten text calls must carry the caption with the outline colour.
  for (const IconCase &c : IconCases)
    for (int paletteForm : {1, 0}) {
      SCOPED_TRACE(std::to_string(c.kind) + " form " +
                   std::to_string(paletteForm));
      KitScript::ClearCalls();
      DrawCellIcon(100, c.kind, 200, paletteForm);
      if (!paletteForm && !c.onField) {
        EXPECT_TRUE(KitScript::Calls().empty());
        continue;
      }
      std::vector<std::string> brightness =
          callsStartingWith("KitSetBrightness(");
      ASSERT_FALSE(brightness.empty());
      EXPECT_EQ(brightness.front(), c.brightness);
      const int outline = KitMakeColor(c.outlineR, c.outlineG, c.outlineB);
      ASSERT_EQ(texts().size(), 10u);
      EXPECT_EQ(texts().front().rfind("KitDrawText(", 0), 0u);
      EXPECT_NE(texts().front().find("\"" + std::string(c.caption) + "\"," +
                                     std::to_string(outline) + ",0)"),
                std::string::npos)
          << texts().front();
    }
}

// Kinds outside 1..93 make no kit call in either form.
TEST_F(PaletteDrawing, KindsWithoutATileDrawNothing) {
  for (int kind : {0, 94, -1})
    for (int paletteForm : {1, 0}) {
      KitScript::ClearCalls();
      DrawCellIcon(100, kind, 200, paletteForm);
      EXPECT_TRUE(KitScript::Calls().empty()) << kind;
    }
}

} // namespace
