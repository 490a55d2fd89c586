/*
 * Checks text printing through the kit. SetPrint fixes an origin and a line height and sets the
 * cursor back to zero. Print draws at the origin plus the cursor, returns the text's width and
 * advances PrintCursorX, while PrintSetting supplies colours and an outline. The fixture resets
 * the print state around each case and clears the recorded kit calls, so the KitDrawText calls
 * compared are only the case's own; the last case reads the presented frame instead.
 */
#include "DrawingTest.h"

#include "GameTools.h"

namespace {

// 0xFFFFFFFF as an int is -1, and that is how the recorded call spells opaque white.
constexpr int White = int(0xFFFFFFFF);

class Printing : public KitRunning {
protected:
  void SetUp() override {
    KitRunning::SetUp();
    // Reset in both SetUp and TearDown, so outline and colour settings never carry from one case
    // into the next.
    ResetPrint();
    KitScript::ClearCalls();
  }
  void TearDown() override {
    ResetPrint();
    KitRunning::TearDown();
  }
  // Spells a KitDrawText call as the call record does, with the colour as a signed decimal.
  static std::string drawn(int x, int y, const char *text, int colour) {
    return "KitDrawText(" + std::to_string(x) + "," + std::to_string(y) +
           ",\"" + text + "\"," + std::to_string(colour) + ",0)";
  }
};

TEST_F(Printing, TheCursorMovesByEachTextAndByLines) {
  SetPrint(100, 50, 16);
  // Each call returns its width and moves the cursor by it: "AB" is 18 wide, so "C" is drawn at
  // 100 + 18 = 118.
  EXPECT_EQ(Print("AB"), 18);
  EXPECT_EQ(Print("C"), 9);
  // Moving to the next line is left to the caller: y gains the line height of 16 and x goes back
  // to 0, putting "D" at (100, 66).
  PrintCursorY += PrintLineHeight;
  PrintCursorX = 0;
  EXPECT_EQ(Print("D"), 9);
  EXPECT_EQ(callsStartingWith("KitDrawText("),
            (std::vector<std::string>{drawn(100, 50, "AB", White),
                                      drawn(118, 50, "C", White),
                                      drawn(100, 66, "D", White)}));
  EXPECT_EQ(PrintCursorX, 9);
}

TEST_F(Printing, SettingTheOriginStartsTheCursorAgain) {
  SetPrint(10, 10, 20);
  Print("ABC");
  // A new origin puts the cursor back at (0, 0) whatever was printed, and a negative x is
  // accepted.
  SetPrint(-5, 7, 32);
  EXPECT_EQ(PrintCursorX, 0);
  EXPECT_EQ(PrintCursorY, 0);
  EXPECT_EQ(PrintLineHeight, 32);
  Print("X");
  EXPECT_EQ(callsStartingWith("KitDrawText(").back(), drawn(-5, 7, "X", White));
}

TEST_F(Printing, AnOutlineIsNineDrawsUnderTheText) {
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = KitMakeColor(0, 50, 100);
  PrintSetting.colour = KitMakeColor(255, 0, 0);
  SetPrint(20, 30, 16);
  EXPECT_EQ(Print("Hi"), 18) << "the outline adds no width";
  const int outline = PrintSetting.outlineColour;
  std::vector<std::string> expected;
  // Nine outline draws at every offset from -1 to 1 in x and y, the centre included, in x-major
  // order; the text in its own colour is drawn last, on top.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      expected.push_back(drawn(20 + dx, 30 + dy, "Hi", outline));
  expected.push_back(drawn(20, 30, "Hi", PrintSetting.colour));
  EXPECT_EQ(callsStartingWith("KitDrawText("), expected);
}

TEST_F(Printing, ResettingMakesTheNextTextPlainWhite) {
  PrintSetting = {KitMakeColor(1, 2, 3), 1, KitMakeColor(4, 5, 6)};
  ResetPrint();
  EXPECT_EQ(PrintSetting.outline, 0);
  EXPECT_EQ(PrintSetting.outlineColour, 0);
  KitScript::ClearCalls();
  SetPrint(0, 0, 16);
  Print("A");
  EXPECT_EQ(callsStartingWith("KitDrawText("),
            (std::vector<std::string>{drawn(0, 0, "A", White)}));
}

TEST(PrintDeath, OriginsOutsideTheirRangeFail) {
  // Each axis is checked on its own: 1000000000 and -1000000000 are accepted, while 2000000000 and
  // -1000000001 fail.
  EXPECT_FAILURE(SetPrint(0, 2000000000, 16), "GameTools.cpp", 164, "SetPrint");
  EXPECT_FAILURE(SetPrint(-1000000001, 0, 16), "GameTools.cpp", 163,
                 "SetPrint");
  SetPrint(1000000000, -1000000000, 16);
  EXPECT_EQ(PrintOriginX, 1000000000);
}

// Dark red text with a white outline on black.
TEST_F(Printing, OutlinedTextShowsItsRimAroundItsGlyphs) {
  PrintSetting.outline = 1;
  PrintSetting.outlineColour = KitMakeColor(255, 255, 255);
  PrintSetting.colour = KitMakeColor(128, 0, 0);
  SetPrint(100, 100, 16);
  // A full block glyph, so the text covers a solid area for the rim to surround.
  Print("\u2588");
  KitPresentFrame();
  FramePixels frame = CaptureFrame();
  EXPECT_EQ(frame.At(104, 108), 0x800000u);
  int rim = 0;
  for (int y = 90; y < 130; ++y) {
    uint32_t pixel = frame.At(99, y);
    // A pixel counts as rim when it is not black and its three channels are equal, e.g. 0x7F7F7F =
    // 0x7F × 0x010101.
    rim += pixel != 0 && pixel == (pixel & 0xFF) * 0x010101u;
  }
  EXPECT_GT(rim, 8) << "the left rim is grey: white, smoothed";
  // Column 97 stays black, because the rim does not reach that far left.
  EXPECT_EQ(frame.At(97, 108), 0u);
}

} // namespace
