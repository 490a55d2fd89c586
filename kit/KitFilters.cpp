// Filters on render targets. The blur works on a copy, shrunk as far as
// the kernel allows, read back to the CPU; the usual channel blend is drawn
// by the renderer, stretching the colours over the shape; other blends read
// both targets back and write the result again.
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
// The blur runs on a copy at most this many times smaller each way.
constexpr int kLargestBlurScale = 4;
constexpr int kBytesPerPixel = 4;
// Colour from the second target, alpha kept: the meteor compositing's blend.
const ChannelSources kColourKeepingAlpha{4, 5, 6, 3};
constexpr int kFullRatio = 255;

using Pixels = std::vector<uint32_t>;

HandleRecord *RenderTarget(int handle) {
  Session &session = CurrentSession();
  HandleRecord *record = session.handles.Find(handle, HandleKind::RenderTarget);
  return session.running ? record : nullptr;
}

// The buffers live on from frame to frame: a filter runs every frame, and
// fresh buffers of this size would each cost the system a new mapping.
Pixels &Buffer(int which) {
  static Pixels buffers[2];
  return buffers[which];
}

bool ReadPixels(SDL_Texture *texture, int width, int height, Pixels &pixels) {
  Session &session = CurrentSession();
  PayOwedColoursBeforeReading(texture);
  pixels.resize(size_t(width) * height);
  bool read =
      SDL_SetRenderTarget(session.renderer, texture) == 0 &&
      SDL_RenderReadPixels(session.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                           pixels.data(), width * kBytesPerPixel) == 0;
  SelectTarget(session.target);
  return read;
}

bool WritePixels(SDL_Texture *texture, int width, const Pixels &pixels) {
  return SDL_UpdateTexture(texture, nullptr, pixels.data(),
                           width * kBytesPerPixel) == 0;
}

// Copies the whole of one texture over the whole of another.
bool CopyTexture(SDL_Texture *from, SDL_Texture *into, SDL_BlendMode blend,
                 int sampling) {
  Session &session = CurrentSession();
  PrepareSampling(from, sampling);
  bool copied = SDL_SetTextureBlendMode(from, blend) == 0 &&
                SDL_SetTextureColorMod(from, 255, 255, 255) == 0 &&
                SDL_SetTextureAlphaMod(from, 255) == 0 &&
                SDL_SetRenderTarget(session.renderer, into) == 0 &&
                SDL_RenderCopy(session.renderer, from, nullptr, nullptr) == 0;
  SelectTarget(session.target);
  return copied;
}

// The meteor modes blur every frame: making a texture each time would cost
// more than the blur. Every pixel of it is copied over before it is read.
SDL_Texture *BlurCopy(int width, int height) {
  Session &session = CurrentSession();
  int w = 0, h = 0;
  bool fits =
      session.blurCopy &&
      SDL_QueryTexture(session.blurCopy, nullptr, nullptr, &w, &h) == 0 &&
      w == width && h == height;
  if (!fits) {
    SDL_DestroyTexture(session.blurCopy);
    session.blurCopy = NewTargetTexture(width, height, false);
  }
  return session.blurCopy;
}

// A Gaussian on a copy shrunk by up to its sigma each way, scaled back up
// with bilinear sampling, looks like the same Gaussian on the whole target:
// shrunk four times, at a sixteenth of the work.
int BlurScale(double sigma) {
  return std::clamp(int(sigma), 1, kLargestBlurScale);
}

bool BlurPixels(SDL_Texture *texture, int width, int height, int radius,
                double sigma) {
  Pixels &pixels = Buffer(0);
  if (!ReadPixels(texture, width, height, pixels))
    return false;
  GaussianBlur(pixels.data(), width, height, std::max(1, radius), sigma);
  return WritePixels(texture, width, pixels);
}

// A kernel too narrow to shrink for is run on the target itself: a copy
// at the same size would only add two passes.
bool BlurShrunk(const HandleRecord &target, int radius, double sigma) {
  const int scale = BlurScale(sigma);
  if (scale == 1)
    return BlurPixels(target.texture, target.width, target.height, radius,
                      sigma);
  int width = std::max(1, target.width / scale);
  int height = std::max(1, target.height / scale);
  SDL_Texture *small = BlurCopy(width, height);
  return small != nullptr &&
         CopyTexture(target.texture, small, SDL_BLENDMODE_NONE,
                     kBilinearSampling) &&
         BlurPixels(small, width, height, radius / scale, sigma / scale) &&
         CopyTexture(small, target.texture, SDL_BLENDMODE_NONE,
                     kBilinearSampling);
}

bool SameSize(const HandleRecord &a, const HandleRecord &b) {
  return a.width == b.width && a.height == b.height;
}

// The renderer takes the colour of one target into another and keeps the
// other's alpha; no pixel has to leave it. A smaller source is stretched
// over the target. Into a target with alpha it is drawn only where the
// target holds something; the rest owes the colours.
bool TakeColoursKeepingAlpha(const HandleRecord &into,
                             const HandleRecord &from) {
  PayOwedColoursBeforeReading(from.texture);
  const SDL_Point size{into.width, into.height};
  const int sampling =
      SameSize(into, from) ? kNearestSampling : kBilinearSampling;
  if (!into.drawn || into.texture == from.texture)
    return DrawColoursKeepingAlpha(from.texture, into.texture, size, sampling,
                                   {{0, 0, into.width, into.height}});
  OweColours(
      {into.texture, from.texture, size, sampling, into.drawn->EmptyRects()});
  return DrawColoursKeepingAlpha(from.texture, into.texture, size, sampling,
                                 into.drawn->DrawnRects());
}

bool BlendOnTheCpu(const HandleRecord &into, const HandleRecord &from,
                   const ChannelSources &sources, int ratio) {
  Pixels &mine = Buffer(0), &theirs = Buffer(1);
  if (!ReadPixels(into.texture, into.width, into.height, mine) ||
      !ReadPixels(from.texture, from.width, from.height, theirs))
    return false;
  SelectChannels(mine.data(), theirs.data(), mine.size(), sources, ratio);
  return WritePixels(into.texture, into.width, mine);
}

bool IsChannelSource(int source) {
  return source >= 0 && source < kChannelSourceCount;
}

} // namespace
} // namespace kit

using namespace kit;

int KitFilterPicture(int handle, int filter, int width, int strength) {
  seam::Trace("KitFilterPicture", {handle, filter, width, strength});
  HandleRecord *target = RenderTarget(handle);
  if (!target || filter != kGaussianFilter || width < 0 || strength < 0)
    return -1;
  double sigma = width / kWidthPerSigma * (strength / kFullStrength);
  MarkAllDrawn(handle);
  return BlurShrunk(*target, width / 2, sigma) ? 0 : -1;
}

int KitBlendPictures(int first, int second, int ratio, int mode, int red,
                     int green, int blue, int alpha) {
  seam::Trace("KitBlendPictures",
              {first, second, ratio, mode, red, green, blue, alpha});
  HandleRecord *into = RenderTarget(first);
  HandleRecord *from = RenderTarget(second);
  ChannelSources sources{red, green, blue, alpha};
  if (!into || !from || mode != kChannelSelectBlend || ratio < 0 ||
      ratio > 255 ||
      !std::all_of(sources.begin(), sources.end(), IsChannelSource))
    return -1;
  bool onTheRenderer = sources == kColourKeepingAlpha && ratio == kFullRatio;
  if (!onTheRenderer) {
    // Pixel by pixel, the two must match. The renderer's blend keeps the
    // alpha, and so what is fully transparent; this one may not.
    if (!SameSize(*into, *from))
      return -1;
    MarkAllDrawn(first);
  }
  bool blended = onTheRenderer ? TakeColoursKeepingAlpha(*into, *from)
                               : BlendOnTheCpu(*into, *from, sources, ratio);
  return blended ? 0 : -1;
}
