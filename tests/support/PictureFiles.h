// Picture files for the cases, made in memory from plain pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using FileBytes = std::vector<unsigned char>;

// Pixels as 0xAARRGGBB, row after row.
struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  static TestPicture Filled(int width, int height, uint32_t argb);
  uint32_t &At(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // Paints the rectangle of width x height at (left, top).
  void Fill(int left, int top, int width, int height, uint32_t argb);
};

enum class ImageFormat { Bmp, Png, Jpeg, Tga, Tiff };

// BMP, PNG and TGA keep alpha; TIFF keeps it too; JPEG has none and is
// lossy.
FileBytes EncodePicture(const TestPicture &picture, ImageFormat format);
