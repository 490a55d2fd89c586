#include "KitLitArea.h"

#include <algorithm>

namespace kit {
namespace {

// Blocks keep the map small; a block with one lit pixel counts as lit.
constexpr int kBlock = 8;
constexpr Uint32 kColour = 0x00FFFFFF;

// Black adds nothing whatever its alpha. A transparent pixel with colour
// counts as lit: sampling may mix its colour with a neighbour's alpha.
bool AddsLight(Uint32 argb) {
  return (argb & kColour) != 0;
}

int BlocksFor(int pixels) {
  return (pixels + kBlock - 1) / kBlock;
}

// Scanned block by block, so that a block stops at its first lit pixel:
// most pictures light nearly every block, and a large one is loaded in the
// middle of a frame.
bool AnyPixelLit(const SDL_Surface *argb, int column, int row) {
  const int left = column * kBlock, right = std::min(argb->w, left + kBlock);
  const int top = row * kBlock, bottom = std::min(argb->h, top + kBlock);
  for (int y = top; y < bottom; ++y) {
    const auto *pixels = reinterpret_cast<const Uint32 *>(
        static_cast<const Uint8 *>(argb->pixels) + size_t(y) * argb->pitch);
    if (std::any_of(pixels + left, pixels + right, AddsLight))
      return true;
  }
  return false;
}

} // namespace

LitArea::LitArea(SDL_Surface *argb)
    : columns_(BlocksFor(argb->w)), rows_(BlocksFor(argb->h)),
      lit_(size_t(columns_) * rows_) {
  SDL_LockSurface(argb);
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column)
      lit_[size_t(row) * columns_ + column] = AnyPixelLit(argb, column, row);
  SDL_UnlockSurface(argb);
}

bool LitArea::BlockLit(int column, int row) const {
  return lit_[size_t(row) * columns_ + column];
}

SDL_Rect LitArea::LitPartOf(const SDL_Rect &area) const {
  const int firstColumn = area.x / kBlock;
  const int lastColumn = std::min(columns_, BlocksFor(area.x + area.w)) - 1;
  const int firstRow = area.y / kBlock;
  const int lastRow = std::min(rows_, BlocksFor(area.y + area.h)) - 1;
  int left = columns_, right = -1, top = rows_, bottom = -1;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column)
      if (BlockLit(column, row)) {
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
  if (right < 0)
    return {area.x, area.y, 0, 0};
  // One pixel more each way: bilinear sampling reaches that far, and there
  // it meets only pixels that add nothing.
  SDL_Rect lit{left * kBlock - 1, top * kBlock - 1,
               (right - left + 1) * kBlock + 2,
               (bottom - top + 1) * kBlock + 2};
  SDL_Rect part;
  SDL_IntersectRect(&lit, &area, &part);
  return part;
}

} // namespace kit
