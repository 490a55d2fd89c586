/*
 * Builds map picture file images for tests. BmpBytes uses the game's own writer. IndexedBmp writes
 * an 8-bit picture with a colour table by hand. PutField patches 4-byte header fields, so that
 * BadMapImages can damage pictures in each way the floor check refuses and pair each with its
 * message. Every maker deletes the picture it is given.
 */
#include "MapImages.h"

#include "FloorTest.h"

#include "bmp.h"

#include <algorithm>

namespace {

// Flat ground, the goal five cells right of the start.
const std::vector<std::string> Corridor = {
    "                ",
    "    S    G      ",
    "################",
};

Bytes corridorBmp() {
  return BmpBytes(PictureOfRows(Corridor));
}

// Grows the image by four bytes, then writes the value little-endian into them.
void appendField(Bytes &image, uint32_t value) {
  image.resize(image.size() + 4);
  PutField(image, image.size() - 4, value);
}

// Offsets into the 54-byte BMP header. Rle8 is the compression value the check must refuse.
constexpr size_t WidthField = 18;
constexpr size_t HeightField = 22;
constexpr size_t CompressionField = 30;
constexpr size_t ColoursUsedField = 46;
constexpr size_t HeaderSize = 54;
constexpr uint32_t Rle8 = 1;

} // namespace

Bytes BmpBytes(autoTable<unsigned int> *pixels) {
  autoList<unsigned char> image;
  writeBmpFile(&image, pixels);
  delete pixels;
  return Bytes(image.elements, image.elements + image.count);
}

// Byte i takes bits 8i to 8i+7. For example, 2000 (0x7D0) is written as D0 07 00 00.
void PutField(Bytes &image, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i)
    image[offset + i] = (unsigned char)(value >> (8 * i));
}

// Rows go bottom-up, as BMP stores them. Each colour gets the next index the first time it is met.
Bytes IndexedBmp(autoTable<unsigned int> *pixels) {
  const int width = pixels->GetWidth(), height = pixels->GetHeight();
  std::vector<unsigned int> colours;
  Bytes rows;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      auto found =
          std::find(colours.begin(), colours.end(), pixels->CellAt(x, y));
      if (found == colours.end())
        found = colours.insert(found, pixels->CellAt(x, y));
      rows.push_back((unsigned char)(found - colours.begin()));
    }
    // Pads each row to a multiple of 4 bytes. A width of 15 gets (4 - 3) % 4 = 1 byte, and a width
    // of 16 gets none.
    rows.resize(rows.size() + (4 - width % 4) % 4);
  }
  delete pixels;
  Bytes image = {'B', 'M'};
  // After BM come the file size (0), the reserved field, the pixel offset (54 plus 4 bytes per
  // colour) and the info size 40. Then width, height, one plane with 8 bits packed in one field,
  // no compression, the image size and two resolutions (all 0), the colour count and 0. That is 13
  // fields in all, making 54 bytes.
  for (uint32_t field : {0u, 0u, 54 + 4 * uint32_t(colours.size()), 40u,
                         uint32_t(width), uint32_t(height), 1u | 8u << 16, 0u,
                         0u, 0u, 0u, uint32_t(colours.size()), 0u})
    appendField(image, field);
  for (unsigned int colour : colours)
    appendField(image, colour);
  image.insert(image.end(), rows.begin(), rows.end());
  return image;
}

const std::vector<BadMapImage> BadMapImages = {
    {"text",
     [] {
       return Bytes{'f', 'l', 'o', 'o', 'r'};
     },
     "MAP DATA FILE IS NOT A BMP PICTURE !"},
    {"the last row cut",
     [] {
       Bytes image = corridorBmp();
       // Dropping the last byte cuts the top row, which is stored last.
       image.pop_back();
       return image;
     },
     "MAP DATA FILE IS NOT A BMP PICTURE !"},
    {"RLE compressed",
     [] {
       Bytes image = IndexedBmp(PictureOfRows(Corridor));
       PutField(image, CompressionField, Rle8);
       return image;
     },
     "MAP DATA FILE IS NOT A BMP PICTURE !"},
    {"39 x 30",
     [] {
       // One column short of the smallest loadable width. A start cell is placed so that the size
       // is the only fault.
       autoTable<unsigned int> *pixels = NewPicture(39, 30);
       pixels->PutCell(5, 5, ColourOfKind(StartKind));
       return BmpBytes(pixels);
     },
     "MAP DATA IS OUTSIDE THE SIZE LIMITS !"},
    {"a header of 2000 x 2000 alone",
     [] {
       Bytes image = corridorBmp();
       // The header alone, stating a size beyond the largest floor.
       image.resize(HeaderSize);
       PutField(image, WidthField, 2000);
       PutField(image, HeightField, 2000);
       return image;
     },
     "MAP DATA IS OUTSIDE THE SIZE LIMITS !"},
    {"a colour index beyond the table",
     [] {
       Bytes image = IndexedBmp(PictureOfRows(Corridor));
       // The last pixel's index is set to the colour count, one past the last entry of the table.
       image.back() = image[ColoursUsedField];
       return image;
     },
     "MAP DATA HAS A BAD COLOUR INDEX !"},
    {"no start cell",
     [] { return BmpBytes(PictureOfRows({"##########    G"})); },
     "MAP DATA HAS NO START CELL !"},
};
