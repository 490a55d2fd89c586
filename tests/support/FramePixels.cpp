/*
 * Loads a PNG image into a row-major array of 32-bit ARGB words and answers pixel queries on it.
 * CaptureFrame asks KitScript::CapturePng to write the last presented frame to a temporary file,
 * loads that file and then deletes it, so no image stays on disk.
 */
#include "FramePixels.h"

#include "KitScript.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr uint32_t kColourBits = 0xFFFFFF;

// The name joins the process id with a per-process counter, so parallel test processes and
// repeated captures in one run use different paths.
std::string TemporaryPngPath() {
  static int captures = 0;
  auto name = "kit-frame-" + std::to_string(getpid()) + "-" +
              std::to_string(++captures) + ".png";
  return (std::filesystem::temp_directory_path() / name).string();
}

} // namespace

bool FramePixels::Load(const std::string &path) {
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded)
    return false;
  // Converting to ARGB8888 makes every pixel one 32-bit word, whatever format the PNG was decoded
  // into.
  SDL_Surface *converted =
      SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted)
    return false;
  width_ = converted->w;
  height_ = converted->h;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  // Rows are copied one at a time because the surface's pitch may be wider than width times four
  // bytes.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&pixels_[static_cast<size_t>(y) * width_],
                static_cast<const char *>(converted->pixels) +
                    static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(width_) * sizeof(uint32_t));
  SDL_FreeSurface(converted);
  return true;
}

uint32_t FramePixels::At(int x, int y) const {
  // Reads outside the frame give 0, which compares equal to black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0;
  // The alpha byte is masked off, so results compare directly with 0xRRGGBB constants.
  return pixels_[static_cast<size_t>(y) * width_ + x] & kColourBits;
}

int FramePixels::SpoiledPixels() const {
  int spoiled = 0;
  for (uint32_t pixel : pixels_) {
    const uint32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF,
                   blue = pixel & 0xFF;
    spoiled += green == 0 && red >= 200 && blue >= 200;
  }
  return spoiled;
}

FramePixels CaptureFrame() {
  FramePixels frame;
  std::string path = TemporaryPngPath();
  // If the capture fails, the frame stays 0 x 0, and the remove still runs.
  if (KitScript::CapturePng(path.c_str()))
    frame.Load(path);
  std::filesystem::remove(path);
  return frame;
}
