/*
 * Keeps one flag per 32 by 32 pixel tile in a row-major grid, with partial edge tiles rounded up
 * and every flag starting false. Mark clips an area to the target and sets each tile it touches,
 * and Runs joins neighbouring tiles of one state along each row into rectangles.
 */
#include "KitDrawnTiles.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kTile = 32;

int TilesFor(int pixels) {
  return (pixels + kTile - 1) / kTile;
}

} // namespace

DrawnTiles::DrawnTiles(int width, int height)
    : width_(width), height_(height), columns_(TilesFor(width)),
      rows_(TilesFor(height)), drawn_(size_t(columns_) * rows_) {}

void DrawnTiles::Clear() {
  std::fill(drawn_.begin(), drawn_.end(), false);
}

void DrawnTiles::MarkAll() {
  std::fill(drawn_.begin(), drawn_.end(), true);
}

void DrawnTiles::Mark(const SDL_Rect &area) {
  const SDL_Rect whole{0, 0, width_, height_};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&area, &whole, &inside))
    return;
  // Inclusive last tile: an area from x 30 with width 4 ends at pixel 33, which is column 1, so
  // columns 0 and 1 are set.
  const int lastColumn = (inside.x + inside.w - 1) / kTile;
  const int lastRow = (inside.y + inside.h - 1) / kTile;
  for (int row = inside.y / kTile; row <= lastRow; ++row)
    for (int column = inside.x / kTile; column <= lastColumn; ++column)
      drawn_[size_t(row) * columns_ + column] = true;
}

std::vector<SDL_Rect> DrawnTiles::Runs(bool drawn) const {
  std::vector<SDL_Rect> rects;
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_;) {
      if (drawn_[size_t(row) * columns_ + column] != drawn) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns_ &&
             drawn_[size_t(row) * columns_ + column] == drawn)
        ++column;
      const int top = row * kTile;
      const int left = first * kTile;
      // Runs at the far edge are cut back to the target, so width 70 ends its last run at 70, not
      // 96.
      rects.push_back({left, top, std::min(column * kTile, width_) - left,
                       std::min(top + kTile, height_) - top});
    }
  return rects;
}

} // namespace kit
