// Drawing targets shared by the kit's parts: the back buffer and the render
// targets the program made.
#pragma once

#include <SDL.h>

namespace kit {

constexpr int kNearestSampling = 0;
constexpr int kBilinearSampling = 1;

// A cleared render-target texture: transparent with alpha, else black. The
// program's current target stays selected.
SDL_Texture *NewTargetTexture(int width, int height, bool alpha);
// The texture behind a target handle (the back buffer for
// KIT_BACK_BUFFER); nullptr when there is none.
SDL_Texture *TargetTexture(int handle);
// Makes the handle's texture SDL's render target; false for an unknown one.
bool SelectTarget(int handle);
// Sets how the texture is sampled by the next copy: kNearestSampling or
// kBilinearSampling.
void PrepareSampling(SDL_Texture *texture, int sampling);

} // namespace kit
