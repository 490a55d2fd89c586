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
// The texture behind a render target's handle; nullptr for KIT_BACK_BUFFER,
// which is the window itself, and for an unknown handle.
SDL_Texture *TargetTexture(int handle);
// Makes the handle's texture, or the window for KIT_BACK_BUFFER, SDL's
// render target; false for an unknown handle.
bool SelectTarget(int handle);
// Clears SDL's render target: transparent with alpha, else black.
bool ClearSelected(bool alpha);
// Makes the back buffer fit a window of this size, cleared black.
bool FitBackBuffer(int width, int height);
// Notes what a draw into the current target may have changed: the area,
// or the whole of the target. Called before the draw: colours the target
// owes, or owes from it, are paid first.
void MarkDrawn(const SDL_Rect &area);
void MarkAllDrawn(int handle);
// Sets how the texture is sampled by the next copy: kNearestSampling or
// kBilinearSampling.
void PrepareSampling(SDL_Texture *texture, int sampling);

} // namespace kit
