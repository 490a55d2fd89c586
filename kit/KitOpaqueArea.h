// The part of a picture that hides whatever lies under it. Drawn without
// blending, that part lets Mesa's software rasteriser skip the pixels it
// covers instead of mixing them.
#pragma once

#include <SDL.h>

namespace kit {

// The largest rectangle of an ARGB8888 picture whose every pixel is
// opaque; empty when no pixel is.
SDL_Rect LargestOpaqueRect(SDL_Surface *argb);

} // namespace kit
