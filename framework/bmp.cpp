#include "bmp.h"

#include "File.h"
#include "Tools.h"

#include <algorithm>
#include <cstdint>

namespace {

using Bytes = autoList<unsigned char>;

constexpr uint32_t BmpType = 19778; // 'B' 'M'
constexpr int FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr int HeaderSize = FileHeaderSize + int(InfoHeaderSize);
constexpr uint32_t PictureCellLimit = 1000000000;
constexpr int PaletteEntrySize = 4;
constexpr int WrittenBits = 24;
constexpr int ColourLayers = 1;
constexpr int RowAlignment = 4;

struct BmpHeader {
  uint32_t type;
  uint32_t pixelOffset;
  uint32_t infoSize;
  int32_t width;
  int32_t height;
  int bits;
  uint32_t compression;
  uint32_t coloursUsed;
};

// Where the parts of a picture lie in its file image.
struct BmpLayout {
  int64_t paletteStart;
  int paletteEntries;
  int64_t rowsStart;
  int64_t rowBytes;
  int64_t stride;
};

struct CheckedBmp {
  BmpHeader header;
  bool topFirst;
  BmpLayout layout;
};

uint32_t readField(Bytes *bytes, int64_t pos, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes->GetElement(int(pos + i));
  return value;
}

BmpHeader readHeader(Bytes *bytes) {
  BmpHeader header;
  header.type = readField(bytes, 0, 2);
  header.pixelOffset = readField(bytes, 10, 4);
  header.infoSize = readField(bytes, 14, 4);
  header.width = int32_t(readField(bytes, 18, 4));
  header.height = int32_t(readField(bytes, 22, 4));
  header.bits = int(readField(bytes, 28, 2));
  header.compression = readField(bytes, 30, 4);
  header.coloursUsed = readField(bytes, 46, 4);
  return header;
}

// The full palette of a bit depth; 24 bits need none; -1 for a depth
// the reader does not take.
int fullPalette(int bits) {
  switch (bits) {
  case 1:
  case 4:
  case 8:
    return 1 << bits;
  case 24:
    return 0;
  default:
    return -1;
  }
}

// Later information headers are longer than 40 bytes and push the palette
// back; a palette may be shorter than the depth allows, and the rows may
// start further on than right after it.
BmpLayout layoutOf(const BmpHeader &header, int fileSize) {
  BmpLayout layout;
  int full = fullPalette(header.bits);
  layout.paletteStart =
      FileHeaderSize + int64_t(std::max(header.infoSize, InfoHeaderSize));
  bool statedFits =
      header.coloursUsed >= 1 && header.coloursUsed <= uint32_t(full);
  layout.paletteEntries = statedFits ? int(header.coloursUsed) : full;
  int64_t paletteEnd =
      layout.paletteStart + int64_t(PaletteEntrySize) * layout.paletteEntries;
  bool offsetFits = header.pixelOffset >= paletteEnd &&
                    int64_t(header.pixelOffset) < fileSize;
  layout.rowsStart = offsetFits ? header.pixelOffset : paletteEnd;
  layout.rowBytes = (int64_t(uint32_t(header.width)) * header.bits + 7) / 8;
  layout.stride =
      (layout.rowBytes + RowAlignment - 1) / RowAlignment * RowAlignment;
  return layout;
}

// The first check a file image fails, in the order the reader makes
// them.
enum class BmpFault {
  None,
  TooShort,
  NotBmpType,
  NoWidth,
  NoHeight,
  TooManyCells,
  UnknownDepth,
  Compressed,
};

// The header with every check that needs no pixel, a top-first height
// made positive, and where the parts lie; filled as far as the checks go.
BmpFault inspectHeader(Bytes *bytes, CheckedBmp &bmp) {
  if (bytes->count < HeaderSize)
    return BmpFault::TooShort;
  BmpHeader &header = bmp.header;
  header = readHeader(bytes);
  if (header.type != BmpType)
    return BmpFault::NotBmpType;
  // The most negative height has no positive counterpart; it stays as it
  // is and fails the size test.
  bmp.topFirst = header.height < 0 && header.height != INT32_MIN;
  if (bmp.topFirst)
    header.height = -header.height;
  if (header.width == 0)
    return BmpFault::NoWidth;
  if (header.height == 0)
    return BmpFault::NoHeight;
  if (PictureCellLimit / uint32_t(header.width) < uint32_t(header.height))
    return BmpFault::TooManyCells;
  if (fullPalette(header.bits) < 0)
    return BmpFault::UnknownDepth;
  bmp.layout = layoutOf(header, bytes->count);
  if (header.compression != 0)
    return BmpFault::Compressed;
  return BmpFault::None;
}

// The header's checks, then whether the file holds every row.
BmpFault inspectImage(Bytes *bytes, CheckedBmp &bmp) {
  BmpFault fault = inspectHeader(bytes, bmp);
  if (fault != BmpFault::None)
    return fault;
  const BmpLayout &layout = bmp.layout;
  const int64_t rowsEnd = layout.rowsStart +
                          (bmp.header.height - 1) * layout.stride +
                          layout.rowBytes;
  return rowsEnd > bytes->count ? BmpFault::TooShort : BmpFault::None;
}

// The reader's failure for the fault. A file too short fails in the byte
// list's own index check, as reading the first missing byte would.
void failOn(Bytes *bytes, BmpFault fault) {
  switch (fault) {
  case BmpFault::None:
    return;
  case BmpFault::TooShort:
    bytes->GetElement(bytes->count);
    return;
  case BmpFault::NotBmpType:
    errorExit(__FILE__, 57, "readBmpFile");
  case BmpFault::NoWidth:
    errorExit(__FILE__, 64, "readBmpFile");
  case BmpFault::NoHeight:
    errorExit(__FILE__, 65, "readBmpFile");
  case BmpFault::TooManyCells:
    errorExit(__FILE__, 66, "readBmpFile");
  case BmpFault::UnknownDepth:
    errorExit(__FILE__, 80, "readBmpFile");
  case BmpFault::Compressed:
    errorExit(__FILE__, 81, "readBmpFile");
  }
}

unsigned int colourAt(Bytes *bytes, int64_t pos) {
  return readField(bytes, pos, 3);
}

autoList<unsigned int> *readPalette(Bytes *bytes, const BmpLayout &layout) {
  auto *palette = new autoList<unsigned int>();
  for (int i = 0; i < layout.paletteEntries; ++i)
    palette->AddElement(
        colourAt(bytes, layout.paletteStart + int64_t(PaletteEntrySize) * i));
  return palette;
}

// The leftmost pixel of a byte is in its most significant bits.
unsigned int indexedPixel(Bytes *bytes, int64_t rowStart, int x, int bits) {
  int64_t firstBit = int64_t(x) * bits;
  unsigned byte = bytes->GetElement(int(rowStart + firstBit / 8));
  int shift = 8 - bits - int(firstBit % 8);
  return (byte >> shift) & ((1u << bits) - 1);
}

// An index beyond a colour table shorter than its depth allows fails in
// the table's own index check; a refusing read stops there instead and
// gives false.
bool readRow(Bytes *bytes, int64_t rowStart, int bits,
             autoList<unsigned int> *palette, autoTable<unsigned int> *table,
             int y, bool refuseBadIndex) {
  for (int x = 0; x < table->GetWidth(); ++x) {
    if (bits == WrittenBits) {
      table->PutCell(x, y, colourAt(bytes, rowStart + int64_t(x) * 3));
      continue;
    }
    const unsigned index = indexedPixel(bytes, rowStart, x, bits);
    if (refuseBadIndex && index >= unsigned(palette->count))
      return false;
    table->PutCell(x, y, palette->GetElement(int(index)));
  }
  return true;
}

// False at the first row whose index the read refuses: the good rows after
// it must not let the picture through.
bool readRows(Bytes *bytes, const CheckedBmp &bmp,
              autoList<unsigned int> *palette, autoTable<unsigned int> *table,
              bool refuseBadIndex) {
  const BmpLayout &layout = bmp.layout;
  for (int y = 0; y < bmp.header.height; ++y)
    if (!readRow(bytes, layout.rowsStart + y * layout.stride, bmp.header.bits,
                 palette, table, y, refuseBadIndex))
      return false;
  return true;
}

// The pixels of an image that passed every check; null when a pixel's
// index lies beyond the colour table and the read refuses it.
autoTable<unsigned int> *pixelsOf(Bytes *bytes, const CheckedBmp &bmp,
                                  bool refuseBadIndex) {
  auto *table = new autoTable<unsigned int>(blackCell, noOperation);
  table->Resize(bmp.header.width, bmp.header.height);
  autoList<unsigned int> *palette = readPalette(bytes, bmp.layout);
  const bool inTable = readRows(bytes, bmp, palette, table, refuseBadIndex);
  delete palette;
  if (!inTable) {
    delete table;
    return nullptr;
  }
  if (!bmp.topFirst)
    table->ReverseRows();
  return table;
}

void appendInt16(Bytes *bytes, unsigned value) {
  bytes->AddElement((unsigned char)(value & 0xFF));
  bytes->AddElement((unsigned char)(value >> 8));
}

void appendColour(Bytes *bytes, unsigned int colour) {
  for (int shift = 0; shift < 24; shift += 8)
    bytes->AddElement((unsigned char)(colour >> shift));
}

void appendHeader(Bytes *bytes, int width, int height, uint32_t imageSize) {
  appendInt16(bytes, BmpType);
  appendInt32(bytes, HeaderSize + imageSize);
  appendInt32(bytes, 0);
  appendInt32(bytes, HeaderSize);
  appendInt32(bytes, InfoHeaderSize);
  appendInt32(bytes, uint32_t(width));
  appendInt32(bytes, uint32_t(height));
  appendInt16(bytes, ColourLayers);
  appendInt16(bytes, WrittenBits);
  appendInt32(bytes, 0); // no compression
  appendInt32(bytes, imageSize);
  // Resolutions and colour counts say nothing for 24 bits.
  for (int field = 0; field < 4; ++field)
    appendInt32(bytes, 0);
}

} // namespace

unsigned int blackCell() {
  return 0;
}

autoTable<unsigned int> *readBmpFile(Bytes *bytes) {
  CheckedBmp bmp;
  failOn(bytes, inspectImage(bytes, bmp));
  return pixelsOf(bytes, bmp, false);
}

autoTable<unsigned int> *tryReadBmpFile(Bytes *bytes, BmpRefusal *refusal) {
  CheckedBmp bmp;
  autoTable<unsigned int> *table = nullptr;
  BmpRefusal why = BmpRefusal::NotAPicture;
  if (inspectImage(bytes, bmp) == BmpFault::None) {
    table = pixelsOf(bytes, bmp, true);
    why = BmpRefusal::ColourIndexBeyondTable;
  }
  if (table == nullptr && refusal != nullptr)
    *refusal = why;
  return table;
}

BmpSize readBmpSize(Bytes *bytes) {
  CheckedBmp bmp;
  failOn(bytes, inspectHeader(bytes, bmp));
  return {bmp.header.width, bmp.header.height};
}

bool tryReadBmpSize(Bytes *bytes, BmpSize &size) {
  CheckedBmp bmp;
  if (inspectHeader(bytes, bmp) != BmpFault::None)
    return false;
  size = {bmp.header.width, bmp.header.height};
  return true;
}

void writeBmpFile(Bytes *bytes, autoTable<unsigned int> *table) {
  int width = table->GetWidth();
  int height = table->GetHeight();
  int fill = width % RowAlignment;
  auto imageSize = uint32_t(int64_t(height) * (3 * int64_t(width) + fill));
  bytes->count = 0;
  appendHeader(bytes, width, height, imageSize);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x)
      appendColour(bytes, table->CellAt(x, y));
    for (int i = 0; i < fill; ++i)
      bytes->AddElement(0);
  }
}
