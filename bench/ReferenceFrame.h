// The yardstick the frame benchmarks time the game against: a plain SDL
// frame of an 800 x 600 back buffer, a stretched 1000 x 800 backdrop and
// 500 alpha-blended 32 x 32 cells, presented.
#pragma once

#include "Kit.h"
#include "KitState.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Headless, the kit keeps Mesa's rasteriser on one thread for the sake of
// forking tests; a benchmark wants it as a display would run it.
inline void RasteriseOnEveryCore() {
  setenv("LP_NUM_THREADS",
         std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
}

namespace reference_frame {

constexpr int Frames = 600;
constexpr int Cells = 500;
constexpr int Cell = 32;

// An ARGB picture of the size, every pixel painted by `colour`, as a
// texture of the kit's renderer.
template <typename Colour>
SDL_Texture *PlainTexture(int width, int height, Colour colour) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = colour(x, y);
  SDL_Texture *texture = SDL_CreateTexture(
      kit::CurrentSession().renderer, SDL_PIXELFORMAT_ARGB8888,
      SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

} // namespace reference_frame

// Drawn with SDL's own calls, not the kit's, so that what the kit gains
// does not move the yardstick.
struct Reference {
  SDL_Texture *backdrop =
      reference_frame::PlainTexture(1000, 800, [](int x, int y) {
        return 0xFF000000u | unsigned(x & 0xFF) << 16 | unsigned(y & 0xFF) << 8;
      });
  // Round, fading towards the rim.
  SDL_Texture *cell = reference_frame::PlainTexture(
      reference_frame::Cell, reference_frame::Cell, [](int x, int y) {
        int dx = x - reference_frame::Cell / 2,
            dy = y - reference_frame::Cell / 2;
        return unsigned(std::max(0, 255 - dx * dx - dy * dy)) << 24 | 0x80C040u;
      });

  Reference() {
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(cell, SDL_BLENDMODE_BLEND);
  }
  // A game that ends before the benchmark's report has shut the kit down,
  // and the textures went with its renderer.
  ~Reference() {
    if (!kit::CurrentSession().running)
      return;
    SDL_DestroyTexture(backdrop);
    SDL_DestroyTexture(cell);
  }
  Reference(const Reference &) = delete;
  Reference &operator=(const Reference &) = delete;

  // Milliseconds a frame takes, over 600 frames presented by the kit; the
  // game's drawing target is kept.
  double FrameMs() const {
    using namespace reference_frame;
    SDL_Renderer *renderer = kit::CurrentSession().renderer;
    const int target = kit::CurrentSession().target;
    std::srand(1);
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < Frames; ++frame) {
      KitSetRenderTarget(KIT_BACK_BUFFER);
      SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
      for (int i = 0; i < Cells; ++i) {
        SDL_Rect at{std::rand() % (800 - Cell), std::rand() % (600 - Cell),
                    Cell, Cell};
        SDL_RenderCopy(renderer, cell, nullptr, &at);
      }
      KitPresentFrame();
    }
    KitSetRenderTarget(target);
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now() - start)
               .count() /
           Frames;
  }
};
