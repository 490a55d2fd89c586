// Which tiles of a render target with alpha may hold a pixel that is not
// fully transparent. A fully transparent pixel drawn with a blend changes
// nothing, so copies of a sparse target can leave the other tiles out.
#pragma once

#include <SDL.h>

#include <vector>

namespace kit {

class DrawnTiles {
public:
  // A new target is cleared: nothing drawn yet.
  DrawnTiles(int width, int height);
  void Clear();
  // The area may reach past the target.
  void Mark(const SDL_Rect &area);
  void MarkAll();
  // The drawn tiles, or the others, as rectangles of the target: runs of a
  // tile row each, clipped to its size.
  std::vector<SDL_Rect> DrawnRects() const { return Runs(true); }
  std::vector<SDL_Rect> EmptyRects() const { return Runs(false); }

private:
  std::vector<SDL_Rect> Runs(bool drawn) const;

  int width_;
  int height_;
  int columns_;
  int rows_;
  std::vector<bool> drawn_;
};

} // namespace kit
