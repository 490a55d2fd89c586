// Pictures the benchmarks paint for themselves, so they need no files.
#pragma once

#include "Kit.h"

#include <cstdint>

// A picture of the size, every pixel painted by `colour` as ARGB.
template <typename Colour>
int PaintedPicture(int width, int height, Colour colour) {
  int image = KitCreateSoftImage(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t argb = colour(x, y);
      KitSetSoftPixel(image, x, y, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF,
                      argb & 0xFF, argb >> 24);
    }
  int picture = KitPictureFromSoftImage(image);
  KitDeleteSoftImage(image);
  return picture;
}
