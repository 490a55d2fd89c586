/*
 * Encodes a TestPicture as the bytes of a picture file, entirely in memory. BMP, PNG and JPEG go
 * through SDL and SDL_image, which write into a MemoryFile: an SDL_RWops whose seek and write
 * callbacks grow a byte vector. TGA and TIFF are assembled byte by byte here. WrittenBySdl wraps
 * the picture's own pixels in a surface and opens the memory file over a local MemoryFile. It then
 * runs one save call, releases both, and turns any failure into an exception.
 */
#include "PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kJpegQuality = 100;

// Writes the low size bytes of value, least significant first: size 2 of 0x1234 gives 0x34 then
// 0x12.
void AppendLittleEndian(FileBytes &bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The surface borrows the picture's pixel buffer instead of copying it, so the picture must
// outlive the surface. The pitch is four bytes per pixel with no row padding.
SDL_Surface *SurfaceOf(const TestPicture &picture) {
  return SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t *>(picture.pixels.data()), picture.width,
      picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

// A growable file in memory; writers seek back to fill in sizes.
struct MemoryFile {
  FileBytes bytes;
  // The current write position. A seek may leave it past the end of bytes; the next write then
  // zero-fills the gap.
  size_t at = 0;
};

MemoryFile &FileOf(SDL_RWops *file) {
  return *static_cast<MemoryFile *>(file->hidden.unknown.data1);
}

Sint64 SeekIn(SDL_RWops *file, Sint64 offset, int whence) {
  MemoryFile &memory = FileOf(file);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? Sint64(memory.at)
                                        : Sint64(memory.bytes.size());
  // Targets before the start are refused. For example, at 10, seeking -4 from the current position
  // gives 6, while seeking -11 gives -1.
  if (base + offset < 0)
    return -1;
  memory.at = size_t(base + offset);
  return Sint64(memory.at);
}

size_t WriteTo(SDL_RWops *file, const void *data, size_t size, size_t count) {
  MemoryFile &memory = FileOf(file);
  auto *from = static_cast<const unsigned char *>(data);
  size_t length = size * count;
  // Grows the buffer to cover the write and overwrites bytes already there, which lets an encoder
  // seek back and patch a size field.
  if (memory.bytes.size() < memory.at + length)
    memory.bytes.resize(memory.at + length);
  std::copy(from, from + length, memory.bytes.begin() + long(memory.at));
  memory.at += length;
  // Every item is reported as written, since the vector grows as needed.
  return count;
}

SDL_RWops *OpenMemoryFile(MemoryFile &memory) {
  SDL_RWops *file = SDL_AllocRW();
  if (!file)
    return nullptr;
  // The callbacks reach the MemoryFile through this pointer. The caller keeps ownership of it, and
  // close frees only the RWops.
  file->hidden.unknown.data1 = &memory;
  file->seek = SeekIn;
  file->write = WriteTo;
  file->close = [](SDL_RWops *self) {
    SDL_FreeRW(self);
    return 0;
  };
  return file;
}

template <typename Write>
FileBytes WrittenBySdl(const TestPicture &picture, Write write) {
  SDL_Surface *surface = SurfaceOf(picture);
  MemoryFile memory;
  SDL_RWops *file = OpenMemoryFile(memory);
  // Because of short-circuit evaluation, write runs only when both the surface and the file exist.
  bool written = surface && file && write(surface, file);
  // Both the file and the surface are released before any throw, so a failed save leaves nothing
  // allocated.
  if (file)
    SDL_RWclose(file);
  SDL_FreeSurface(surface);
  if (!written)
    throw std::runtime_error(std::string("SDL could not write: ") +
                             SDL_GetError());
  return memory.bytes;
}

// Uncompressed true colour with 8 alpha bits, rows from the top.
FileBytes TgaOf(const TestPicture &picture) {
  // Twelve header bytes, all zero except the image type at offset 2. The width and height follow
  // at offsets 12 and 14.
  FileBytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  AppendLittleEndian(bytes, uint32_t(picture.width), 2);
  AppendLittleEndian(bytes, uint32_t(picture.height), 2);
  bytes.push_back(32);
  bytes.push_back(0x28);
  // Each 0xAARRGGBB pixel written little-endian comes out as blue, green, red, alpha.
  for (uint32_t pixel : picture.pixels)
    AppendLittleEndian(bytes, pixel, 4);
  return bytes;
}

struct TiffEntry {
  uint16_t tag;
  uint16_t type;
  uint32_t value;
};

constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;

// Little-endian baseline TIFF: one uncompressed strip of RGBA with
// unassociated alpha.
FileBytes TiffOf(const TestPicture &picture) {
  const uint32_t width = uint32_t(picture.width);
  const uint32_t height = uint32_t(picture.height);
  const uint32_t entryCount = 10;
  // The directory starts at offset 8 and holds a two-byte count, ten 12-byte entries and a
  // four-byte next-directory offset. The four bits-per-sample values therefore land at 8 + 2 + 120
  // + 4 = 134, and the pixel strip at 142.
  const uint32_t bitsAt = 8 + 2 + entryCount * 12 + 4;
  const uint32_t stripAt = bitsAt + 8;
  const TiffEntry entries[] = {{256, kLong, width},
                               {257, kLong, height},
                               {258, kShort, bitsAt},
                               {259, kShort, 1},
                               {262, kShort, 2},
                               {273, kLong, stripAt},
                               {277, kShort, 4},
                               {278, kLong, height},
                               {279, kLong, width * height * 4},
                               {338, kShort, 2}};
  FileBytes bytes = {'I', 'I', 42, 0};
  AppendLittleEndian(bytes, 8, 4);
  AppendLittleEndian(bytes, entryCount, 2);
  for (const TiffEntry &entry : entries) {
    AppendLittleEndian(bytes, entry.tag, 2);
    AppendLittleEndian(bytes, entry.type, 2);
    // The entry whose value is bitsAt holds four values, too many for the four-byte value field,
    // so its value is an offset to them. Every other entry has a count of one.
    AppendLittleEndian(bytes, entry.tag == 258 ? 4 : 1, 4);
    AppendLittleEndian(bytes, entry.value, 4);
  }
  // A zero next-directory offset ends the chain after this single directory.
  AppendLittleEndian(bytes, 0, 4);
  for (int sample = 0; sample < 4; ++sample)
    AppendLittleEndian(bytes, 8, 2);
  for (uint32_t pixel : picture.pixels)
    for (int shift : {16, 8, 0, 24})
      bytes.push_back(static_cast<unsigned char>(pixel >> shift));
  return bytes;
}

} // namespace

TestPicture TestPicture::Filled(int width, int height, uint32_t argb) {
  // The pixel count is computed in size_t, so width times height is not multiplied as int.
  return {width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
}

void TestPicture::Fill(int left, int top, int width, int height,
                       uint32_t argb) {
  // At does no bounds checking, so the rectangle must lie inside the picture.
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      At(x, y) = argb;
}

FileBytes EncodePicture(const TestPicture &picture, ImageFormat format) {
  switch (format) {
  case ImageFormat::Bmp:
    return WrittenBySdl(picture, [](SDL_Surface *surface, SDL_RWops *file) {
      return SDL_SaveBMP_RW(surface, file, 0) == 0;
    });
  case ImageFormat::Png:
    return WrittenBySdl(picture, [](SDL_Surface *surface, SDL_RWops *file) {
      return IMG_SavePNG_RW(surface, file, 0) == 0;
    });
  case ImageFormat::Jpeg:
    return WrittenBySdl(picture, [](SDL_Surface *surface, SDL_RWops *file) {
      // Passes the top of SDL_image's 0 to 100 quality scale.
      return IMG_SaveJPG_RW(surface, file, 0, kJpegQuality) == 0;
    });
  case ImageFormat::Tga:
    return TgaOf(picture);
  case ImageFormat::Tiff:
    return TiffOf(picture);
  }
  // Reached only for a value outside the listed enumerators, since every case returns.
  throw std::invalid_argument("unknown picture format");
}
