/*
 * Works on 32-bit pixels as four independent bytes. GaussianBlur builds fixed-point weights, blurs
 * each row into a scratch image, then blurs each column of that back into the caller's pixels. At
 * the borders it repeats edge pixels instead of reading past the image. SelectChannels rebuilds
 * each pixel of the first image one channel at a time from any channel of either image. Each taken
 * channel is mixed with the pixel's own value of that channel at a ratio out of 255.
 */
#include "KitPixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kit {
namespace {

constexpr int kBytesPerPixel = 4;
// Weights are fixed point with this sum, so that a channel times the
// whole weight still fits the 16-bit sums the loops vectorise over.
constexpr int kWeightBits = 8;
constexpr int kWeightSum = 1 << kWeightBits;
// Half the weight sum, added before the shift so that StoreRounded rounds to nearest.
constexpr int kRounding = kWeightSum / 2;

using Weights = std::vector<uint16_t>;
using Sums = std::vector<uint16_t>;

Weights GaussianWeights(int radius, double sigma) {
  Weights weights(size_t(2 * radius + 1), 0);
  // A sigma of zero or below gives an identity kernel, with all weight on the centre tap.
  if (sigma <= 0) {
    weights[size_t(radius)] = kWeightSum;
    return weights;
  }
  std::vector<double> shape(weights.size());
  for (int k = -radius; k <= radius; ++k)
    shape[size_t(k + radius)] = std::exp(-k * k / (2 * sigma * sigma));
  double total = 0;
  for (double value : shape)
    total += value;
  int given = 0;
  for (size_t k = 0; k < shape.size(); ++k) {
    // For example, radius 1 and sigma 1 give shapes of about 0.61, 1 and 0.61, which become
    // weights 70, 116 and 70, summing to 256.
    weights[k] = uint16_t(std::lround(shape[k] / total * kWeightSum));
    given += weights[k];
  }
  // Rounding must not brighten or darken the picture.
  weights[size_t(radius)] =
      uint16_t(weights[size_t(radius)] + kWeightSum - given);
  return weights;
}

// The sums wrap modulo 65536. With weights summing to 256, the largest total is 255 × 256 = 65280,
// which fits.
void AddWeighted(Sums &sums, const uint8_t *bytes, uint16_t weight) {
  const size_t count = sums.size();
  uint16_t *sum = sums.data();
  for (size_t i = 0; i < count; ++i)
    sum[i] = uint16_t(sum[i] + weight * bytes[i]);
}

// Adds half the weight sum and drops the 8 fraction bits: 65280 becomes 255.
void StoreRounded(const Sums &sums, uint8_t *bytes) {
  for (size_t i = 0; i < sums.size(); ++i)
    bytes[i] = uint8_t((sums[i] + kRounding) >> kWeightBits);
}

// A row with `radius` copies of its edge pixels on either side.
void PadRow(const uint8_t *row, int width, int radius,
            std::vector<uint8_t> &padded) {
  // padded must hold width + 2 × radius pixels, and width must be at least 1 for last to lie
  // inside the row.
  uint8_t *at = padded.data();
  for (int i = 0; i < radius; ++i, at += kBytesPerPixel)
    std::memcpy(at, row, kBytesPerPixel);
  std::memcpy(at, row, size_t(width) * kBytesPerPixel);
  at += size_t(width) * kBytesPerPixel;
  const uint8_t *last = row + size_t(width - 1) * kBytesPerPixel;
  for (int i = 0; i < radius; ++i, at += kBytesPerPixel)
    std::memcpy(at, last, kBytesPerPixel);
}

// Neighbours across lie 4 bytes apart, so each tap is one run over the
// row's bytes.
void BlurAcross(const uint8_t *pixels, uint8_t *out, int width, int height,
                const Weights &weights) {
  const int radius = int(weights.size() / 2);
  const size_t rowBytes = size_t(width) * kBytesPerPixel;
  std::vector<uint8_t> padded(rowBytes + 2 * size_t(radius) * kBytesPerPixel);
  Sums sums(rowBytes);
  for (int y = 0; y < height; ++y) {
    // After padding, tap k for output pixel x reads original pixel x + k − radius, with the edge
    // copies standing in past either end.
    PadRow(pixels + y * rowBytes, width, radius, padded);
    std::fill(sums.begin(), sums.end(), 0);
    for (size_t k = 0; k < weights.size(); ++k)
      AddWeighted(sums, padded.data() + k * kBytesPerPixel, weights[k]);
    StoreRounded(sums, out + y * rowBytes);
  }
}

void BlurDown(const uint8_t *pixels, uint8_t *out, int width, int height,
              const Weights &weights) {
  const int radius = int(weights.size() / 2);
  const size_t rowBytes = size_t(width) * kBytesPerPixel;
  Sums sums(rowBytes);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = -radius; k <= radius; ++k) {
      // Rows above the top or below the bottom reuse the edge row, as the padded copies do across.
      int row = std::clamp(y + k, 0, height - 1);
      AddWeighted(sums, pixels + row * rowBytes, weights[size_t(k + radius)]);
    }
    StoreRounded(sums, out + y * rowBytes);
  }
}

// In an ARGB8888 pixel these shifts are red, green, blue and alpha, in the order of a channel's
// index.
constexpr int kChannelShifts[] = {16, 8, 0, 24};

// Where a channel source lies: which image, and its shift in a pixel.
struct ChannelPick {
  int image;
  int shift;
};

ChannelPick PickOf(int source) {
  // Sources 0 to 3 name the first image's channels, 4 to 7 the second's. For example, 6 picks
  // image 1 at shift 0.
  return {source / 4, kChannelShifts[source % 4]};
}

uint32_t ChannelAt(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

constexpr int kFullRatio = 255;

uint32_t Mix(uint32_t taken, uint32_t own, int ratio) {
  // A full ratio returns the taken channel exactly, with no rounding.
  if (ratio == kFullRatio)
    return taken;
  // Rounds to nearest: taken 200, own 100 and ratio 128 give (25600 + 12700 + 127) / 255 = 150.
  return (taken * uint32_t(ratio) + own * uint32_t(kFullRatio - ratio) + 127) /
         kFullRatio;
}

} // namespace

void GaussianBlur(uint32_t *pixels, int width, int height, int radius,
                  double sigma) {
  // Empty images and a radius below 1 leave the pixels untouched.
  if (width < 1 || height < 1 || radius < 1)
    return;
  Weights weights = GaussianWeights(radius, sigma);
  auto *bytes = reinterpret_cast<uint8_t *>(pixels);
  std::vector<uint8_t> across(size_t(width) * height * kBytesPerPixel);
  BlurAcross(bytes, across.data(), width, height, weights);
  BlurDown(across.data(), bytes, width, height, weights);
}

void SelectChannels(uint32_t *first, const uint32_t *second, size_t count,
                    const ChannelSources &sources, int ratio) {
  std::array<ChannelPick, 4> picks;
  for (size_t channel = 0; channel < picks.size(); ++channel)
    picks[channel] = PickOf(sources[channel]);
  for (size_t i = 0; i < count; ++i) {
    // Both pixels are read before first[i] is written, so sources from the first image see its
    // original values.
    const uint32_t pixels[] = {first[i], second[i]};
    uint32_t result = 0;
    for (size_t channel = 0; channel < picks.size(); ++channel) {
      uint32_t taken =
          ChannelAt(pixels[picks[channel].image], picks[channel].shift);
      // The mix partner is the first image's own value of the channel being written.
      uint32_t own = ChannelAt(pixels[0], kChannelShifts[channel]);
      result |= Mix(taken, own, ratio) << kChannelShifts[channel];
    }
    first[i] = result;
  }
}

} // namespace kit
