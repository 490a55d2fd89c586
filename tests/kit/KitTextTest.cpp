#include "KitPictureFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ColourCase {
  int r, g, b;
  uint32_t value;
};

TEST(KitColours, AreOpaqueRgbWords) {
  const ColourCase cases[] = {{255, 255, 255, 0xFFFFFFFF},
                              {0, 0, 0, 0xFF000000},
                              {1, 2, 3, 0xFF010203},
                              {169, 0, 254, 0xFFA900FE}};
  for (const ColourCase &c : cases)
    EXPECT_EQ(uint32_t(KitMakeColor(c.r, c.g, c.b)), c.value) << Hex(c.value);
}

TEST_F(KitFixture, TextIsMeasuredByItsBytesNinePixelsAGlyph) {
  const char *text = "AB C";
  EXPECT_EQ(KitMeasureText(text, int(std::strlen(text)), 0), 36);
  EXPECT_EQ(KitMeasureText(text, 1, 0), 9);
  EXPECT_EQ(KitMeasureText(text, 0, 0), 0);
  EXPECT_EQ(KitMeasureText(nullptr, 2, 0), -1);
  EXPECT_EQ(KitMeasureText(text, -1, 0), -1);
}

TEST_F(KitFixture, TextIsDrawnAtItsCornerInItsColour) {
  ASSERT_EQ(KitDrawText(100, 50, kFullBlock, KitMakeColor(0, 255, 0), 0), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(104, 58), kGreen);
  EXPECT_EQ(frame.At(99, 58), kBlack);
  EXPECT_EQ(frame.At(112, 58), kBlack);
}

// Printable ASCII in two halves, each narrower than the screen.
std::vector<std::string> PrintableAsciiLines() {
  std::string all;
  for (char c = 0x20; c < 0x7F; ++c)
    all += c;
  return {all.substr(0, 48), all.substr(48)};
}

TEST_F(KitFixture, PrintableAsciiIsMeasuredNinePixelsAGlyph) {
  for (const std::string &line : PrintableAsciiLines())
    EXPECT_EQ(KitMeasureText(line.c_str(), int(line.size()), 0),
              9 * int(line.size()))
        << line;
}

// As printing outlines text: nine copies a pixel aside, then the text.
void DrawOutlined(int x, int y, const std::string &text) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      ASSERT_EQ(
          KitDrawText(x + dx, y + dy, text.c_str(), KitMakeColor(0, 0, 255), 0),
          0);
  ASSERT_EQ(KitDrawText(x, y, text.c_str(), KitMakeColor(0, 255, 0), 0), 0);
}

bool RowHasInk(const FramePixels &frame, int y) {
  for (int x = 0; x < frame.Width(); ++x)
    if (frame.At(x, y) != kBlack)
      return true;
  return false;
}

// Lines of 16 rows hold every printable character with its outline: the
// font is as tall as that allows, and nothing reaches a neighbouring line.
TEST_F(KitFixture, OutlinedAsciiFillsItsSixteenRowLineAndNoMore) {
  const std::vector<std::string> lines = PrintableAsciiLines();
  const int tops[] = {100, 300};
  for (size_t i = 0; i < lines.size(); ++i)
    DrawOutlined(10, tops[i], lines[i]);
  const FramePixels frame = PresentAndCapture();
  for (int row = -20; row < 36; ++row) {
    const bool inLine = row >= 0 && row < 16;
    const bool inked =
        RowHasInk(frame, tops[0] + row) || RowHasInk(frame, tops[1] + row);
    EXPECT_EQ(inked, inLine) << "row " << row;
    for (int top : tops)
      EXPECT_TRUE(inLine || !RowHasInk(frame, top + row))
          << "row " << row << " of the line at " << top;
  }
}

std::string Utf8(uint32_t codepoint) {
  return {char(0xE0 | (codepoint >> 12)),
          char(0x80 | ((codepoint >> 6) & 0x3F)),
          char(0x80 | (codepoint & 0x3F))};
}

// Thousands of glyphs fill more than one of the textures they are packed
// into; a line mixing glyphs of an early and a late one draws each in place.
TEST_F(KitFixture, GlyphsOfEveryPackedTextureDrawInPlace) {
  ASSERT_EQ(KitDrawText(0, 0, "A", 0, 0), 0);
  std::string many;
  for (uint32_t codepoint = 0x4E00; codepoint < 0x4E00 + 3000; ++codepoint)
    many += Utf8(codepoint);
  ASSERT_EQ(KitDrawText(0, 0, many.c_str(), 0, 0), 0);
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kBlack);
  const std::string line = std::string("A") + kFullBlock + "A" + kFullBlock;
  ASSERT_EQ(KitDrawText(100, 50, line.c_str(), KitMakeColor(0, 255, 0), 0), 0);
  // The first A as a lone A draws it.
  ASSERT_EQ(KitDrawText(100, 150, "A", KitMakeColor(0, 255, 0), 0), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(99, 58), kBlack);
  EXPECT_EQ(frame.At(113, 58), kGreen);
  EXPECT_EQ(frame.At(131, 58), kGreen);
  EXPECT_EQ(frame.At(139, 58), kBlack);
  int litInFirstA = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(frame.At(100 + x, 50 + y), frame.At(100 + x, 150 + y))
          << x << "," << y;
      litInFirstA += frame.At(100 + x, 50 + y) != kBlack;
    }
  EXPECT_GT(litInFirstA, 20);
}

TEST_F(KitFixture, BlackTextShowsOnLightGround) {
  Paint(KIT_BACK_BUFFER, {0, 0, 800, 600}, kWhite);
  ASSERT_EQ(KitDrawText(0, 0, kFullBlock, 0, 0), 0);
  EXPECT_EQ(PresentAndCapture().At(4, 8), kBlack);
}

TEST_F(KitFixture, TextGoesIntoTheCurrentTarget) {
  int target = KitCreateRenderTarget(32, 32, 1);
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  ASSERT_EQ(KitDrawText(0, 0, kFullBlock, KitMakeColor(255, 0, 0), 0), 0);
  std::vector<uint32_t> pixels = ReadTarget(target);
  EXPECT_EQ(pixels[8 * 32 + 4], kOpaqueRed);
  EXPECT_EQ(pixels[8 * 32 + 20], 0u);
  ASSERT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  EXPECT_EQ(PresentAndCapture().At(4, 8), kBlack);
}

TEST_F(KitFixture, NoTextIsRefused) {
  EXPECT_NE(KitDrawText(0, 0, nullptr, 0, 0), 0);
}

// An outline covers the edges of (10, 20) up to (15, 24), a filled one the
// inside too; neither reaches the right and bottom corner values.
TEST_F(KitFixture, RectanglesStopShortOfTheirRightAndBottom) {
  ASSERT_EQ(KitDrawRect(10, 20, 15, 24, KitMakeColor(0, 255, 0), 0), 0);
  ASSERT_EQ(KitDrawRect(110, 20, 115, 24, KitMakeColor(255, 0, 0), 1), 0);
  FramePixels frame = PresentAndCapture();
  for (int y = 19; y <= 24; ++y)
    for (int x = 9; x <= 15; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const bool inside = x >= 10 && x <= 14 && y >= 20 && y <= 23;
      const bool edge = inside && (x == 10 || x == 14 || y == 20 || y == 23);
      EXPECT_EQ(frame.At(x, y), edge ? kGreen : kBlack);
      EXPECT_EQ(frame.At(x + 100, y), inside ? kRed : kBlack);
    }
}

TEST_F(KitFixture, RectanglesGoIntoTheCurrentTargetOpaque) {
  int target = KitCreateRenderTarget(8, 8, 1);
  ASSERT_EQ(KitSetRenderTarget(target), 0);
  KitSetBlend(1, 10);
  ASSERT_EQ(KitDrawRect(0, 0, 8, 8, KitMakeColor(0, 0, 255), 0), 0);
  std::vector<uint32_t> pixels = ReadTarget(target);
  EXPECT_EQ(pixels[0], kOpaqueBlue);
  EXPECT_EQ(pixels[7 * 8 + 7], kOpaqueBlue);
  EXPECT_EQ(pixels[3 * 8 + 3], 0u) << "the inside stays transparent";
  ASSERT_EQ(KitSetRenderTarget(KIT_BACK_BUFFER), 0);
  EXPECT_EQ(PresentAndCapture().At(0, 0), kBlack);
}

TEST_F(KitFixture, EmptyRectanglesDrawNothing) {
  EXPECT_EQ(KitDrawRect(10, 10, 10, 20, KitMakeColor(255, 255, 255), 1), 0);
  EXPECT_EQ(KitDrawRect(10, 10, 20, 5, KitMakeColor(255, 255, 255), 0), 0);
  FramePixels frame = PresentAndCapture();
  EXPECT_EQ(frame.At(10, 10), kBlack);
  EXPECT_EQ(frame.At(10, 5), kBlack);
}

} // namespace
