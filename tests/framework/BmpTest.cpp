/*
 * Tests the BMP reader and writer against byte images built by hand. BmpFixture writes the
 * headers, palette, gap and padded rows, and writtenImage supplies images made by writeBmpFile.
 * Each reading helper wraps a string in a ByteList and deletes what it made once the read returns.
 * The BadHeaders and ShortFiles tables are shared by readBmpFile, readBmpSize and the try
 * functions, so those functions must agree on exactly the same inputs.
 */
#include "StorageTest.h"

#include "Tools.h"
#include "bmp.h"

#include <climits>
#include <cstdint>
#include <utility>

namespace {

using namespace std::string_literals;
using Picture = std::vector<std::vector<unsigned int>>;

// Writes the value least significant byte first; a size of 2 writes only the low 16 bits, so 24
// becomes 18 00.
void putLittleEndian(std::string &bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes += char(value >> (8 * i));
}

void putZeros(std::string &bytes, size_t count) {
  bytes += std::string(count, '\0');
}

// A BMP file image as other programs write them.
struct BmpFixture {
  // A signed field, so a negative width can be written.
  int32_t width;
  // A negative height marks the rows as stored top row first.
  int32_t height;
  int bits;
  // Each entry is written as four little-endian bytes.
  std::vector<unsigned int> palette;
  // In file order, without their fill bytes.
  std::vector<std::string> rows;
  // A header longer than 40 bytes is padded with zeros up to this size.
  uint32_t infoSize = 40;
  // 0 means the full palette for the depth.
  uint32_t coloursUsed = 0;
  // 1 stands for run-length compression, which the reader refuses.
  uint32_t compression = 0;
  // ByteList between the palette and the rows, told by the pixel offset.
  int gap = 0;
  // Replaces the true pixel offset when not 0.
  uint32_t statedPixelOffset = 0;

  std::string image() const {
    std::string bytes = "BM";
    putZeros(bytes, 4 + 4); // file size and reserved, unread
    // With a 40-byte header and no palette this gives 54; a 256-entry palette adds 1024, giving
    // 1078.
    uint32_t offset = 14 + infoSize + 4 * uint32_t(palette.size()) + gap;
    putLittleEndian(bytes, statedPixelOffset ? statedPixelOffset : offset, 4);
    putLittleEndian(bytes, infoSize, 4);
    putLittleEndian(bytes, uint32_t(width), 4);
    putLittleEndian(bytes, uint32_t(height), 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, bits, 2);
    putLittleEndian(bytes, compression, 4);
    putZeros(bytes, 4 * 3); // image size and resolutions
    putLittleEndian(bytes, coloursUsed, 4);
    putZeros(bytes, 4);
    // The fields written so far end at byte 54, so this does nothing for a 40-byte header.
    bytes.resize(14 + infoSize, '\0');
    for (unsigned int colour : palette)
      putLittleEndian(bytes, colour, 4);
    // The gap is filled with 0xee so that reading it as pixels would show up in the result.
    bytes += std::string(size_t(gap), '\xee');
    for (const std::string &row : rows)
      bytes += row + std::string((4 - row.size() % 4) % 4, '\0');
    return bytes;
  }
};

Picture cellsOf(autoTable<unsigned int> *table) {
  // The rows of the result run from the top of the table down.
  Picture rows(size_t(table->GetHeight()));
  for (int y = 0; y < table->GetHeight(); ++y)
    for (int x = 0; x < table->GetWidth(); ++x)
      rows[y].push_back(table->CellAt(x, y));
  return rows;
}

Picture readPicture(const std::string &image) {
  ByteList *bytes = newByteList(image);
  autoTable<unsigned int> *table = readBmpFile(bytes);
  Picture picture = cellsOf(table);
  delete table;
  delete bytes;
  return picture;
}

std::pair<int, int> statedSize(const std::string &image) {
  ByteList *bytes = newByteList(image);
  BmpSize size = readBmpSize(bytes);
  delete bytes;
  return {size.width, size.height};
}

std::string writtenImage(const Picture &picture) {
  autoTable<unsigned int> table(blackCell, noOperation);
  // The width comes from the first row, so every picture passed in must have rows of equal length.
  table.Resize(int(picture[0].size()), int(picture.size()));
  for (size_t y = 0; y < picture.size(); ++y)
    for (size_t x = 0; x < picture[y].size(); ++x)
      table.PutCell(int(x), int(y), picture[y][x]);
  ByteList bytes;
  bytes.AddElement('x'); // writing empties the list first
  writeBmpFile(&bytes, &table);
  return textOf(&bytes);
}

// Reads four little-endian bytes starting at the offset.
uint32_t fieldAt(const std::string &image, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | (unsigned char)image[offset + i];
  return value;
}

TEST(Bmp, OnePixelIsWrittenAs58Bytes) {
  std::string image = writtenImage({{0x00112233}});
  // The size is 54 header bytes plus the 3-byte pixel and one fill byte.
  ASSERT_EQ(image.size(), 58u);
  EXPECT_EQ(image.substr(0, 2), "BM");
  EXPECT_EQ(fieldAt(image, 2), 58u) << "file size";
  EXPECT_EQ(fieldAt(image, 10), 54u) << "pixel offset";
  EXPECT_EQ(fieldAt(image, 14), 40u) << "information header size";
  EXPECT_EQ(fieldAt(image, 18), 1u);
  EXPECT_EQ(fieldAt(image, 22), 1u);
  EXPECT_EQ(fieldAt(image, 26), 1u | 24u << 16) << "one layer, 24 bits";
  EXPECT_EQ(fieldAt(image, 30), 0u) << "no compression";
  // The image size counts the padded row, 4 bytes.
  EXPECT_EQ(fieldAt(image, 34), 4u) << "image size";
  EXPECT_EQ(image.substr(38, 16), std::string(16, '\0'));
  EXPECT_EQ(image.substr(54), "\x33\x22\x11\0"s);
  EXPECT_EQ(readPicture(image), (Picture{{0x00112233}}));
  // A file that ends after the pixel's three bytes still reads.
  EXPECT_EQ(readPicture(image.substr(0, 57)), (Picture{{0x00112233}}))
      << "the last fill byte is never read";
}

// The pixels are stored in 24 bits, so only red, green and blue come back.
TEST(Bmp, WrittenPicturesReadBackWithTheTopByteCleared) {
  const Picture pictures[] = {
      {{0xff010203}},
      {{1, 2}, {3, 4}, {5, 6}},
      {{0x00abcdef, 0x00123456, 0x00fedcba}, {7, 8, 9}},
      {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 0xffffffff}},
      {{10, 20, 30, 40}},
  };
  for (const Picture &picture : pictures) {
    Picture expected = picture;
    for (auto &row : expected)
      for (unsigned int &cell : row)
        cell &= 0x00ffffff;
    EXPECT_EQ(readPicture(writtenImage(picture)), expected);
  }
}

TEST(Bmp, RowsAreWrittenBottomFirstWithFillToFourBytes) {
  std::string image = writtenImage({{0x000001}, {0x000002}});
  // The bottom row, 2, is written first; each 3-byte row is padded to four.
  EXPECT_EQ(image.substr(54), "\2\0\0\0\1\0\0\0"s);
}

TEST(Bmp, TopFirstAndBottomFirstReadAlike) {
  // The same picture is stored both ways: height 2 lists the bottom row first, and height -2 lists
  // the rows in reverse.
  BmpFixture bottomFirst{2, 2, 24, {}, {"\1\0\0\2\0\0"s, "\3\0\0\4\0\0"s}};
  BmpFixture topFirst{2, -2, 24, {}, {"\3\0\0\4\0\0"s, "\1\0\0\2\0\0"s}};
  const Picture expected = {{3, 4}, {1, 2}};
  EXPECT_EQ(readPicture(bottomFirst.image()), expected);
  EXPECT_EQ(readPicture(topFirst.image()), expected);
}

const std::vector<unsigned int> TwoColours = {0x00000000, 0x00ffffff};

TEST(Bmp, OneBitPixelsStartAtTheTopBit) {
  // Width 10: two bytes a row, the last six bits unused, two fill bytes.
  BmpFixture fixture{10, -2, 1, TwoColours, {"\xb3\x7f"s, "\x00\x80"s}};
  const unsigned W = 0x00ffffff;
  // 0xb3 is 10110011 and is read top bit first: W 0 W W 0 0 W W. The second byte supplies the last
  // two pixels.
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{W, 0, W, W, 0, 0, W, W, 0, W},
                     {0, 0, 0, 0, 0, 0, 0, 0, W, 0}}));
}

// Entry i has i in red, 255 - i in green and 7 in blue, so every index gives its own colour: entry
// 1 is 0x0001fe07.
std::vector<unsigned int> paletteOf(int entries) {
  std::vector<unsigned int> palette;
  for (int i = 0; i < entries; ++i)
    palette.push_back(0x00010000u * i + 0x00000100u * (255 - i) + 7);
  return palette;
}

TEST(Bmp, FourBitPixelsTakeTheHighHalfFirst) {
  std::vector<unsigned int> palette = paletteOf(16);
  // The high half of each byte comes first: 0x12 gives indices 1 and 2, and the high half of 0xf0
  // gives 15. The low half lies beyond width 3.
  BmpFixture fixture{3, 1, 4, palette, {"\x12\xf0"}};
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{palette[1], palette[2], palette[15]}}));
}

TEST(Bmp, EightBitPixelsIndexTheFullPalette) {
  std::vector<unsigned int> palette = paletteOf(256);
  BmpFixture fixture{3, 1, 8, palette, {"\x00\x05\xff"s}};
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{palette[0], palette[5], palette[255]}}));
}

TEST(Bmp, TheSizeTestCountsTheWidthUnsigned) {
  // 3 × 333333334 is 1000000002 pixels, which the size test in bmp.cpp refuses.
  BmpFixture fixture{3, 1000000000 / 3 + 1, 24, {}, {}};
  EXPECT_FAILURE(readPicture(fixture.image()), "bmp.cpp", 66, "readBmpFile");
  // 3 × 333333333 is 999999999 pixels, which passes.
  fixture.height = 1000000000 / 3;
  // It passes the size test and stops only for want of rows.
  EXPECT_FAILURE(readPicture(fixture.image()), "autoList.h", 109,
                 "autoList<unsigned char>::GetElement");
  // Read unsigned, a width of -1 is huge, so even one row fails the size test.
  fixture.width = -1;
  fixture.height = 1;
  EXPECT_FAILURE(readPicture(fixture.image()), "bmp.cpp", 66, "readBmpFile");
}

// A fixture, a change made to its finished image, and the line of readBmpFile expected to fail.
struct BadHeader {
  const char *name;
  BmpFixture fixture;
  std::string (*damage)(std::string image);
  int line;
};

std::string asIs(std::string image) {
  return image;
}

const BadHeader BadHeaders[] = {
    {"type BA",
     {1, 1, 24, {}, {"abc"}},
     [](std::string i) {
       // The second signature byte is changed, so the file starts "BA" instead of "BM".
       i[1] = 'A';
       return i;
     },
     57},
    {"width 0", {0, 1, 24, {}, {"abc"}}, asIs, 64},
    {"height 0", {1, 0, 24, {}, {"abc"}}, asIs, 65},
    {"most negative height", {1, INT32_MIN, 24, {}, {"abc"}}, asIs, 66},
    {"16 bits", {1, 1, 16, {}, {"ab"}}, asIs, 80},
    {"32 bits", {1, 1, 32, {}, {"abcd"}}, asIs, 80},
    {"run-length compressed",
     {1, 1, 8, paletteOf(256), {"\1"}, 40, 0, 1},
     asIs,
     81},
};

TEST(Bmp, BadHeadersFail) {
  for (const BadHeader &c : BadHeaders) {
    SCOPED_TRACE(c.name);
    EXPECT_FAILURE(readPicture(c.damage(c.fixture.image())), "bmp.cpp", c.line,
                   "readBmpFile");
  }
}

TEST(Bmp, TheStatedSizeIsReadFromTheHeadersAlone) {
  // Only the headers are read, so a 20000 × 20000 picture with no rows still gives its size.
  BmpFixture bottomFirst{20000, 20000, 1, TwoColours, {}};
  BmpFixture topFirst{3, -2, 24, {}, {}};
  EXPECT_EQ(statedSize(bottomFirst.image()), std::pair(20000, 20000));
  // A top-first height is stated as positive.
  EXPECT_EQ(statedSize(topFirst.image()), std::pair(3, 2));
}

TEST(Bmp, TheStatedSizeFailsAsTheReaderDoesOnABadHeader) {
  for (const BadHeader &c : BadHeaders) {
    SCOPED_TRACE(c.name);
    EXPECT_FAILURE(statedSize(c.damage(c.fixture.image())), "bmp.cpp", c.line,
                   "readBmpFile");
  }
  // Cutting the file one byte short of the 54 header bytes fails at the byte read.
  EXPECT_FAILURE(statedSize(BmpFixture{1, 1, 24, {}, {}}.image().substr(0, 53)),
                 "autoList.h", 109, "autoList<unsigned char>::GetElement");
}

struct ShortFile {
  const char *name;
  BmpFixture fixture;
  // How many bytes of the image are kept.
  size_t keep;
};

// Each would need far more bytes than the file holds; none of them gets
// to make its table.
const ShortFile ShortFiles[] = {
    {"header cut", {1, 1, 24, {}, {"abc"}}, 53},
    {"palette cut", {1, 1, 8, paletteOf(256), {"\1"}}, 54 + 1023},
    {"last row cut", {1, 2, 24, {}, {"abc", "def"}}, 54 + 4 + 2},
    {"a huge picture", {30000, 30000, 24, {}, {}}, 54},
    {"one column a billion rows", {1, 1000000000, 24, {}, {}}, 54},
    {"top first a billion rows", {1, -1000000000, 1, TwoColours, {}}, 62},
};

TEST(Bmp, FilesTooShortForTheirRowsFailBeforeTheTableIsMade) {
  for (const ShortFile &c : ShortFiles) {
    SCOPED_TRACE(c.name);
    EXPECT_FAILURE(readPicture(c.fixture.image().substr(0, c.keep)),
                   "autoList.h", 109, "autoList<unsigned char>::GetElement");
  }
}

// The tries answer without a failure: nothing where the reader fails.
bool triedSize(const std::string &image, BmpSize &size) {
  ByteList *bytes = newByteList(image);
  bool read = tryReadBmpSize(bytes, size);
  delete bytes;
  return read;
}

bool triedPicture(const std::string &image, Picture &picture) {
  ByteList *bytes = newByteList(image);
  // The table is used after the bytes are deleted, so it holds cells of its own.
  autoTable<unsigned int> *table = tryReadBmpFile(bytes);
  delete bytes;
  if (table == nullptr)
    return false;
  picture = cellsOf(table);
  delete table;
  return true;
}

TEST(Bmp, TheTriesRefuseExactlyWhatTheReaderFailsOn) {
  BmpSize size{};
  Picture picture;
  for (const BadHeader &c : BadHeaders) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(triedSize(c.damage(c.fixture.image()), size));
    EXPECT_FALSE(triedPicture(c.damage(c.fixture.image()), picture));
  }
  for (const ShortFile &c : ShortFiles) {
    SCOPED_TRACE(c.name);
    const std::string image = c.fixture.image().substr(0, c.keep);
    EXPECT_FALSE(triedPicture(image, picture));
    // Only a cut header leaves no size to state.
    EXPECT_EQ(triedSize(image, size), c.keep >= 54);
  }
  // On a good image the tries give the same answers as the readers.
  const std::string image = writtenImage({{1, 2}, {3, 4}, {5, 6}});
  ASSERT_TRUE(triedSize(image, size));
  EXPECT_EQ(std::pair(size.width, size.height), statedSize(image));
  ASSERT_TRUE(triedPicture(image, picture));
  EXPECT_EQ(picture, readPicture(image));
}

// The header size, the number of colours stated, and the gap before the rows.
struct LaterHeaderCase {
  const char *name;
  uint32_t infoSize;
  uint32_t coloursUsed;
  int gap;
};

// An 8-bit picture of three colours, 0 1 2, in every layout.
const LaterHeaderCase LaterHeaderCases[] = {
    {"classic header, full palette", 40, 0, 0},
    {"classic header, three colours", 40, 3, 0},
    {"108-byte header, three colours", 108, 3, 0},
    {"124-byte header, three colours, rows further on", 124, 3, 12},
    {"124-byte header, full palette", 124, 256, 0},
    {"40-byte header, rows further on", 40, 0, 5},
};

TEST(Bmp, LongerHeadersShortPalettesAndStatedRowOffsets) {
  for (const LaterHeaderCase &c : LaterHeaderCases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned int> palette =
        paletteOf(c.coloursUsed == 0 ? 256 : int(c.coloursUsed));
    // The 124-byte case with the gap puts the rows at 14 + 124 + 12 + 12 = 162.
    BmpFixture fixture{
        3, 1, 8, palette, {"\0\1\2"s}, c.infoSize, c.coloursUsed, 0, c.gap};
    EXPECT_EQ(readPicture(fixture.image()),
              (Picture{{palette[0], palette[1], palette[2]}}));
  }
}

struct BeyondTableCase {
  const char *name;
  BmpFixture fixture;
};

// Colour tables shorter than the depth allows, and a pixel that indexes
// past their end.
const BeyondTableCase BeyondTableCases[] = {
    {"8 bits, three colours, index 3",
     {3, 1, 8, paletteOf(3), {"\0\1\3"s}, 40, 3}},
    {"8 bits, 21 colours, index 255",
     {3, 1, 8, paletteOf(21), {"\0\xff\1"s}, 40, 21}},
    {"4 bits, two colours, index 2", {2, 1, 4, paletteOf(2), {"\x12"}, 40, 2}},
    {"1 bit, one colour, index 1", {3, 1, 1, paletteOf(1), {"\x40"}, 40, 1}},
    {"the last pixel read, top first",
     {2, -2, 8, paletteOf(3), {"\0\1"s, "\2\3"s}, 40, 3}},
    {"the first row read, good rows after it",
     {2, 3, 8, paletteOf(3), {"\3\0"s, "\1\2"s, "\0\1"s}, 40, 3}},
};

TEST(Bmp, APixelBeyondAShortColourTableFailsAndIsRefused) {
  for (const BeyondTableCase &c : BeyondTableCases) {
    SCOPED_TRACE(c.name);
    const std::string image = c.fixture.image();
    // The reader fails while looking up the palette, not the file's bytes.
    EXPECT_FAILURE(readPicture(image), "autoList.h", 109,
                   "autoList<unsigned int>::GetElement");
    ByteList *bytes = newByteList(image);
    // The refusal starts out with the other value, so the check shows that tryReadBmpFile wrote
    // it.
    BmpRefusal refusal = BmpRefusal::NotAPicture;
    EXPECT_EQ(tryReadBmpFile(bytes, &refusal), nullptr);
    EXPECT_EQ(refusal, BmpRefusal::ColourIndexBeyondTable);
    delete bytes;
  }
  // A bad signature is refused as NotAPicture rather than as a colour index.
  ByteList *bytes =
      newByteList(BadHeaders[0].damage(BadHeaders[0].fixture.image()));
  BmpRefusal refusal = BmpRefusal::ColourIndexBeyondTable;
  EXPECT_EQ(tryReadBmpFile(bytes, &refusal), nullptr);
  EXPECT_EQ(refusal, BmpRefusal::NotAPicture) << BadHeaders[0].name;
  delete bytes;
}

TEST(Bmp, UnlikelyColourCountsAndOffsetsAreNotBelieved) {
  std::vector<unsigned int> palette = paletteOf(2);
  // The header states 7 colours for a 1-bit picture. 0xa0 is 10100000, which gives indices 1, 0, 1
  // for the three pixels.
  BmpFixture fixture{3, 1, 1, palette, {"\xa0"}, 40, 7};
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{palette[1], palette[0], palette[1]}}))
      << "more colours than a 1-bit palette holds: the full two";
  // An offset past the end of the file is ignored.
  fixture.statedPixelOffset = 1000;
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{palette[1], palette[0], palette[1]}}))
      << "an offset beyond the file: the rows follow the palette";
  // An offset inside the headers is ignored too, and the rows are read right after the palette.
  fixture.statedPixelOffset = 20;
  EXPECT_EQ(readPicture(fixture.image()),
            (Picture{{palette[1], palette[0], palette[1]}}))
      << "an offset inside the headers: the rows follow the palette";
}

} // namespace
