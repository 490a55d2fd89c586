// Placeholder pictures until the real ones are drawn: each a small square
// of a colour of its own, as an RGBA PNG.
#include "AssetGen.h"

#include <cstdio>
#include <stdexcept>
#include <zlib.h>

namespace {

constexpr int PictureCount = 62;
constexpr int PictureSide = 32;
constexpr unsigned char PngSignature[] = {0x89, 'P',  'N',  'G',
                                          '\r', '\n', 0x1A, '\n'};
constexpr unsigned char BitDepth = 8;
constexpr unsigned char TrueColourWithAlpha = 6;
constexpr unsigned char NoFilter = 0;

void appendChunk(Bytes &png, const char *type, const Bytes &data) {
  appendBigEndian32(png, uint32_t(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  appendBigEndian32(png, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

Bytes compressed(const Bytes &raw) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes packed(size);
  if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress a picture");
  packed.resize(size);
  return packed;
}

// rgba holds width x height pixels, row by row, 4 bytes each.
Bytes pngImage(int width, int height, const Bytes &rgba) {
  Bytes header;
  appendBigEndian32(header, uint32_t(width));
  appendBigEndian32(header, uint32_t(height));
  header.insert(header.end(), {BitDepth, TrueColourWithAlpha, 0, 0, 0});
  Bytes scanlines;
  const size_t rowBytes = size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    scanlines.push_back(NoFilter);
    auto row = rgba.begin() + long(y * rowBytes);
    scanlines.insert(scanlines.end(), row, row + long(rowBytes));
  }
  Bytes png(std::begin(PngSignature), std::end(PngSignature));
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", compressed(scanlines));
  appendChunk(png, "IEND", {});
  return png;
}

Bytes placeholderPixels(int index) {
  const unsigned char colour[] = {(unsigned char)(index * 53 + 40),
                                  (unsigned char)(index * 97 + 80),
                                  (unsigned char)(index * 151 + 120), 255};
  Bytes rgba;
  for (int i = 0; i < PictureSide * PictureSide; ++i)
    rgba.insert(rgba.end(), std::begin(colour), std::end(colour));
  return rgba;
}

} // namespace

ListLines writePictures(const std::string &outputFolder) {
  ListLines lines;
  for (int i = 0; i < PictureCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "picture/%02d.png", i);
    lines.push_back(
        writeAsset(outputFolder, name,
                   pngImage(PictureSide, PictureSide, placeholderPixels(i))));
  }
  return lines;
}
