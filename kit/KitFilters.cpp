// Filters on render targets: the pixels are read back, worked on by the
// CPU and written again, so every renderer gives the same picture.
#include "KitPixelMath.h"
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

constexpr int kGaussianFilter = 1;
constexpr int kChannelSelectBlend = 1;
constexpr double kFullStrength = 1000.0;
// At full strength the kernel's width spans two sigmas either side.
constexpr double kWidthPerSigma = 4.0;

using Pixels = std::vector<uint32_t>;

HandleRecord *RenderTarget(int handle) {
  Session &session = CurrentSession();
  HandleRecord *record = session.handles.Find(handle, HandleKind::RenderTarget);
  return session.running ? record : nullptr;
}

bool ReadPixels(const HandleRecord &target, Pixels &pixels) {
  Session &session = CurrentSession();
  pixels.resize(size_t(target.width) * target.height);
  bool read =
      SDL_SetRenderTarget(session.renderer, target.texture) == 0 &&
      SDL_RenderReadPixels(session.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                           pixels.data(), target.width * 4) == 0;
  SelectTarget(session.target);
  return read;
}

bool WritePixels(const HandleRecord &target, const Pixels &pixels) {
  return SDL_UpdateTexture(target.texture, nullptr, pixels.data(),
                           target.width * 4) == 0;
}

bool IsChannelSource(int source) {
  return source >= 0 && source < kChannelSourceCount;
}

bool SameSize(const HandleRecord &a, const HandleRecord &b) {
  return a.width == b.width && a.height == b.height;
}

} // namespace
} // namespace kit

using namespace kit;

int KitFilterPicture(int handle, int filter, int width, int strength) {
  seam::Trace("KitFilterPicture", {handle, filter, width, strength});
  HandleRecord *target = RenderTarget(handle);
  Pixels pixels;
  if (!target || filter != kGaussianFilter || width < 0 || strength < 0 ||
      !ReadPixels(*target, pixels))
    return -1;
  double sigma = width / kWidthPerSigma * (strength / kFullStrength);
  GaussianBlur(pixels.data(), target->width, target->height, width / 2, sigma);
  return WritePixels(*target, pixels) ? 0 : -1;
}

int KitBlendPictures(int first, int second, int ratio, int mode, int red,
                     int green, int blue, int alpha) {
  seam::Trace("KitBlendPictures",
              {first, second, ratio, mode, red, green, blue, alpha});
  HandleRecord *into = RenderTarget(first);
  HandleRecord *from = RenderTarget(second);
  ChannelSources sources{red, green, blue, alpha};
  if (!into || !from || !SameSize(*into, *from) ||
      mode != kChannelSelectBlend || ratio < 0 || ratio > 255 ||
      !std::all_of(sources.begin(), sources.end(), IsChannelSource))
    return -1;
  Pixels mine, theirs;
  if (!ReadPixels(*into, mine) || !ReadPixels(*from, theirs))
    return -1;
  SelectChannels(mine.data(), theirs.data(), mine.size(), sources, ratio);
  return WritePixels(*into, mine) ? 0 : -1;
}
