#include "KitPictureFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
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

// The characters of the game's texts and file names: printable ASCII but
// the backtick.
std::vector<std::string> FittedLines() {
  std::vector<std::string> lines = PrintableAsciiLines();
  for (std::string &line : lines)
    line.erase(std::remove(line.begin(), line.end(), '`'), line.end());
  return lines;
}

// Lines of 16 rows hold every letter, digit and punctuation mark of the
// texts with its outline, and nothing reaches a neighbouring line.
TEST_F(KitFixture, OutlinedTextCharactersFillTheirSixteenRowLineAndNoMore) {
  const std::vector<std::string> lines = FittedLines();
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

// The first run of rows holding ink from `from` on.
struct InkRun {
  int first = -1;
  int count = 0;
};

InkRun InkRunFrom(const FramePixels &frame, int from) {
  InkRun run;
  for (int row = from; row < frame.Height(); ++row) {
    if (RowHasInk(frame, row)) {
      run.first = run.first < 0 ? row : run.first;
      ++run.count;
    } else if (run.first >= 0) {
      break;
    }
  }
  return run;
}

struct InkRowsCase {
  const char *text;
  int top;
  // The ink's first row in its line, and its height.
  int firstRow;
  int rows;
};

// The font is as large as the line allows: a size less gives capitals of 9
// rows, a size more does not fit. Box captions are centred on the rows
// capitals and digits take; Q, whose tail descends, is left out.
TEST_F(KitFixture, CapitalsAndDigitsAreTenRowsTallAndLowerCaseEight) {
  const InkRowsCase cases[] = {
      {"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 100, 2, 10},
      {"acemnorsuvwxz", 300, 4, 8}};
  for (const InkRowsCase &c : cases)
    ASSERT_EQ(KitDrawText(10, c.top, c.text, KitMakeColor(255, 255, 255), 0),
              0);
  const FramePixels frame = PresentAndCapture();
  for (const InkRowsCase &c : cases) {
    const InkRun ink = InkRunFrom(frame, c.top - 20);
    EXPECT_EQ(ink.first - c.top, c.firstRow) << c.text;
    EXPECT_EQ(ink.count, c.rows) << c.text;
  }
}

std::string Utf8(uint32_t codepoint) {
  if (codepoint < 0x80)
    return {char(codepoint)};
  if (codepoint < 0x800)
    return {char(0xC0 | (codepoint >> 6)), char(0x80 | (codepoint & 0x3F))};
  return {char(0xE0 | (codepoint >> 12)),
          char(0x80 | ((codepoint >> 6) & 0x3F)),
          char(0x80 | (codepoint & 0x3F))};
}

// Several hundred glyphs of mixed heights, more than one of the textures
// they are packed into holds.
std::vector<std::string> ManyGlyphs() {
  const std::pair<uint32_t, uint32_t> ranges[] = {
      {0x21, 0x7F},    // ASCII
      {0xA1, 0x180},   // Latin-1 and Latin Extended-A
      {0x300, 0x370},  // combining marks, some reaching below the letters
      {0x391, 0x3CA},  // Greek
      {0x400, 0x500},  // Cyrillic
      {0x2500, 0x2580} // box drawing, taller than the letters
  };
  std::vector<std::string> glyphs;
  for (auto [first, end] : ranges)
    for (uint32_t codepoint = first; codepoint < end; ++codepoint)
      glyphs.push_back(Utf8(codepoint));
  return glyphs;
}

// Each glyph is drawn as soon as it is packed, then again once all are
// packed, by lines that mix glyphs of every packed texture: packing a
// glyph must not spoil one packed before, nor a line draw a glyph from
// another texture.
TEST_F(KitFixture, GlyphsDrawAsTheyDidWhenNewOnceManyArePacked) {
  constexpr int kLines = 12;
  constexpr int kLineHeight = 32;
  constexpr int kWidth = 800;
  const int colour = KitMakeColor(255, 255, 255);
  const std::vector<std::string> glyphs = ManyGlyphs();
  std::vector<std::string> lines(kLines);
  std::vector<int> lineEnds(kLines, 0);
  const int asNew = KitCreateRenderTarget(kWidth, kLines * kLineHeight, 1);
  ASSERT_EQ(KitSetRenderTarget(asNew), 0);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const size_t line = i % kLines;
    const char *glyph = glyphs[i].c_str();
    ASSERT_EQ(
        KitDrawText(lineEnds[line], int(line) * kLineHeight, glyph, colour, 0),
        0);
    lineEnds[line] += KitMeasureText(glyph, int(glyphs[i].size()), 0);
    lines[line] += glyphs[i];
  }
  const int later = KitCreateRenderTarget(kWidth, kLines * kLineHeight, 1);
  ASSERT_EQ(KitSetRenderTarget(later), 0);
  for (size_t line = 0; line < lines.size(); ++line)
    ASSERT_EQ(
        KitDrawText(0, int(line) * kLineHeight, lines[line].c_str(), colour, 0),
        0);
  ExpectSamePixels(ReadTarget(later), ReadTarget(asNew), kWidth);
}

constexpr int kGlyphBox = 32;

// The glyph alone, white, near the corner of a small target of its own.
std::vector<uint32_t> GlyphAlone(const std::string &glyph) {
  const int target = KitCreateRenderTarget(kGlyphBox, kGlyphBox, 1);
  EXPECT_EQ(KitSetRenderTarget(target), 0);
  EXPECT_EQ(KitDrawText(4, 4, glyph.c_str(), KitMakeColor(255, 255, 255), 0),
            0);
  return ReadTarget(target);
}

// The comparison above cannot see a glyph drawn from the wrong texture
// both times; the last one packed must look as the only one of a new font.
TEST_F(KitFixture, AGlyphPackedLastDrawsAsAFreshFontDrawsIt) {
  std::string all;
  for (const std::string &glyph : ManyGlyphs())
    all += glyph;
  ASSERT_GT(KitMeasureText(all.c_str(), int(all.size()), 0), 0);
  const std::string last = ManyGlyphs().back();
  const std::vector<uint32_t> packedLast = GlyphAlone(last);
  KitShutdown();
  ASSERT_EQ(KitInit(), 0);
  ExpectSamePixels(GlyphAlone(last), packedLast, kGlyphBox);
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
