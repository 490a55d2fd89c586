#include "KitOpaqueArea.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

constexpr Uint32 kOpaqueAlpha = 0xFF000000u;

const Uint32 *Row(const SDL_Surface *argb, int y) {
  return reinterpret_cast<const Uint32 *>(
      static_cast<const Uint8 *>(argb->pixels) + size_t(y) * argb->pitch);
}

bool IsOpaque(Uint32 pixel) {
  return (pixel & kOpaqueAlpha) == kOpaqueAlpha;
}

bool WhollyOpaque(const SDL_Surface *argb) {
  for (int y = 0; y < argb->h; ++y)
    if (!std::all_of(Row(argb, y), Row(argb, y) + argb->w, IsOpaque))
      return false;
  return true;
}

// The largest rectangle under a histogram of opaque runs ending at row y:
// each column's bar is how many opaque pixels stand in it down to y.
// `rising` is room for the columns whose bars still rise, kept by the
// caller from row to row.
void LargestUnderBars(const std::vector<int> &bars, int y,
                      std::vector<int> &rising, SDL_Rect &best) {
  rising.clear();
  const int width = int(bars.size());
  for (int x = 0; x <= width; ++x) {
    const int bar = x < width ? bars[size_t(x)] : 0;
    while (!rising.empty() && bars[size_t(rising.back())] >= bar) {
      const int height = bars[size_t(rising.back())];
      rising.pop_back();
      const int left = rising.empty() ? 0 : rising.back() + 1;
      if (long(height) * (x - left) > long(best.w) * best.h)
        best = {left, y - height + 1, x - left, height};
    }
    rising.push_back(x);
  }
}

} // namespace

SDL_Rect LargestOpaqueRect(SDL_Surface *argb) {
  SDL_LockSurface(argb);
  SDL_Rect best{0, 0, 0, 0};
  // Most large pictures are backdrops with no transparent pixel at all.
  if (WhollyOpaque(argb)) {
    best = {0, 0, argb->w, argb->h};
  } else {
    std::vector<int> bars(size_t(argb->w), 0);
    std::vector<int> rising;
    for (int y = 0; y < argb->h; ++y) {
      const Uint32 *row = Row(argb, y);
      for (int x = 0; x < argb->w; ++x)
        bars[size_t(x)] = IsOpaque(row[x]) ? bars[size_t(x)] + 1 : 0;
      LargestUnderBars(bars, y, rising, best);
    }
  }
  SDL_UnlockSurface(argb);
  return best;
}

} // namespace kit
