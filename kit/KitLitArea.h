// Which parts of a picture add light. Drawn additively, a black pixel adds
// nothing, and effect pictures are mostly black: drawing only the part
// that adds light saves that fill.
#pragma once

#include <SDL.h>

#include <vector>

namespace kit {

class LitArea {
public:
  // From the picture's pixels in ARGB8888.
  explicit LitArea(SDL_Surface *argb);
  // The smallest part of `area` whose drawing adds all the light the whole
  // of it adds, bilinear sampling included; empty when it adds none.
  SDL_Rect LitPartOf(const SDL_Rect &area) const;

private:
  bool BlockLit(int column, int row) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<bool> lit_;
};

} // namespace kit
